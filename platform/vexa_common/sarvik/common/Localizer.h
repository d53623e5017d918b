#pragma once

#include "vexa_common_export.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <functional>
#include <memory>

class QTranslator;

namespace sarvik::common {

// Display forms of stored names (profiles, doors, groups, ...) in the
// operator's language, and the language keys the program uses. Translators are
// kept per language; all members are safe from any thread.
class VEXA_COMMON_EXPORT Localizer
{
public:
    using Translators = QList<std::shared_ptr<QTranslator>>;
    // Give the display form of a text, or an empty text to pass.
    using TranslateFunction = std::function<QString(const QString& text, const QString& context)>;
    using TextTranslateFunction = std::function<QString(const QString& text)>;

    static const QString english;
    static const QString hungarian;
    static const QString polish;
    static const QString englishLong;
    static const QString hungarianNative;
    static const QString polishLong;
    // The import choice to detect the document's language.
    static const QString detectLanguage;

    // The function's answer when it gives one, else the first translation of
    // the current language's translators in the context, else the text.
    static QString localize(const QString& text, const QString& context, const TranslateFunction& fn = {});
    static QString localize(const QString& text, const TextTranslateFunction& fn = {});
    // The first translation among the given translators, else the text.
    static QString tran(const QString& text, const QString& context, const Translators& translators);

    static void registerTranslators(const QLocale& locale, const Translators& translators);
    static void clearTranslators(const QLocale& locale);
    static Translators getTranslatorsForLanguage(const QLocale& locale);

    static QLocale getCurrentLocale();
    static void setCurrentLocale(const QLocale& locale);

    // "hu" and "pl" for those languages, "en" for every other.
    static QString getLanguageKeyForLocale(const QLocale& locale);
    static QString getLanguageKeyForCurrentLocale();
    static QLocale getLocaleForLanguageKey(const QString& key);
    // The key in lower case when it is one of ours, otherwise "en".
    static QString sanitizeLanguageKey(const QString& key);
    // "English", "Magyar" or "Polski".
    static QString getNativeCapitalizedForLanguageKey(const QString& key);
};

} // namespace sarvik::common
