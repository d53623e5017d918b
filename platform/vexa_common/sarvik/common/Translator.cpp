/*
 * Pairs a Qt translator with a locale fixed at construction, and answers false for an empty file
 * name without calling load.
 */
#include "sarvik/common/Translator.h"

namespace sarvik::common {

Translator::Translator(const QLocale& locale, QObject* parent) : QTranslator(parent), language(locale) {}

Translator::~Translator() = default;

QLocale Translator::locale() const
{
    return language;
}

bool Translator::loadFile(const QString& fileName, const QString& directory)
{
    return !fileName.isEmpty() && load(fileName, directory);
}

} // namespace sarvik::common
