#pragma once

#include "porvane_client_core_export.h"

#include <QMap>
#include <QPair>
#include <QSize>
#include <QStringList>

#include <functional>

namespace sarvik::client::core {

// The style sheets' own directives: "$include <file>", "$define name value",
// "$<name>", "$if condition { ... $}" and the one-line "$if condition : text".
// Definitions go into a variable table that the caller keeps for a whole
// rebuild, so later files see earlier definitions.
class PORVANE_CLIENT_CORE_EXPORT StylesheetPreprocessor
{
public:
    using Variables = QMap<QString, QString>;
    // Finds an included file by name, looking first in the including file's
    // folder: (path, text), or two null strings when there is none.
    using FileReader = std::function<QPair<QString, QString>(const QString& name, const QString& localDir)>;

    StylesheetPreprocessor(Variables& variables, FileReader reader, QStringList trueTerms,
                           Variables colourScheme);

    QString process(const QString& filePath, const QString& text);
    // Replaces "$<name>" by the variable's value; drops any other "$".
    QString substituteString(const QString& text) const;
    bool evaluateCondition(const QString& condition) const;

    // The terms that hold on this machine: fixed ones and the screen's size.
    static QStringList trueTermsForScreen(const QSize& screen);
    // "name:value;name:value", white space ignored; malformed parts dropped.
    static Variables parseColourScheme(QString setting);

private:
    struct Scan;

    void include(Scan& scan);
    void define(Scan& scan);
    void reference(Scan& scan);
    void condition(Scan& scan);
    void closeBlock(Scan& scan);

    Variables& variables;
    FileReader reader;
    QStringList trueTerms;
    Variables colourScheme;
    // The files being included, to refuse one that includes itself.
    QStringList includeChain;
};

} // namespace sarvik::client::core
