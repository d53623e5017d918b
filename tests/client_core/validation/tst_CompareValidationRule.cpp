/*
 * Checks a rule that compares the values of two widgets, first on its own and then registered with
 * a validator. The table-driven test holds the second value at 5 and moves the first through 4, 5
 * and 6, asking one rule object three times per comparison code. The date test works through
 * widget signals instead, with the validator's two callbacks collecting messages and counting
 * clears.
 */
#include "validation/CompareValidationRule.h"
#include "validation/Validator.h"

#include <QDateEdit>
#include <QSpinBox>
#include <QtTest>

#include <memory>

using sarvik::client::CompareValidationRule;
using sarvik::client::ValidationRule;
using sarvik::client::Validator;

class CompareValidationRuleTest : public QObject
{
    Q_OBJECT

private slots:
    // Each code against a smaller, an equal and a greater second value.
    void codes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("whenLess");
        QTest::addColumn<bool>("whenEqual");
        QTest::addColumn<bool>("whenGreater");
        QTest::newRow("equal") << 0 << false << true << false;
        QTest::newRow("not equal") << 1 << true << false << true;
        QTest::newRow("greater") << 2 << false << false << true;
        QTest::newRow("greater or equal") << 3 << false << true << true;
        QTest::newRow("less") << 4 << true << false << false;
        QTest::newRow("less or equal") << 5 << true << true << false;
        // Codes outside 0 to 5 match no comparison, so the rule fails for all three values rather
        // than passing by default.
        QTest::newRow("unknown code") << 6 << false << false << false;
        QTest::newRow("negative code") << -1 << false << false << false;
    }

    void codes()
    {
        QFETCH(int, code);
        QFETCH(bool, whenLess);
        QFETCH(bool, whenEqual);
        QFETCH(bool, whenGreater);
        QSpinBox first;
        QSpinBox second;
        second.setValue(5);
        // The getters read the spin boxes anew at each validate(), so this one rule sees every
        // value set below. The first getter supplies the left operand: code 4 passes for 4 against
        // 5.
        CompareValidationRule<int> rule(
            &first, &second, [&first] { return first.value(); }, [&second] { return second.value(); }, code,
            QStringLiteral("out of order"));
        first.setValue(4);
        QCOMPARE(rule.validate(), whenLess);
        first.setValue(5);
        QCOMPARE(rule.validate(), whenEqual);
        first.setValue(6);
        QCOMPARE(rule.validate(), whenGreater);
    }

    // A period's end before its start: the validator reports the message as
    // soon as editing of either field ends, and clears it once fixed.
    void periodEndNotBeforeStart()
    {
        QDateEdit from(QDate(2026, 3, 10));
        QDateEdit to(QDate(2026, 3, 1));
        QStringList errors;
        int cleared = 0;
        Validator validator([&errors](const QString& message) { errors << message; }, [&cleared] { ++cleared; });
        // The end date is the left operand and 3 means greater or equal, so 1 March against 10
        // March fails and 10 March against itself passes.
        auto rule = std::make_shared<CompareValidationRule<QDate>>(
            &to, &from, [&to] { return to.date(); }, [&from] { return from.date(); }, 3,
            QStringLiteral("The end is before the start"));
        // Neither value is given to the constructor, so these two checks pin the defaults.
        QVERIFY(rule->isAutoValidate());
        QCOMPARE(rule->getImportance(), 0);
        QCOMPARE(rule->getAffectedWidgets(), (QList<QWidget*>{&to, &from}));
        validator.addValidationRule(rule);

        // validate() is not called here, so the message can only come from the validator reacting
        // to the signal. The exact list also rules out a second report.
        emit from.editingFinished();
        QCOMPARE(errors, QStringList{QStringLiteral("The end is before the start")});
        QCOMPARE(rule->getState(), ValidationRule::Invalid);

        to.setDate(QDate(2026, 3, 10));
        // setDate() does not finish an edit, so the signal is emitted by hand.
        emit to.editingFinished();
        QCOMPARE(rule->getState(), ValidationRule::Valid);
        QVERIFY(cleared > 0);
        QVERIFY(validator.validate(true));
    }
};

QTEST_MAIN(CompareValidationRuleTest)
#include "tst_CompareValidationRule.moc"
