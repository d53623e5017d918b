// Recurring holidays, the weekday a date counts as, minute conversions and
// the next run of a schedule.
#include "CalendarFixture.h"

#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/common/dto/RecurringHolidayTimeUnit.h"
#include "sarvik/db/ScheduledTaskUnit.h"

#include <QTest>

using namespace sarvik;
using common::DateTimeHelper;
using HUnit = common::RecurringHolidayTimeUnit;
using TUnit = db::ScheduledTaskUnit;

namespace {

QDate d(int year, int month, int day)
{
    return QDate(year, month, day);
}

QDateTime at(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

} // namespace

class tst_CalendarDays : public QObject
{
    Q_OBJECT

private slots:
    void recurringHoliday_data();
    void recurringHoliday();
    void effectiveWeekday_data();
    void effectiveWeekday();
    void dateMask();
    void minutesToTime_data();
    void minutesToTime();
    void timeToMinutes();
    void nextScheduled_data();
    void nextScheduled();
};

void tst_CalendarDays::recurringHoliday_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("matches");
    const int year = int(HUnit::Year), month = int(HUnit::Month), week = int(HUnit::Week), day = int(HUnit::Day);
    QTest::newRow("yearly on its day") << d(2026, 5, 1) << year << 1 << d(2027, 5, 1) << true;
    QTest::newRow("yearly, not the day before") << d(2026, 5, 1) << year << 1 << d(2027, 4, 30) << false;
    QTest::newRow("before its first date") << d(2026, 5, 1) << year << 1 << d(2025, 5, 1) << false;
    QTest::newRow("every second year, odd year") << d(2026, 5, 1) << year << 2 << d(2027, 5, 1) << false;
    QTest::newRow("every second year, even year") << d(2026, 5, 1) << year << 2 << d(2028, 5, 1) << true;
    QTest::newRow("leap day not on 28 February") << d(2028, 2, 29) << year << 1 << d(2029, 2, 28) << false;
    QTest::newRow("leap day not on 1 March") << d(2028, 2, 29) << year << 1 << d(2029, 3, 1) << false;
    QTest::newRow("leap day in the next leap year") << d(2028, 2, 29) << year << 1 << d(2032, 2, 29) << true;
    QTest::newRow("monthly 31st skips April") << d(2026, 1, 31) << month << 1 << d(2026, 4, 30) << false;
    QTest::newRow("monthly 31st in March") << d(2026, 1, 31) << month << 1 << d(2026, 3, 31) << true;
    QTest::newRow("every third month") << d(2026, 1, 15) << month << 3 << d(2026, 4, 15) << true;
    QTest::newRow("every third month, not the second") << d(2026, 1, 15) << month << 3 << d(2026, 3, 15) << false;
    QTest::newRow("two-monthly across the year end") << d(2026, 11, 30) << month << 2 << d(2027, 1, 30) << true;
    QTest::newRow("weekly") << d(2026, 1, 5) << week << 1 << d(2026, 1, 12) << true;
    QTest::newRow("weekly, other weekday") << d(2026, 1, 5) << week << 1 << d(2026, 1, 13) << false;
    QTest::newRow("fortnightly, odd week") << d(2026, 1, 5) << week << 2 << d(2026, 1, 12) << false;
    QTest::newRow("fortnightly across the year end") << d(2026, 12, 21) << week << 2 << d(2027, 1, 4) << true;
    QTest::newRow("every third day") << d(2026, 1, 5) << day << 3 << d(2026, 1, 8) << true;
    QTest::newRow("every third day, not the second") << d(2026, 1, 5) << day << 3 << d(2026, 1, 7) << false;
    QTest::newRow("frequency 0 counts as 1") << d(2026, 1, 5) << day << 0 << d(2026, 1, 6) << true;
    QTest::newRow("unknown unit") << d(2026, 1, 5) << 7 << 1 << d(2026, 1, 5) << false;
    QTest::newRow("invalid date") << d(2026, 1, 5) << day << 1 << QDate() << false;
    QTest::newRow("holiday without a first date") << QDate() << day << 1 << d(2026, 1, 5) << false;
}

void tst_CalendarDays::recurringHoliday()
{
    QFETCH(QDate, first);
    QFETCH(int, unit);
    QFETCH(int, frequency);
    QFETCH(QDate, date);
    QFETCH(bool, matches);
    CalendarFixture f;
    const auto holiday = f.holiday(first, unit, frequency, nullptr);
    QCOMPARE(DateTimeHelper::matchRecurringHoliday(date, holiday), matches);
    const auto found = DateTimeHelper::matchRecurringHolidays(date, {nullptr, holiday});
    QCOMPARE(found == holiday, matches);
}

void tst_CalendarDays::effectiveWeekday_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("weekday");
    QTest::newRow("plain Monday") << d(2026, 12, 28) << 1;
    QTest::newRow("leap day moved to Sunday") << d(2028, 2, 29) << 64;
    QTest::newRow("first of several exceptions, over a holiday") << d(2026, 12, 24) << 128;
    QTest::newRow("holiday's day type") << d(2027, 12, 25) << 256;
    QTest::newRow("holiday without a day type keeps the weekday") << d(2027, 1, 1) << 16;
    QTest::newRow("invalid date") << QDate() << 0;
}

void tst_CalendarDays::effectiveWeekday()
{
    QFETCH(QDate, date);
    QFETCH(int, weekday);
    CalendarFixture f;
    const QList<std::shared_ptr<db::CalendarException>> exceptions = {
        f.exception(d(2028, 2, 29), 64), f.exception(d(2026, 12, 24), 128), f.exception(d(2026, 12, 24), 1)};
    const QList<std::shared_ptr<db::RecurringHoliday>> holidays = {
        f.holiday(d(2026, 12, 24), int(HUnit::Year), 1, f.dayType(db::WeekdayType::CustomDay3)),
        f.holiday(d(2026, 12, 25), int(HUnit::Year), 1, f.dayType(db::WeekdayType::CustomDay2)),
        f.holiday(d(2026, 1, 1), int(HUnit::Year), 1, nullptr)};
    QCOMPARE(DateTimeHelper::effectiveWeekday(date, exceptions, holidays), weekday);
}

void tst_CalendarDays::dateMask()
{
    CalendarFixture f;
    f.exception(d(2026, 12, 24), 128);
    const QDate christmasEve = d(2026, 12, 24); // a Thursday
    QVERIFY(DateTimeHelper::dateMatchesDateMask(nullptr, christmasEve, 8));
    QVERIFY(!DateTimeHelper::dateMatchesDateMask(f.manager, christmasEve, 8));
    QVERIFY(DateTimeHelper::dateMatchesDateMask(f.manager, christmasEve, 128));
    QVERIFY(DateTimeHelper::dateMatchesDateMask(f.manager, d(2026, 12, 23), MondayToFriday));
    QVERIFY(!DateTimeHelper::dateMatchesDateMask(f.manager, QDate(), 127));
}

void tst_CalendarDays::minutesToTime_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QTime>("time");
    QTest::newRow("start of the day") << 0 << QTime(0, 0);
    QTest::newRow("last minute") << 1439 << QTime(23, 59);
    QTest::newRow("a whole day") << 1440 << common::WorktimeHelper::MIDNIGHT;
    QTest::newRow("more than a day") << 3000 << common::WorktimeHelper::MIDNIGHT;
    QTest::newRow("negative") << -1 << QTime();
}

void tst_CalendarDays::minutesToTime()
{
    QFETCH(int, minutes);
    QFETCH(QTime, time);
    QCOMPARE(DateTimeHelper::minutesToTime(minutes), time);
    QCOMPARE(common::WorktimeHelper::minutesToTime(minutes), time);
}

void tst_CalendarDays::timeToMinutes()
{
    QCOMPARE(DateTimeHelper::timeToMinutes(QTime(8, 30, 29)), 510);
    QCOMPARE(DateTimeHelper::timeToMinutes(QTime(8, 30, 30)), 511);
    QCOMPARE(DateTimeHelper::timeToMinutes(QTime()), 0);
    QCOMPARE(DateTimeHelper::secsToMin(119), 1);
    QCOMPARE(DateTimeHelper::secsToMin(-119), -1);
}

void tst_CalendarDays::nextScheduled_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("base");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("lastDay");
    QTest::addColumn<int>("weekdays");
    QTest::addColumn<QDateTime>("next");
    const int days = int(TUnit::Days), hours = int(TUnit::Hours), weeks = int(TUnit::Weeks);
    const int months = int(TUnit::Months), selected = int(TUnit::SelectedDays);
    QTest::newRow("base still ahead") << at(2026, 1, 1, 10) << at(2026, 2, 1, 8) << 1 << days << false << 0
                                      << at(2026, 2, 1, 8);
    QTest::newRow("daily, tomorrow") << at(2026, 3, 10, 9) << at(2026, 1, 1, 8) << 1 << days << false << 0
                                     << at(2026, 3, 11, 8);
    QTest::newRow("daily, later today") << at(2026, 3, 10, 7) << at(2026, 1, 1, 8) << 1 << days << false << 0
                                        << at(2026, 3, 10, 8);
    QTest::newRow("a run at now is not after it")
        << at(2026, 1, 1, 6) << at(2026, 1, 1, 0) << 2 << hours << false << 0 << at(2026, 1, 1, 8);
    QTest::newRow("weekly across the year end")
        << at(2026, 12, 31, 0) << at(2026, 12, 28, 9) << 1 << weeks << false << 0 << at(2027, 1, 4, 9);
    QTest::newRow("monthly from the 31st, short month")
        << at(2026, 2, 1, 0) << at(2026, 1, 31, 12) << 1 << months << false << 0 << at(2026, 2, 28, 12);
    QTest::newRow("monthly from the 31st, long month again")
        << at(2026, 3, 1, 0) << at(2026, 1, 31, 12) << 1 << months << false << 0 << at(2026, 3, 31, 12);
    QTest::newRow("last day of a leap February")
        << at(2028, 2, 1, 0) << at(2028, 1, 10, 6) << 1 << months << true << 0 << at(2028, 2, 29, 6);
    QTest::newRow("selected days, next Monday")
        << at(2026, 1, 1, 8) << at(2026, 1, 1, 7) << 1 << selected << false << (1 | 4) << at(2026, 1, 5, 7);
    QTest::newRow("selected days, none selected")
        << at(2026, 1, 1, 8) << at(2026, 1, 1, 7) << 1 << selected << false << 0 << QDateTime();
    QTest::newRow("frequency 0") << at(2026, 1, 1, 8) << at(2026, 1, 1, 7) << 0 << days << false << 0 << QDateTime();
    QTest::newRow("disabled") << at(2026, 1, 1, 8) << at(2026, 1, 1, 7) << 1 << int(TUnit::Disabled) << false << 0
                              << QDateTime();
    QTest::newRow("no base") << at(2026, 1, 1, 8) << QDateTime() << 1 << days << false << 0 << QDateTime();
}

void tst_CalendarDays::nextScheduled()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, base);
    QFETCH(int, frequency);
    QFETCH(int, unit);
    QFETCH(bool, lastDay);
    QFETCH(int, weekdays);
    QFETCH(QDateTime, next);
    QCOMPARE(DateTimeHelper::getNextScheduledDateTime(now, base, frequency, unit, lastDay, weekdays, nullptr), next);
}

QTEST_GUILESS_MAIN(tst_CalendarDays)
#include "tst_CalendarDays.moc"
