/*
 * Looks up display texts through one process-wide state: the current locale and a list of
 * translators per language key. A localize call asks the caller's function first, then takes the
 * current locale, fetches that language's translators and tries them in order. Every locale is
 * reduced to one of three keys, so registering, clearing and looking up agree on the list they
 * mean. The mutex is held only while the state is read or changed, not while a translator or a
 * caller's function runs.
 */
#include "sarvik/common/Localizer.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QTranslator>

#include <algorithm>

namespace sarvik::common {

namespace {

// Guards both the map and the locale with one mutex. The mutex is not recursive, so a method
// holding it must not call another that takes it.
struct LocalizerState
{
    QMutex mutex;
    QMap<QString, Localizer::Translators> translators; // by language key
    QLocale currentLocale;
};

LocalizerState& localizerState()
{
    // Built at the first call, so code that runs during static initialization can already use it.
    static LocalizerState instance;
    return instance;
}

} // namespace

const QString Localizer::english = QStringLiteral("en");
const QString Localizer::hungarian = QStringLiteral("hu");
const QString Localizer::polish = QStringLiteral("pl");
const QString Localizer::englishLong = QStringLiteral("English");
const QString Localizer::hungarianNative = QStringLiteral("Magyar");
const QString Localizer::polishLong = QStringLiteral("Polski");
const QString Localizer::detectLanguage = QStringLiteral("detect");

QString Localizer::localize(const QString& text, const QString& context, const TranslateFunction& fn)
{
    if (fn) {
        const QString given = fn(text, context);
        if (!given.isEmpty())
            return given;
    }
    // The two getters lock one after the other, the locale's lock being released before the
    // translators are fetched.
    return tran(text, context, getTranslatorsForLanguage(getCurrentLocale()));
}

QString Localizer::localize(const QString& text, const TextTranslateFunction& fn)
{
    // The adapter drops the context and holds fn by reference, which is enough because it is
    // called before this method returns.
    if (fn)
        return localize(text, QString(), [&fn](const QString& given, const QString&) { return fn(given); });
    return localize(text, QString());
}

QString Localizer::tran(const QString& text, const QString& context, const Translators& translators)
{
    // Lists localize every row's name: without a translator there is nothing to convert the texts for.
    if (std::none_of(translators.cbegin(), translators.cend(), [](const auto& translator) { return bool(translator); }))
        return text;
    const QByteArray source = text.toUtf8();
    const QByteArray scope = context.toUtf8();
    // The order of registration decides: the first non-empty answer wins, and null entries are
    // skipped.
    for (const auto& translator : translators) {
        if (!translator)
            continue;
        const QString translated = translator->translate(scope.constData(), source.constData());
        if (!translated.isEmpty())
            return translated;
    }
    return text;
}

void Localizer::registerTranslators(const QLocale& locale, const Translators& translators)
{
    QMutexLocker lock(&localizerState().mutex);
    // Appends, so translators registered earlier keep precedence. Languages without a key of their
    // own share the "en" list: a German locale adds to the English translators, and clearing
    // German removes those as well.
    localizerState().translators[getLanguageKeyForLocale(locale)].append(translators);
}

void Localizer::clearTranslators(const QLocale& locale)
{
    QMutexLocker lock(&localizerState().mutex);
    localizerState().translators.remove(getLanguageKeyForLocale(locale));
}

Localizer::Translators Localizer::getTranslatorsForLanguage(const QLocale& locale)
{
    QMutexLocker lock(&localizerState().mutex);
    // The returned list shares ownership of its translators, so they survive a clearTranslators
    // call made while a text is being translated.
    return localizerState().translators.value(getLanguageKeyForLocale(locale));
}

QLocale Localizer::getCurrentLocale()
{
    QMutexLocker lock(&localizerState().mutex);
    return localizerState().currentLocale;
}

void Localizer::setCurrentLocale(const QLocale& locale)
{
    QMutexLocker lock(&localizerState().mutex);
    localizerState().currentLocale = locale;
}

QString Localizer::getLanguageKeyForLocale(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Hungarian:
        return hungarian;
    case QLocale::Polish:
        return polish;
    default:
        return english;
    }
}

QString Localizer::getLanguageKeyForCurrentLocale()
{
    return getLanguageKeyForLocale(getCurrentLocale());
}

QLocale Localizer::getLocaleForLanguageKey(const QString& key)
{
    const QString known = sanitizeLanguageKey(key);
    if (known == hungarian)
        return QLocale(QLocale::Hungarian, QLocale::Hungary);
    if (known == polish)
        return QLocale(QLocale::Polish, QLocale::Poland);
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QString Localizer::sanitizeLanguageKey(const QString& key)
{
    const QString lower = key.trimmed().toLower();
    // " HU " becomes "hu", while "de" and an empty key both become "en".
    return lower == hungarian || lower == polish ? lower : english;
}

QString Localizer::getNativeCapitalizedForLanguageKey(const QString& key)
{
    const QString known = sanitizeLanguageKey(key);
    return known == hungarian ? hungarianNative : known == polish ? polishLong : englishLong;
}

} // namespace sarvik::common
