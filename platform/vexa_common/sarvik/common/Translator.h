#pragma once

#include "vexa_common_export.h"

#include <QLocale>
#include <QTranslator>

namespace sarvik::common {

// A translation file for one language. Loading an empty file name leaves it
// empty, which is how the English interface is set up.
class VEXA_COMMON_EXPORT Translator : public QTranslator
{
    Q_OBJECT

public:
    explicit Translator(const QLocale& locale, QObject* parent = nullptr);
    ~Translator() override;

    QLocale locale() const;
    // The file as QTranslator::load takes it; false for an empty name.
    bool loadFile(const QString& fileName, const QString& directory = QString());

private:
    QLocale language;
};

} // namespace sarvik::common
