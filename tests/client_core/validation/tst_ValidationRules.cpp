/*
 * Tests net mask parsing, whole-text pattern matching, custom checks with their messages, and
 * text-to-number conversion. Mask, pattern and converter cases come from data tables, each row
 * giving the input and the expected result. Message and signal behaviour is stepped through on
 * live widgets instead, changing a widget or the rule and then looking at what the rule reports.
 * Rules are given plain pointers to local widgets, which are declared ahead of the rule and so
 * outlive it.
 */
#include "validation/CustomValidationRule.h"
#include "validation/RegexValidationRule.h"
#include "validation/ValidationHelper.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

using sarvik::client::CustomValidationRule;
using sarvik::client::RegexValidationRule;
using sarvik::client::ValidationHelper;
using sarvik::client::ValidationRule;

class ValidationRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void netMaskText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("mask");
        QTest::addColumn<bool>("valid");

        QTest::newRow("/24") << "255.255.255.0" << 0xFFFFFF00u << true;
        QTest::newRow("/1") << "128.0.0.0" << 0x80000000u << true;
        QTest::newRow("/32") << "255.255.255.255" << 0xFFFFFFFFu << true;
        // This text converts without trouble, yet the ones resume after a zero byte, so conversion
        // and validity have to be checked separately.
        QTest::newRow("gap") << "255.0.255.0" << 0xFF00FF00u << false;
        // Malformed text also converts to 0, so a result of 0 does not tell the two apart. Both
        // are invalid.
        QTest::newRow("zero") << "0.0.0.0" << 0u << false;
        QTest::newRow("host bits only") << "0.0.0.255" << 0xFFu << false;
        QTest::newRow("three parts") << "255.255.255" << 0u << false;
        QTest::newRow("five parts") << "255.255.255.0.0" << 0u << false;
        QTest::newRow("empty part") << "255.255..0" << 0u << false;
        QTest::newRow("empty") << "" << 0u << false;
        // Read part by part, these would spill into or vanish from the mask
        // and pass as 255.255.0.0.
        QTest::newRow("part above 255") << "255.255.256.0" << 0u << false;
        // 65280 is 0xFF00. Shifted left by 8 as the third part, it would land on the second part's
        // byte, which is already 255, and leave 0xFFFF0000.
        QTest::newRow("part far above 255") << "255.255.65280.0" << 0u << false;
        QTest::newRow("part not a number") << "255.255.abc.0" << 0u << false;
        QTest::newRow("negative part") << "255.255.-1.0" << 0u << false;
        // A lenient number conversion would read +0, or a 0 after a blank, as plain 0 and accept
        // both this text and the next as 255.255.0.0.
        QTest::newRow("signed part") << "255.255.+0.0" << 0u << false;
        QTest::newRow("blank part") << "255.255. 0.0" << 0u << false;
    }

    void netMaskText()
    {
        QFETCH(QString, text);
        QFETCH(uint, mask);
        QFETCH(bool, valid);
        QCOMPARE(CustomValidationRule::textToNetMask(text), mask);
        QCOMPARE(CustomValidationRule::validateNetMask(text), valid);
    }

    void netMaskBits_data()
    {
        QTest::addColumn<uint>("mask");
        QTest::addColumn<bool>("valid");
        QTest::newRow("/16") << 0xFFFF0000u << true;
        QTest::newRow("/31") << 0xFFFFFFFEu << true;
        // After 24 leading ones and seven zeros, bit 0 is set again, so looking only at the top of
        // the mask would miss it.
        QTest::newRow("low bit set") << 0xFFFFFF01u << false;
        // Thirty-one ones in a row are not enough, because the run has to begin at bit 31.
        QTest::newRow("bit 31 clear") << 0x7FFFFFFFu << false;
        QTest::newRow("single low bit") << 1u << false;
    }

    void netMaskBits()
    {
        QFETCH(uint, mask);
        QFETCH(bool, valid);
        QCOMPARE(CustomValidationRule::validateNetMask(mask), valid);
    }

    void regexMatchesWholeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("simplify");
        QTest::addColumn<bool>("valid");
        QTest::newRow("as typed") << "Main gate" << false << true;
        // The pattern covers the first nine characters and leaves " 2" over, so finding a match
        // inside the text is not sufficient.
        QTest::newRow("prefix only") << "Main gate 2" << false << false;
        QTest::newRow("spaces kept") << "  Main   gate " << false << false;
        // Simplifying trims both ends and shrinks each inner run of whitespace to one space,
        // giving "Main gate". A tab counts as whitespace too, as the next row shows.
        QTest::newRow("spaces simplified") << "  Main   gate " << true << true;
        QTest::newRow("tab simplified") << "Main\tgate" << true << true;
    }

    void regexMatchesWholeText()
    {
        QFETCH(QString, text);
        QFETCH(bool, simplify);
        QFETCH(bool, valid);
        QLineEdit edit(text);
        RegexValidationRule rule(&edit, QRegExp(QStringLiteral("Main gate")), simplify, QStringLiteral("Bad name"),
                                 true, 1);
        // The spy must be attached before validate(), as it records only signals emitted after its
        // creation.
        QSignalSpy results(&rule, &ValidationRule::validationResult);
        QCOMPARE(rule.getState(), ValidationRule::NotValidated);
        QCOMPARE(rule.validate(), valid);
        QCOMPARE(rule.getState(), valid ? ValidationRule::Valid : ValidationRule::Invalid);
        QCOMPARE(results.takeFirst().at(0), QVariant(valid));
        QCOMPARE(rule.getAffectedWidgets(), QList<QWidget*>{&edit});
    }

    void messageFromTheCheckItself()
    {
        QLineEdit edit;
        // The check's return value carries both verdict and message: a string means failure with
        // that text, and nullopt means success.
        CustomValidationRule rule(
            &edit,
            [&edit]() -> std::optional<QString> {
                if (edit.text().size() < 3)
                    return QStringLiteral("At least 3 characters, got %1").arg(edit.text().size());
                return std::nullopt;
            },
            true, 2);
        edit.setText(QStringLiteral("ab"));
        QVERIFY(!rule.validate());
        QCOMPARE(rule.getMessage(), QStringLiteral("At least 3 characters, got 2"));
        edit.setText(QStringLiteral("abc"));
        QVERIFY(rule.validate());
        // The text from the failed run must not linger after a pass.
        QCOMPARE(rule.getMessage(), QString());
    }

    void providerWinsOverFixedMessage()
    {
        QLineEdit edit;
        int asked = 0;
        // The provider runs again at each getMessage() and its text is not cached, which the
        // counter makes visible as "asked 1" and then "asked 2".
        CustomValidationRule rule(
            &edit, [] { return false; }, [&asked] { return QStringLiteral("asked %1").arg(++asked); }, false, 1);
        QCOMPARE(rule.getMessage(), QStringLiteral("asked 1"));
        rule.setFixMessage(QStringLiteral("fixed"));
        QCOMPARE(rule.getMessage(), QStringLiteral("asked 2"));
        // An empty function removes the provider, and only then does the fixed text set earlier
        // come through.
        rule.setMessageProvider({});
        QCOMPARE(rule.getMessage(), QStringLiteral("fixed"));
        QVERIFY(!rule.isAutoValidate());
    }

    // Editing finished and toggling suggest revalidation; other widgets
    // simply have no such signal.
    void widgetsSuggestRevalidation()
    {
        QLineEdit edit;
        QCheckBox box;
        QWidget plain;
        CustomValidationRule rule(
            {&edit, &box, &plain}, [] { return true; }, QStringLiteral("never"), true, 1);
        QCOMPARE(rule.getWidgets().size(), 3);
        QList<const ValidationRule*> senders;
        connect(&rule, &ValidationRule::revalidationSuggested,
                [&senders](const ValidationRule* sender) { senders.append(sender); });
        // Return finishes the edit and toggle() flips the box, giving one suggestion each. The
        // signal names the rule as sender, not the widget, so the same pointer is expected twice.
        QTest::keyClick(&edit, Qt::Key_Return);
        box.toggle();
        QCOMPARE(senders, (QList<const ValidationRule*>{&rule, &rule}));
    }

    void converters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("integer");
        QTest::addColumn<double>("real");
        QTest::newRow("number") << "42" << 42 << 42.0;
        // The integer converter does not truncate: "2.5" is not integer text, so it gives 0 rather
        // than 2. A caller cannot tell such a 0 from a typed one.
        QTest::newRow("decimal") << "2.5" << 0 << 2.5;
        QTest::newRow("not a number") << "abc" << 0 << 0.0;
        QTest::newRow("empty") << "" << 0 << 0.0;
    }

    void converters()
    {
        QFETCH(QString, text);
        QFETCH(int, integer);
        QFETCH(double, real);
        QCOMPARE(ValidationHelper::simpleStringToIntConverter(text), integer);
        QCOMPARE(ValidationHelper::simpleStringToDoubleConverter(text), real);
    }
};

// The macro defines main(), so this source needs a test program of its own. The moc output is
// included after it because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(ValidationRulesTest)
#include "tst_ValidationRules.moc"
