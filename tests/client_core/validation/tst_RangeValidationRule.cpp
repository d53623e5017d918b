/*
 * Runs edge values through two kinds of rule from one data table, whose rule column picks the
 * branch in the test function. Range rows leave the other column unused, while comparison rows
 * keep the comparison in lower and ignore upper. The getters return the row's numbers, so the spin
 * boxes only stand in as the attached widgets and their contents do not matter.
 */
#include "validation/CompareValidationRule.h"
#include "validation/RangeValidationRule.h"

#include <QSpinBox>
#include <QtTest>

#include <climits>

using sarvik::client::CompareValidationRule;
using sarvik::client::RangeBoundMode;
using sarvik::client::RangeValidationRule;
using sarvik::client::ValidationComparison;

class RangeValidationRuleTest : public QObject
{
    Q_OBJECT

private slots:
    // A range rule checks the value against 1..65534 with the two modes; a
    // comparison rule checks value against other as 32-bit addresses.
    void edges_data()
    {
        QTest::addColumn<QString>("rule");
        // 64-bit columns let one table hold negative range values as well as addresses up to
        // 4294967295, which a 32-bit int cannot represent.
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("other");
        QTest::addColumn<int>("lower"); // bound mode, or the comparison
        QTest::addColumn<int>("upper");
        QTest::addColumn<bool>("passes");
        // Modes travel as plain ints so that rows can also carry numbers that name no mode, such
        // as 7 or -1.
        const int in = int(RangeBoundMode::Inclusive);
        const int ex = int(RangeBoundMode::Exclusive);
        const int lessOrEqual = int(ValidationComparison::LessOrEqual);
        const qint64 top = 4294967295LL;
        QTest::newRow("inclusive 0") << "range" << 0LL << 0LL << in << in << false;
        QTest::newRow("inclusive 1") << "range" << 1LL << 0LL << in << in << true;
        QTest::newRow("inclusive 65534") << "range" << 65534LL << 0LL << in << in << true;
        QTest::newRow("inclusive 65535") << "range" << 65535LL << 0LL << in << in << false;
        // An exclusive bound rejects the bound itself: 1 fails and 2 passes. Just one side is
        // exclusive in each of these four rows, so swapping the two modes would show up.
        QTest::newRow("exclusive 1") << "range" << 1LL << 0LL << ex << in << false;
        QTest::newRow("exclusive 2") << "range" << 2LL << 0LL << ex << in << true;
        QTest::newRow("exclusive 65534") << "range" << 65534LL << 0LL << in << ex << false;
        QTest::newRow("exclusive 65533") << "range" << 65533LL << 0LL << in << ex << true;
        // An unknown mode leaves its own side unchecked, which lets INT_MAX through. The other
        // side still applies: in the next row 0 fails against the inclusive lower bound of 1.
        QTest::newRow("unknown upper mode, large") << "range" << qint64(INT_MAX) << 0LL << in << 7 << true;
        QTest::newRow("unknown upper mode, 0") << "range" << 0LL << 0LL << in << 2 << false;
        QTest::newRow("unknown lower mode, negative") << "range" << -5LL << 0LL << -1 << in << true;
        QTest::newRow("unknown modes, any") << "range" << 100000LL << 0LL << 3 << 3 << true;
        QTest::newRow("equal addresses") << "compare" << 5LL << 5LL << lessOrEqual << 0 << true;
        QTest::newRow("first larger") << "compare" << 6LL << 5LL << lessOrEqual << 0 << false;
        QTest::newRow("largest second") << "compare" << top << top << lessOrEqual << 0 << true;
        QTest::newRow("any first, largest second") << "compare" << top - 1 << top << lessOrEqual << 0 << true;
        QTest::newRow("0 first, any second") << "compare" << 0LL << 0LL << lessOrEqual << 0 << true;
        // As a signed int this value would be negative and pass as less than 1. Unsigned, it is
        // 2147483648 and must fail.
        QTest::newRow("high bit unsigned") << "compare" << 0x80000000LL << 1LL << lessOrEqual << 0 << false;
        QTest::newRow("greater, high bit")
            << "compare" << 0xc0a80101LL << 0x0a000001LL << int(ValidationComparison::Greater) << 0 << true;
        // An unknown comparison fails, whereas an unknown bound mode passes. The equal and the
        // ordered pair show that neither relation changes that.
        QTest::newRow("comparison 6") << "compare" << 1LL << 1LL << 6 << 0 << false;
        QTest::newRow("comparison 6, ordered") << "compare" << 1LL << 2LL << 6 << 0 << false;
        QTest::newRow("comparison -1") << "compare" << 1LL << 2LL << -1 << 0 << false;
    }

    void edges()
    {
        QFETCH(QString, rule);
        QFETCH(qint64, value);
        QFETCH(qint64, other);
        QFETCH(int, lower);
        QFETCH(int, upper);
        QFETCH(bool, passes);
        QSpinBox first;
        QSpinBox second;
        if (rule == QLatin1String("range")) {
            RangeValidationRule<int> range(
                QStringLiteral("Invalid port"), [value] { return int(value); }, &first, 1, 65534, RangeBoundMode(lower),
                RangeBoundMode(upper));
            QCOMPARE(range.getAffectedWidgets(), QList<QWidget*>{&first});
            QCOMPARE(range.validate(), passes);
            // Without this return, a range row's lower mode would be taken for a comparison below.
            return;
        }
        CompareValidationRule<unsigned> compare(
            &first, &second, [value] { return unsigned(value); }, [other] { return unsigned(other); },
            ValidationComparison(lower), QStringLiteral("IP pool contains no valid IP addresses"));
        QCOMPARE(compare.validate(), passes);
    }
};

QTEST_MAIN(RangeValidationRuleTest)
#include "tst_RangeValidationRule.moc"
