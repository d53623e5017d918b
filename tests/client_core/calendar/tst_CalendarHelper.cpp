// The kind of day a date is in the company calendar of 2028, a leap year,
// the calendar exceptions of a date, the day-off types in display order,
// the working days, the month names and the entry priorities.
#include "CalendarFixture.h"

#include "calendar/CalendarHelper.h"

#include "sarvik/db/DayOffType.h"

#include <QtTest>

#include <stdexcept>

using namespace sarvik;
using calendartest::date;
using calendartest::Year2028;
using client::CalendarHelper;

// Runs the static functions of CalendarHelper against the entities and settings of a Year2028
// fixture, built anew in the slots that need one. Day kinds are compared as numbers: a weekday is
// one bit, from Monday as 1 to Sunday as 64, and the special days have constants of their own. The
// rows for single dates show which source decides: a calendar exception first, then a recurring
// holiday, then the plain weekday.
class CalendarHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void weekdayOnDate_data();
    void weekdayOnDate();
    void invalidDateThrows();
    void exceptionsOnDate();
    void dayOffTypesInDisplayOrder();
    void workingDays_data();
    void workingDays();
    void monthNames_data();
    void monthNames();
    void entryPriorities();
};

void CalendarHelperTest::weekdayOnDate_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<int>("kind");
    QTest::newRow("plain Wednesday 2026-12-16") << date("2026-12-16") << 4;
    // The date's own bit would be 32; the exception turns it into Monday, 1.
    QTest::newRow("Saturday worked as Monday") << date("2028-03-04") << 1;
    QTest::newRow("leap day as bridge day") << date("2028-02-29") << int(calendartest::Bridge);
    QTest::newRow("Christmas") << date("2028-12-25") << int(calendartest::Holiday);
    // The holiday does not reach back to 2019, so the date is the Wednesday it falls on, 4.
    QTest::newRow("Christmas before its first year") << date("2019-12-25") << 4;
    // Both a holiday and an exception apply to this Saturday, and the exception's Monday is
    // returned.
    QTest::newRow("exception wins over Christmas") << date("2027-12-25") << 1;
    QTest::newRow("holiday without day type: its weekday") << date("2028-05-01") << 1;
    // With two exceptions on one Saturday the first decides. The next row has them the other way
    // round and gives Tuesday, 2.
    QTest::newRow("two exceptions: the first") << date("2028-10-14") << 1;
    QTest::newRow("two exceptions the other way") << date("2028-10-21") << 2;
    QTest::newRow("custom day nobody defines") << date("2028-06-09") << int(calendartest::Unknown);
}

void CalendarHelperTest::weekdayOnDate()
{
    QFETCH(QDate, day);
    Year2028 f;
    QTEST(int(CalendarHelper::getWeekdayOnDate(f.manager, day)), "kind");
}

void CalendarHelperTest::invalidDateThrows()
{
    Year2028 f;
    try {
        CalendarHelper::getWeekdayOnDate(f.manager, QDate());
        // Reached just when the call returns normally. The try block is there because the message
        // is compared as well as the type.
        QFAIL("no error");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Invalid date!"));
    }
}

void CalendarHelperTest::exceptionsOnDate()
{
    Year2028 f;
    const auto both = CalendarHelper::getCalendarExceptionsOnDate(f.manager, date("2028-10-14"));
    QCOMPARE(both.size(), 2);
    // The order counts, since the day's kind comes from the first exception.
    QCOMPARE(both.at(0), f.exceptions.at(4));
    QCOMPARE(both.at(1), f.exceptions.at(5));
    QVERIFY(CalendarHelper::getCalendarExceptionsOnDate(f.manager, date("2028-10-15")).isEmpty());
}

void CalendarHelperTest::dayOffTypesInDisplayOrder()
{
    Year2028 f;
    // The fixture holds no day-off types, so the list below consists of the four added ones.
    QVERIFY(CalendarHelper::getDayOffTypeOrdered(f.manager).isEmpty());
    // Added out of alphabetical order, so returning them as created would fail.
    for (const char* name : {"Sick leave", "Annual leave", "Training", "Home office"})
        f.make<db::DayOffType>()->setName(QString::fromLatin1(name));
    QStringList names;
    for (const auto& type : CalendarHelper::getDayOffTypeOrdered(f.manager))
        names << type->getName();
    QCOMPARE(names, QStringList({"Annual leave", "Home office", "Sick leave", "Training"}));
}

void CalendarHelperTest::workingDays_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("bits");
    // 31 is 1 + 2 + 4 + 8 + 16. The text starts with the lowest bit, so Monday is the leftmost
    // digit, the reverse of usual binary notation.
    QTest::newRow("Monday to Friday") << 31 << "11111000";
    // 159 is 31 + 128, which sets the eighth and last place.
    QTest::newRow("and the first custom day") << 159 << "11111001";
    // 256 would be a ninth place and is dropped; 64 remains as the seventh, Sunday.
    QTest::newRow("higher custom days are not listed") << 256 + 64 << "00000010";
}

void CalendarHelperTest::workingDays()
{
    QFETCH(int, setting);
    Year2028 f;
    f.settings->values[db::SettingsDataKey::WorkingDays] = setting;
    const QBitArray bits = CalendarHelper::decodeWorkingDaysMap(f.settings);
    QString text;
    for (int i = 0; i < bits.size(); ++i)
        text += bits.testBit(i) ? QLatin1Char('1') : QLatin1Char('0');
    QTEST(text, "bits");
}

void CalendarHelperTest::monthNames_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("name");
    // Months count from 1. Zero, 13 and negative numbers give this placeholder instead of an
    // error.
    QTest::newRow("0") << 0 << "<Not month>";
    QTest::newRow("1") << 1 << "January";
    QTest::newRow("5") << 5 << "May";
    QTest::newRow("12") << 12 << "December";
    QTest::newRow("13") << 13 << "<Not month>";
    QTest::newRow("-1") << -1 << "<Not month>";
}

void CalendarHelperTest::monthNames()
{
    QFETCH(int, month);
    QTEST(CalendarHelper::monthToString(month), "name");
}

void CalendarHelperTest::entryPriorities()
{
    // Maps are equal when they hold the same keys and values, so an additional entry type fails
    // here as well as a changed priority.
    const QMap<db::EntityType, int> expected{{db::EntityType::CalendarDayOffEntry, 3},
                                             {db::EntityType::CalendarShiftEntry, 2},
                                             {db::EntityType::CalendarRestDayEntry, 1}};
    QCOMPARE(CalendarHelper::calendarEntryPriorities, expected);
}

QTEST_MAIN(CalendarHelperTest)
#include "tst_CalendarHelper.moc"
