// Relative intervals: the days each covers around a reference day (month and
// year ends, leap days, unknown numbers) and what a selector of each kind
// offers, never a future day when it offers only the past.
#include "sarvik/common/dto/RelativeInterval.h"

#include <QtTest>

using sarvik::common::DateFilterRegion;
using sarvik::common::RelativeDateFilters;
using sarvik::common::RelativeInterval;
using sarvik::common::RelativeIntervals;
using I = RelativeIntervals;

// The offered column holds lists of this enum, and QTest can carry them only as a declared
// metatype.
Q_DECLARE_METATYPE(QList<RelativeIntervals>)

class RelativeIntervalTest : public QObject
{
    Q_OBJECT

private slots:
    // The interval is passed as an int so that rows can also hold numbers outside the enum, such
    // as 99 and -1.
    void daysAroundTheReference_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QDate>("reference");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("yesterday over a leap day")
            << int(I::Yesterday) << QDate(2024, 3, 1) << QDate(2024, 2, 29) << QDate(2024, 2, 29);
        QTest::newRow("today") << int(I::Today) << QDate(2024, 3, 5) << QDate(2024, 3, 5) << QDate(2024, 3, 5);
        QTest::newRow("this month, leap February")
            << int(I::ThisMonth) << QDate(2024, 2, 10) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        // February has no 31st, so the result must not depend on the reference day existing in the
        // month before. The period is the whole calendar month.
        QTest::newRow("last month from the 31st")
            << int(I::LastMonth) << QDate(2023, 3, 31) << QDate(2023, 2, 1) << QDate(2023, 2, 28);
        // Month and year have to change together: the month after December 2023 is January 2024.
        // The row after next goes the other way.
        QTest::newRow("next month over the year end")
            << int(I::NextMonth) << QDate(2023, 12, 31) << QDate(2024, 1, 1) << QDate(2024, 1, 31);
        QTest::newRow("last month over the year start")
            << int(I::LastMonth) << QDate(2024, 1, 15) << QDate(2023, 12, 1) << QDate(2023, 12, 31);
        QTest::newRow("this year") << int(I::ThisYear) << QDate(2024, 6, 1) << QDate(2024, 1, 1) << QDate(2024, 12, 31);
        QTest::newRow("last year") << int(I::LastYear) << QDate(2024, 6, 1) << QDate(2023, 1, 1) << QDate(2023, 12, 31);
        QTest::newRow("next year") << int(I::NextYear) << QDate(2024, 6, 1) << QDate(2025, 1, 1) << QDate(2025, 12, 31);
        // Today is one of the seven days, so the start lies six days back: 3 March 2024 less six
        // is 26 February, with the 29th counted.
        QTest::newRow("last 7 days end today")
            << int(I::Last7Days) << QDate(2024, 3, 3) << QDate(2024, 2, 26) << QDate(2024, 3, 3);
        // Likewise 29 days back, from 30 March to 1 March.
        QTest::newRow("last 30 days end today")
            << int(I::Last30Days) << QDate(2024, 3, 30) << QDate(2024, 3, 1) << QDate(2024, 3, 30);
        QTest::newRow("next 7 days start today")
            << int(I::Next7Days) << QDate(2024, 12, 28) << QDate(2024, 12, 28) << QDate(2025, 1, 3);
        // 1 February plus 29 days is 1 March in a leap year; in a common year it would be 2 March.
        QTest::newRow("next 30 days start today")
            << int(I::Next30Days) << QDate(2024, 2, 1) << QDate(2024, 2, 1) << QDate(2024, 3, 1);
        // Absolute means that the dates are kept elsewhere, so both ends are null here.
        QTest::newRow("absolute has no days") << int(I::Absolute) << QDate(2024, 3, 5) << QDate() << QDate();
        QTest::newRow("unknown number is absolute") << 99 << QDate(2024, 3, 5) << QDate() << QDate();
        QTest::newRow("negative number is absolute") << -1 << QDate(2024, 3, 5) << QDate() << QDate();
    }
    void daysAroundTheReference()
    {
        QFETCH(int, value);
        QFETCH(QDate, reference);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        const RelativeInterval interval(value);
        QCOMPARE(interval.getRelativeStartDate(reference), first);
        QCOMPARE(interval.getRelativeEndDate(reference), last);
        // A null start marks the rows that end up as Absolute, whose number is 0. So 99 and -1
        // read back as 0, while known numbers stay as they were.
        if (first.isNull())
            QCOMPARE(interval.toInt(), 0);
        else
            QCOMPARE(interval.toInt(), value);
    }

    void aNullReferenceIsToday()
    {
        const QDate today = QDate::currentDate();
        // A null date and an omitted argument both mean the current day. The start is six days
        // back because today counts as the seventh.
        QCOMPARE(RelativeInterval(I::Last7Days).getRelativeStartDate(QDate()), today.addDays(-6));
        QCOMPARE(RelativeInterval(I::Last7Days).getRelativeEndDate(), today);
    }

    // Filters and region are also ints, so that the last row can ask for a kind that does not
    // exist.
    void offeredIntervals_data()
    {
        QTest::addColumn<int>("filters");
        QTest::addColumn<int>("region");
        QTest::addColumn<QList<RelativeIntervals>>("offered");
        const int past = int(DateFilterRegion::PastOnly);
        const int future = int(DateFilterRegion::IncludeFuture);
        // The order is checked too, since lists compare element by element.
        QTest::newRow("daily, past") << int(RelativeDateFilters::Daily) << past
                                     << QList<I>{I::Today, I::Yesterday, I::Last7Days, I::Last30Days};
        // Allowing the future adds the Next entries after the past ones of the group and leaves
        // the rest as it was.
        QTest::newRow("daily, future") << int(RelativeDateFilters::Daily) << future
                                       << QList<I>{I::Today,      I::Yesterday, I::Last7Days,
                                                   I::Last30Days, I::Next7Days, I::Next30Days};
        QTest::newRow("monthly, future") << int(RelativeDateFilters::Monthly) << future
                                         << QList<I>{I::ThisMonth, I::LastMonth, I::NextMonth};
        QTest::newRow("yearly, past") << int(RelativeDateFilters::Yearly) << past << QList<I>{I::ThisYear, I::LastYear};
        QTest::newRow("daily and monthly, past")
            << int(RelativeDateFilters::DailyAndMonthly) << past
            << QList<I>{I::Today, I::Yesterday, I::Last7Days, I::Last30Days, I::ThisMonth, I::LastMonth};
        // A combined kind joins the single lists, months before years, each with its own Next
        // entry.
        QTest::newRow("monthly and yearly, future")
            << int(RelativeDateFilters::MonthlyAndYearly) << future
            << QList<I>{I::ThisMonth, I::LastMonth, I::NextMonth, I::ThisYear, I::LastYear, I::NextYear};
        // An unknown kind offers nothing instead of falling back to some default.
        QTest::newRow("unknown kind") << 9 << past << QList<I>{};
    }
    void offeredIntervals()
    {
        QFETCH(int, filters);
        QFETCH(int, region);
        QFETCH(QList<RelativeIntervals>, offered);
        QCOMPARE(RelativeInterval::getRelativeFilters(RelativeDateFilters(filters), DateFilterRegion(region)), offered);
    }

    // Whatever a past-only selector offers has a name and starts no later
    // than the reference day.
    void pastOnlyNeverStartsInTheFuture()
    {
        // On the last day of a year the next month and the next year both begin tomorrow, so
        // either of them would be caught if it were offered.
        const QDate reference(2024, 12, 31);
        // The loop takes MonthlyAndYearly as the highest kind. A kind added after it is checked
        // only once this bound is moved.
        for (int filters = 0; filters <= int(RelativeDateFilters::MonthlyAndYearly); ++filters) {
            const auto offered =
                RelativeInterval::getRelativeFilters(RelativeDateFilters(filters), DateFilterRegion::PastOnly);
            QVERIFY(!offered.isEmpty());
            for (const I value : offered) {
                const RelativeInterval interval(value);
                // The name is empty when this fails, so the message gives the number of the
                // interval.
                QVERIFY2(!interval.toString().isEmpty(), qPrintable(QString::number(int(value))));
                // Only the start is held to the reference day. The end may lie later, as with this
                // year seen from June.
                QVERIFY(interval.getRelativeStartDate(reference) <= reference);
                QVERIFY(interval.getRelativeStartDate(reference) <= interval.getRelativeEndDate(reference));
            }
        }
    }

    void names()
    {
        // Absolute has no name, so the loop above would fail if a selector offered it.
        QCOMPARE(RelativeInterval(I::Absolute).toString(), QString());
        QCOMPARE(RelativeInterval(I::Last30Days).toString(), QStringLiteral("Last 30 days"));
        QCOMPARE(RelativeInterval(I::NextYear).toString(), QStringLiteral("Next year"));
    }
};

QTEST_GUILESS_MAIN(RelativeIntervalTest)
#include "tst_RelativeInterval.moc"
