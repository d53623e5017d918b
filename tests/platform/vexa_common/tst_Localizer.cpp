/*
 * Checks how Localizer finds the text for the current language and how language keys map to
 * locales and back. Localizer keeps its translators and current locale in static state, so init()
 * sets both anew before each data row, and a test may change them freely. TableTranslator answers
 * from small tables, which makes each result predictable without translation files. The rows of
 * localize_data() fix the order of the search: first a given function, then the registered
 * translators in turn, and last the unchanged text.
 */
#include "sarvik/common/Localizer.h"

#include <QMap>
#include <QTest>
#include <QTranslator>

using sarvik::common::Localizer;

namespace {

// Translates "context|text" pairs it was given; nothing else.
class TableTranslator : public QTranslator
{
public:
    // In the initializer the outer name is the member and the inner one the parameter, which is
    // moved from.
    explicit TableTranslator(QMap<QString, QString> table) : table(std::move(table)) {}

    // A pair that is not in the table gives a null QString, which lets Localizer go on to the next
    // translator. A null or empty context leaves a key that starts with the bar, such as
    // "|Guests".
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        return table.value(QString::fromUtf8(context) + QLatin1Char('|') + QString::fromUtf8(source));
    }

private:
    QMap<QString, QString> table;
};

// One translator for each table, in the order given. The order matters, since the first one with
// an answer wins.
Localizer::Translators translators(std::initializer_list<QMap<QString, QString>> tables)
{
    Localizer::Translators list;
    for (const auto& table : tables)
        list.append(std::make_shared<TableTranslator>(table));
    return list;
}

const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
const QLocale english(QLocale::English, QLocale::UnitedKingdom);

} // namespace

class tst_Localizer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void localize_data();
    void localize();
    void translatorsFollowTheCurrentLanguage();
    void languageKeys_data();
    void languageKeys();
};

void tst_Localizer::init()
{
    // Without clearing, translators registered for an earlier row could remain and answer in this
    // one.
    Localizer::clearTranslators(hungarian);
    Localizer::clearTranslators(english);
    // "Main door" has a different answer in each table, so the result shows which translator was
    // asked first. "Guests" stands only in the second, without a context, so it is found only if
    // the search goes past the first.
    Localizer::registerTranslators(hungarian,
                                   translators({{{QStringLiteral("Door name|Main door"), QStringLiteral("Főbejárat")}},
                                                {{QStringLiteral("Door name|Main door"), QStringLiteral("later")},
                                                 {QStringLiteral("|Guests"), QStringLiteral("Vendégek")}}}));
    Localizer::setCurrentLocale(hungarian);
}

void tst_Localizer::localize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("context"); // "-": the overload without context
    QTest::addColumn<QString>("fromFunction"); // "-": no function
    QTest::addColumn<QString>("expected");

    const QString none = QStringLiteral("-");
    QTest::newRow("first translator wins")
        << QStringLiteral("Main door") << QStringLiteral("Door name") << none << QStringLiteral("Főbejárat");
    QTest::newRow("function before translators") << QStringLiteral("Main door") << QStringLiteral("Door name")
                                                 << QStringLiteral("from fn") << QStringLiteral("from fn:Door name");
    QTest::newRow("text-only function") << QStringLiteral("Guests") << none << QStringLiteral("from fn")
                                        << QStringLiteral("from fn:");
    // A null QString is not "-", so a function is set, but it answers with nothing and the
    // translators are asked after all.
    QTest::newRow("empty answer of the function passes")
        << QStringLiteral("Main door") << QStringLiteral("Door name") << QString() << QStringLiteral("Főbejárat");
    QTest::newRow("other context") << QStringLiteral("Main door") << QStringLiteral("Zones") << none
                                   << QStringLiteral("Main door");
    QTest::newRow("no context") << QStringLiteral("Guests") << none << none << QStringLiteral("Vendégek");
    QTest::newRow("unknown text") << QStringLiteral("Side door") << QStringLiteral("Door name") << none
                                  << QStringLiteral("Side door");
}

void tst_Localizer::localize()
{
    QFETCH(QString, text);
    QFETCH(QString, context);
    QFETCH(QString, fromFunction);
    QFETCH(QString, expected);

    const QString none = QStringLiteral("-");
    // The function's answer names the context it was given.
    Localizer::TranslateFunction fn;
    // Both functions stay unset when the column holds "-", which is how localize() is tried
    // without one.
    Localizer::TextTranslateFunction textFn;
    if (fromFunction != none) {
        fn = [fromFunction](const QString&, const QString& given) -> QString {
            return fromFunction.isEmpty() ? QString() : fromFunction + ':' + given;
        };
        textFn = [fromFunction](const QString&) -> QString { return fromFunction + ':'; };
    }
    // The two overloads take different kinds of function: the one without context passes the text
    // alone, so its answer ends at the colon.
    const QString result = context == none ? Localizer::localize(text, textFn) : Localizer::localize(text, context, fn);
    QCOMPARE(result, expected);
}

void tst_Localizer::translatorsFollowTheCurrentLanguage()
{
    const QString text = QStringLiteral("Main door");
    const QString context = QStringLiteral("Door name");
    // init() leaves English without translators, so the Hungarian ones must not answer here and
    // the text comes back as it was.
    Localizer::setCurrentLocale(english);
    QCOMPARE(Localizer::localize(text, context), text);

    // Naming the language without a country is enough to reach the translators registered for
    // Hungarian in Hungary.
    Localizer::setCurrentLocale(QLocale(QLocale::Hungarian, QLocale::AnyCountry));
    QCOMPARE(Localizer::localize(text, context), QStringLiteral("Főbejárat"));
    // Two, although init() has registered them before every earlier row too: clearing keeps them
    // from piling up.
    QCOMPARE(Localizer::getTranslatorsForLanguage(hungarian).size(), 2);

    Localizer::clearTranslators(hungarian);
    QCOMPARE(Localizer::localize(text, context), text);
}

void tst_Localizer::languageKeys_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("native");

    QTest::newRow("Hungarian") << hungarian << QStringLiteral("hu") << QStringLiteral("Magyar");
    QTest::newRow("Polish") << QLocale(QLocale::Polish) << QStringLiteral("pl") << QStringLiteral("Polski");
    QTest::newRow("English") << english << QStringLiteral("en") << QStringLiteral("English");
    // Languages without a key of their own fall back to English, as German does here.
    QTest::newRow("any other language") << QLocale(QLocale::German) << QStringLiteral("en")
                                        << QStringLiteral("English");
}

void tst_Localizer::languageKeys()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, key);
    QFETCH(QString, native);

    QCOMPARE(Localizer::getLanguageKeyForLocale(locale), key);
    // Keys are compared, not locales, because the way back loses detail: German gives "en", and
    // "en" gives an English locale.
    QCOMPARE(Localizer::getLanguageKeyForLocale(Localizer::getLocaleForLanguageKey(key)), key);
    // For Hungarian the input is " HU ", so both the spaces and the capitals have to go.
    QCOMPARE(Localizer::sanitizeLanguageKey(QStringLiteral(" %1 ").arg(key.toUpper())), key);
    QCOMPARE(Localizer::getNativeCapitalizedForLanguageKey(key), native);
}

QTEST_GUILESS_MAIN(tst_Localizer)
#include "tst_Localizer.moc"
