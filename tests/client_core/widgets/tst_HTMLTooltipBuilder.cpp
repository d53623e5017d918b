// Rich-text tool tips built by chained calls: what each chain gives, that
// texts are escaped while markup goes in only by the tag calls, and how
// paragraphs are closed.
#include "text/HTMLTooltipBuilder.h"

#include "sarvik/common/Localizer.h"

#include <QTranslator>
#include <QtTest>

#include <functional>

using sarvik::client::HTMLTooltipBuilder;
using Chain = std::function<void(HTMLTooltipBuilder&)>;
// Lets a Chain be stored in a QVariant and used as a test data column. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Chain)

namespace {

// The opening tag that initBuilder() writes by default and that paragraph(false) writes too.
const QString pre = QStringLiteral("<p style='white-space:pre'>");

// Translates one text of one context; the localizer asks it first.
class OneTranslation : public QTranslator
{
public:
    // Answers for the context "Tips" and the exact source text. Otherwise it returns a null
    // string, which in Qt means that this translator has no translation.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return QLatin1String(context) == QLatin1String("Tips") && QString::fromUtf8(source) == from ? to : QString();
    }
    QString from, to;
};

} // namespace

// The data rows hold the builder calls themselves as lambdas, so one short test body can run many
// different chains.
class HTMLTooltipBuilderTest : public QObject
{
    Q_OBJECT

private slots:
    void chains_data();
    void chains();
    void skippedCallsChangeNothing_data();
    void skippedCallsChangeNothing();
    void toStringClosesOnceAndRepeats();
    void localizeReplacesTheText();
};

void HTMLTooltipBuilderTest::chains_data()
{
    // The start value is a plain int so that a row can also pass 7, which matches neither of the
    // two starts used in the other rows.
    QTest::addColumn<int>("init");
    QTest::addColumn<Chain>("chain");
    QTest::addColumn<QString>("expected");
    const QDateTime from(QDate(2024, 3, 5), QTime(8, 0));
    const QDateTime to(QDate(2024, 3, 5), QTime(16, 30));

    // Start value 0 leaves one paragraph open. The chain adds nothing, so the closing tag in the
    // result comes from toString.
    QTest::newRow("pre-formatted start, closed by toString") << 0 << Chain([](HTMLTooltipBuilder&) {}) << pre + "</p>";
    QTest::newRow("empty start") << 1 << Chain([](HTMLTooltipBuilder&) {}) << "";
    QTest::newRow("other start value counts as empty") << 7 << Chain([](HTMLTooltipBuilder& b) { b.add(5); }) << "5";
    QTest::newRow("door name shape") << 0 << Chain([](HTMLTooltipBuilder& b) {
        b.b().add(QStringLiteral("Lobby"))._b().br();
    }) << pre + "<b>Lobby</b><br/></p>";
    QTest::newRow("stored text is escaped")
        << 1 << Chain([](HTMLTooltipBuilder& b) { b.add(QStringLiteral("<b>x</b>&")); }) << "&lt;b&gt;x&lt;/b&gt;&amp;";
    QTest::newRow("raw markup is taken as it is")
        << 1 << Chain([](HTMLTooltipBuilder& b) { b.raw(QStringLiteral("<hr/>&nbsp;")); }) << "<hr/>&nbsp;";
    QTest::newRow("tags") << 1 << Chain([](HTMLTooltipBuilder& b) {
        // The colour is written as hex red, green and blue: 255, 0, 16 becomes ff0010.
        b.i()._i().del()._del().color(QColor(255, 0, 16))._color();
    }) << "<i></i><del></del><font color=#ff0010></font>";
    QTest::newRow("negative number") << 1 << Chain([](HTMLTooltipBuilder& b) { b.add(-42); }) << "-42";
    // Captures by value, because the chain runs in chains(), after the local from and to of this
    // function are gone.
    QTest::newRow("date-time and range") << 1 << Chain([=](HTMLTooltipBuilder& b) {
        b.add(from, "hh:mm").br().add(from, to, "yyyy.MM.dd. hh:mm");
    }) << "08:00<br/>2024.03.05. 08:00 - 2024.03.05. 16:30";
    // Nothing is put between two calls: "h:mm" gives 7:05 without a leading zero, and 09:00
    // follows directly.
    QTest::newRow("time and range") << 1 << Chain([](HTMLTooltipBuilder& b) {
        b.add(QTime(7, 5), "h:mm").add(QTime(9, 0), QTime(10, 15), "hh:mm");
    }) << "7:0509:00 - 10:15";
    // paragraph(true) writes a plain p tag and paragraph(false) the pre-formatted one. Both raise
    // the count of open paragraphs, so toString adds two closing tags.
    QTest::newRow("two paragraphs are both closed")
        << 1 << Chain([](HTMLTooltipBuilder& b) { b.paragraph(true).add(1).paragraph(false).add(2); })
        << "<p>1" + pre + "2</p></p>";
    // The closing tag is written at once even though nothing is open, and toString adds none for
    // the negative count.
    QTest::newRow("closing without an open paragraph")
        << 1 << Chain([](HTMLTooltipBuilder& b) { b._paragraph(); }) << "</p>";
    // The extra close leaves the count at -1; the later paragraph brings it
    // back to 0 and stays open.
    QTest::newRow("paragraph after an extra close stays open")
        << 1 << Chain([](HTMLTooltipBuilder& b) { b._paragraph().paragraph(true).add(3); }) << "</p><p>3";
}

void HTMLTooltipBuilderTest::chains()
{
    QFETCH(int, init);
    QFETCH(Chain, chain);
    QFETCH(QString, expected);
    auto builder = HTMLTooltipBuilder::initBuilder(static_cast<HTMLTooltipBuilder::InitParagraph>(init));
    chain(builder);
    QCOMPARE(builder.toString(), expected);
}

// The last argument of each call is true, which must turn the call into a no-op for both the text
// and the count of open paragraphs.
void HTMLTooltipBuilderTest::skippedCallsChangeNothing_data()
{
    QTest::addColumn<Chain>("skipped");
    const QDateTime at(QDate(2024, 1, 1), QTime(12, 0));
    QTest::newRow("add number") << Chain([](HTMLTooltipBuilder& b) { b.add(1, true); });
    QTest::newRow("add text") << Chain([](HTMLTooltipBuilder& b) { b.add(QStringLiteral("x"), true); });
    QTest::newRow("add date-time") << Chain([=](HTMLTooltipBuilder& b) { b.add(at, "hh", true); });
    QTest::newRow("add date-time range") << Chain([=](HTMLTooltipBuilder& b) { b.add(at, at, "hh", true); });
    QTest::newRow("add time") << Chain([](HTMLTooltipBuilder& b) { b.add(QTime(1, 0), "hh", true); });
    QTest::newRow("add time range") << Chain(
        [](HTMLTooltipBuilder& b) { b.add(QTime(1, 0), QTime(2, 0), "hh", true); });
    QTest::newRow("raw") << Chain([](HTMLTooltipBuilder& b) { b.raw(QStringLiteral("<hr/>"), true); });
    QTest::newRow("tags") << Chain([](HTMLTooltipBuilder& b) {
        // Each opening and closing tag is skipped on its own, so a single one that still wrote its
        // markup would change the result.
        b.b(true)._b(true).i(true)._i(true).del(true)._del(true).color(Qt::red, true)._color(true).br(true);
    });
    // A skipped close must not lower the count: the open paragraph is still
    // closed once by toString.
    QTest::newRow("close paragraph") << Chain([](HTMLTooltipBuilder& b) { b._paragraph(true); });
    // The first true picks the plain paragraph, the second skips the call. If the count still went
    // up, toString would add a second closing tag.
    QTest::newRow("open paragraph") << Chain([](HTMLTooltipBuilder& b) { b.paragraph(true, true); });
}

void HTMLTooltipBuilderTest::skippedCallsChangeNothing()
{
    QFETCH(Chain, skipped);
    // Starts with one open paragraph and some text, so a skipped call that touched either would
    // show in the final string.
    auto builder = HTMLTooltipBuilder::initBuilder();
    builder.add(QStringLiteral("a"));
    skipped(builder);
    QCOMPARE(builder.toString(), pre + "a</p>");
}

void HTMLTooltipBuilderTest::toStringClosesOnceAndRepeats()
{
    auto builder = HTMLTooltipBuilder::initBuilder();
    builder.paragraph(true);
    const QString first = builder.toString();
    // Two paragraphs are open, one from the start and one from the call, and both are closed here.
    QCOMPARE(first, pre + "<p></p></p>");
    // Reading the result must not add further closing tags to it on a later call.
    QCOMPARE(builder.toString(), first);
    // A copy carries the text and the count on.
    auto copy = HTMLTooltipBuilder::initBuilder();
    copy.add(1);
    // Text added to the copy must not reach the builder it was taken from, which still gives 1
    // while the copy gives 12.
    auto other = copy;
    other.add(2);
    QCOMPARE(copy.toString(), pre + "1</p>");
    QCOMPARE(other.toString(), pre + "12</p>");
}

void HTMLTooltipBuilderTest::localizeReplacesTheText()
{
    auto translator = std::make_shared<OneTranslation>();
    // The lookup uses the whole text built so far, tags included, so the source here is the
    // marked-up door name and not the bare word.
    translator->from = QStringLiteral("<b>Door</b>");
    translator->to = QStringLiteral("<b>Ajtó</b>");
    const QLocale locale(QLocale::Hungarian);
    sarvik::common::Localizer::setCurrentLocale(locale);
    sarvik::common::Localizer::registerTranslators(locale, {translator});

    // Started without a paragraph, since an opening p tag would become part of the lookup text and
    // the translation would not be found.
    auto builder = HTMLTooltipBuilder::initBuilder(HTMLTooltipBuilder::NoParagraph);
    QCOMPARE(builder.b().add(QStringLiteral("Door"))._b().localize(QStringLiteral("Tips")).toString(),
             QStringLiteral("<b>Ajtó</b>"));
    // The bare word isn't the translator's source text, so no translation is found and the text
    // stays as it was.
    auto untranslated = HTMLTooltipBuilder::initBuilder(HTMLTooltipBuilder::NoParagraph);
    QCOMPARE(untranslated.add(QStringLiteral("Door")).localize(QStringLiteral("Tips")).toString(),
             QStringLiteral("Door"));

    // Locale and translators are set through static calls and outlive this test, so they are taken
    // back for whatever runs next.
    sarvik::common::Localizer::clearTranslators(locale);
    sarvik::common::Localizer::setCurrentLocale(QLocale());
}

// The builder handles strings only, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(HTMLTooltipBuilderTest)
#include "tst_HTMLTooltipBuilder.moc"
