// Rest days by profile and calendar, a shift's day, its timelines, the
// shifts a day offers and department membership over a period.
#include "CalendarFixture.h"

#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/common/dto/RecurringHolidayTimeUnit.h"
#include "sarvik/db/AttendanceRequestStatus.h"
#include "sarvik/db/CalendarRestDayEntry.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/WorktimeShiftRequest.h"

#include <QTest>

using namespace sarvik;
using common::WorktimeHelper;
using Settings = db::WorktimeProfileWorkdaySettings;
using Type = db::EntityType;

namespace {

// Year first here, since the tests span several years and leap days.
QDate d(int year, int month, int day)
{
    return QDate(year, month, day);
}

QDateTime at(const QDate& date, int hour, int minute = 0)
{
    return QDateTime(date, QTime(hour, minute));
}

// Company days Monday to Friday; 24 December 2026 counts as a Sunday, every
// 25 December as the first custom day; 1 January has a holiday without a
// day type.
struct Year : CalendarFixture
{
    // Weekday masks in these tests count from Monday as 1, so 64 is Sunday and 32 Saturday. The
    // base fixture is complete before these members are initialised, which is why they can call
    // its functions.
    QList<std::shared_ptr<db::CalendarException>> exceptions = {exception(d(2026, 12, 24), 64)};
    QList<std::shared_ptr<db::RecurringHoliday>> holidays = {
        holiday(d(2026, 12, 25), int(common::RecurringHolidayTimeUnit::Year), 1, dayType(db::WeekdayType::CustomDay1)),
        holiday(d(2027, 1, 1), int(common::RecurringHolidayTimeUnit::Year), 1, nullptr)};
    // Created with the fixture and shared by the profiles and the calendar entries of one test
    // row.
    std::shared_ptr<db::User> person = user();

    // Creates one calendar entry per kind on the date and returns what the helper then finds
    // there. An empty list creates nothing. Entries are added and not removed, so a second call on
    // the same Year builds on the first.
    WorktimeHelper::EntryList entries(const QStringList& kinds, const QDate& date)
    {
        static const QMap<QString, Type> types = {{"rest", Type::CalendarRestDayEntry},
                                                  {"pending rest", Type::CalendarRestDayEntry},
                                                  {"work", Type::CalendarWorkDayEntry},
                                                  {"extra", Type::CalendarExtraWorkDayEntry},
                                                  {"dayoff", Type::CalendarDayOffEntry}};
        for (const QString& kind : kinds) {
            // The static cast holds because the types in the map are those of user calendar
            // entries.
            auto entry = std::static_pointer_cast<db::UserCalendarEntryAbstract>(manager->create(types.value(kind)));
            entry->setDate(date);
            // The link to the person's calendar is what lets the lookup at the end find the entry.
            entry->setUserCalendar(person->getCalendar());
            // A pending kind is an ordinary entry plus a request that has not been decided. The
            // prefix test lets "pending rest" share its type with "rest".
            if (kind.startsWith("pending")) {
                auto request = make<db::WorktimeShiftRequest>();
                request->setStatus(db::AttendanceRequestStatus::Pending);
                entry->setWorktimeShiftRequest(request);
            }
        }
        return common::UserCalendarHelper::getCalendarEntries(person, date, false);
    }
};

} // namespace

// Calendar logic is tested from the inside out: whether a day is a rest day, where a shift's day
// begins and ends, where a time falls within it, and then the shifts and departments built on
// these. Tests that need exceptions and holidays use Year; the others use the bare
// CalendarFixture.
class tst_WorktimeRestDays : public QObject
{
    Q_OBJECT

private slots:
    void restDay_data();
    void restDay();
    void periodWithoutDays();
    void shiftDay_data();
    void shiftDay();
    void dayOffset_data();
    void dayOffset();
    void timelinesAndShifts();
    void departmentsBetween_data();
    void departmentsBetween();
};

// The rows go from the weakest source to the strongest. Without entries the profile decides, using
// company days, its own days or a period; an entry on the day overrides that, unless it is
// pending, ignored or a day off.
void tst_WorktimeRestDays::restDay_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("ignoreWorkDays");
    QTest::addColumn<bool>("rest");
    const QStringList none;
    QTest::newRow("no profile, Wednesday") << "" << d(2026, 12, 23) << none << false << false;
    // Without a profile the company days still apply, so a Saturday is a rest day.
    QTest::newRow("no profile, Saturday") << "" << d(2026, 12, 26) << none << false << true;
    QTest::newRow("exception moves Thursday to Sunday") << "company" << d(2026, 12, 24) << none << false << true;
    // 25 December 2026 is a Friday, but the holiday turns it into the first custom day. That day
    // is not part of Monday to Friday, so it is a rest day.
    QTest::newRow("holiday's custom day") << "company" << d(2026, 12, 25) << none << false << true;
    QTest::newRow("holiday without a day type keeps Friday") << "company" << d(2027, 1, 1) << none << false << false;
    QTest::newRow("own days, Saturday works") << "own" << d(2026, 12, 26) << none << false << false;
    QTest::newRow("own days, Monday rests") << "own" << d(2026, 12, 28) << none << false << true;
    QTest::newRow("own days, leap day Tuesday") << "own" << d(2028, 2, 29) << none << false << false;
    // The period is two work days and one rest day, counted from 1 January 2026. The position is
    // the number of days since then modulo 3, where 2 means rest: 3 January is 2 days on and
    // rests, 4 January is 3 days on and starts over at 0.
    QTest::newRow("periodic, first day works") << "periodic" << d(2026, 1, 1) << none << false << false;
    QTest::newRow("periodic, third day rests") << "periodic" << d(2026, 1, 3) << none << false << true;
    QTest::newRow("periodic, fourth works again") << "periodic" << d(2026, 1, 4) << none << false << false;
    // 24 December is 357 days after the start, and 357 modulo 3 is 0, a work day. The exception
    // that makes it a Sunday for the company has no effect on a period.
    QTest::newRow("periodic ignores the exception") << "periodic" << d(2026, 12, 24) << none << false << false;
    // 365 days after the start, and 365 modulo 3 is 2. The count runs on over the new year;
    // restarting it on 1 January would give a work day.
    QTest::newRow("periodic, over the year end") << "periodic" << d(2027, 1, 1) << none << false << true;
    QTest::newRow("rest-day entry on a Wednesday")
        << "company" << d(2026, 12, 23) << QStringList{"rest"} << false << true;
    QTest::newRow("work-day entry on a Saturday")
        << "company" << d(2026, 12, 26) << QStringList{"work"} << false << false;
    // The extra work day falls on a Wednesday that is a company work day, so the rest day in the
    // result can come from the entry alone.
    QTest::newRow("extra work day is a rest day")
        << "company" << d(2026, 12, 23) << QStringList{"extra"} << false << true;
    // The Saturday is a rest day by the company days. The day off leaves that answer standing.
    QTest::newRow("day off decides nothing") << "company" << d(2026, 12, 26) << QStringList{"dayoff"} << false << true;
    QTest::newRow("pending rest day does not count")
        << "company" << d(2026, 12, 23) << QStringList{"pending rest"} << false << false;
    // The same entry as in the work-day row above, but its type is on the ignore list, so the
    // Saturday goes back to what the company days say.
    QTest::newRow("ignored work day does not count")
        << "company" << d(2026, 12, 26) << QStringList{"work"} << true << true;
}

void tst_WorktimeRestDays::restDay()
{
    QFETCH(QString, profile);
    QFETCH(QDate, date);
    QFETCH(QStringList, entries);
    QFETCH(bool, ignoreWorkDays);
    QFETCH(bool, rest);
    Year y;
    if (profile == "company") {
        y.profile(y.person, Settings::CompanyWorkdays);
    } else if (profile == "own") {
        // The mask is Tuesday to Saturday. It replaces the company days, which is why Saturday
        // works and Monday rests in the "own" rows.
        y.profile(y.person, Settings::ProfileWorkdays, d(2026, 6, 1))->setWorkdayMask(2 | 4 | 8 | 16 | 32);
    } else if (profile == "periodic") {
        // The start date anchors the period: moving it would shift the rest days of all "periodic"
        // rows.
        const auto periodic = y.profile(y.person, Settings::Periodic, d(2026, 1, 1), d(2027, 3, 1));
        periodic->setPeriodWorkdays(2);
        periodic->setPeriodRestdays(1);
    }
    // The entries have to exist before the question is asked, since isRestDay gets them as a list
    // and does not create them.
    const auto ofDay = y.entries(entries, date);
    const QList<Type> ignored = ignoreWorkDays ? QList<Type>{Type::CalendarWorkDayEntry} : QList<Type>{};

    QCOMPARE(WorktimeHelper::isRestDay(date, y.person, MondayToFriday, ofDay, y.exceptions, y.holidays, ignored), rest);
    // With no entries, the profile alone must give the same answer, this time through the overload
    // that takes the manager in place of the lists. The user calendar must then give no value at
    // all, which is different from answering that the day is worked.
    if (entries.isEmpty()) {
        QCOMPARE(WorktimeHelper::isRestDayByProfile(date, y.person, MondayToFriday, y.manager), rest);
        QVERIFY(!WorktimeHelper::isRestDayByUserCalendar(y.person, date).has_value());
    }
}

// A period without a positive number of rest days has no rest day. The pair 0 and 0 matters most,
// as its length of zero must not be used as a divisor; negative counts are treated like none.
void tst_WorktimeRestDays::periodWithoutDays()
{
    Year y;
    const auto profile = y.profile(y.person, Settings::Periodic);
    for (const auto& [work, rest] : {std::pair{0, 0}, std::pair{3, 0}, std::pair{-2, -1}}) {
        profile->setPeriodWorkdays(work);
        profile->setPeriodRestdays(rest);
        // Ten days in a row, across the leap day, cover more than one full round of the longest
        // period here. The company mask passed in is 0, so falling back to company days would show
        // up as a rest day.
        for (QDate date = d(2028, 2, 25); date <= d(2028, 3, 5); date = date.addDays(1))
            QVERIFY2(!WorktimeHelper::isRestDayByProfile(date, y.person, 0, {}, {}),
                     qPrintable(date.toString(Qt::ISODate)));
    }
    // Calendar exceptions do not count for a periodic profile but do count without a profile, in
    // line with the exception rows in restDay_data.
    QVERIFY(!WorktimeHelper::calendarExceptionCounts(profile));
    QVERIFY(WorktimeHelper::calendarExceptionCounts(nullptr));
}

// A shift's day lasts 24 hours from the closing time on the date to the closing time on the next.
// If the shift starts on the previous day, both ends move back by one day.
void tst_WorktimeRestDays::shiftDay_data()
{
    QTest::addColumn<QTime>("closing");
    QTest::addColumn<bool>("previousDay");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::newRow("midnight, year end") << QTime(0, 0) << false << d(2026, 12, 31) << at(d(2026, 12, 31), 0)
                                        << at(d(2027, 1, 1), 0);
    QTest::newRow("closing at six, into the leap day")
        << QTime(6, 0) << false << d(2028, 2, 28) << at(d(2028, 2, 28), 6) << at(d(2028, 2, 29), 6);
    // Closing at 22:00 on 1 January would give 1 to 2 January; the flag moves it to 31 December
    // 22:00 until 1 January 22:00.
    QTest::newRow("starts the evening before")
        << QTime(22, 0) << true << d(2027, 1, 1) << at(d(2026, 12, 31), 22) << at(d(2027, 1, 1), 22);
    // An invalid date gives null date-times for both ends.
    QTest::newRow("invalid date") << QTime(0, 0) << false << QDate() << QDateTime() << QDateTime();
}

void tst_WorktimeRestDays::shiftDay()
{
    QFETCH(QTime, closing);
    QFETCH(bool, previousDay);
    QFETCH(QDate, date);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    CalendarFixture f;
    // The timeline from 8:00 to 15:59 appears in none of the expected values: start and end of the
    // shift's day depend on the closing time and the flag.
    const auto shift = f.shift(nullptr, 127, QTime(8, 0), QTime(15, 59), closing);
    shift->setStartsOnPreviousDay(previousDay);
    QCOMPARE(WorktimeHelper::getShiftStart(shift, date), start);
    QCOMPARE(WorktimeHelper::getShiftEnd(shift, date), end);
    QVERIFY(WorktimeHelper::getShiftStart(nullptr, date).isNull());
}

// A time before closing belongs to the next calendar day, a time at or after closing to the day
// itself, and the flag then takes one day off. So 21:00 with closing at 22:00 moves one day
// forward and one back and stays on 1 January, while 23:00 just moves back to 31 December.
void tst_WorktimeRestDays::dayOffset_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QTime>("closing");
    QTest::addColumn<bool>("previousDay");
    QTest::addColumn<QDateTime>("placed");
    QTest::newRow("before closing is the next day")
        << QTime(3, 0) << d(2028, 2, 28) << QTime(6, 0) << false << at(d(2028, 2, 29), 3);
    QTest::newRow("after closing is the day itself")
        << QTime(7, 0) << d(2028, 2, 28) << QTime(6, 0) << false << at(d(2028, 2, 28), 7);
    // The boundary itself counts as the start of the shift's day, matching getShiftStart, which
    // also begins exactly at closing.
    QTest::newRow("at closing is the day itself")
        << QTime(6, 0) << d(2028, 2, 28) << QTime(6, 0) << false << at(d(2028, 2, 28), 6);
    QTest::newRow("evening of the day before")
        << QTime(23, 0) << d(2027, 1, 1) << QTime(22, 0) << true << at(d(2026, 12, 31), 23);
    QTest::newRow("day time of a shift begun the day before")
        << QTime(21, 0) << d(2027, 1, 1) << QTime(22, 0) << true << at(d(2027, 1, 1), 21);
    QTest::newRow("invalid time") << QTime() << d(2027, 1, 1) << QTime(0, 0) << false << QDateTime();
}

void tst_WorktimeRestDays::dayOffset()
{
    QFETCH(QTime, time);
    QFETCH(QDate, day);
    QFETCH(QTime, closing);
    QFETCH(bool, previousDay);
    QFETCH(QDateTime, placed);
    // The day is passed as its midnight, and the result is that midnight moved by whole days plus
    // the time. An invalid time gives a null result.
    QCOMPARE(WorktimeHelper::applyDayOffset(time, QDateTime(day, QTime(0, 0)), closing, previousDay), placed);
}

void tst_WorktimeRestDays::timelinesAndShifts()
{
    Year y;
    const auto profile = y.profile(y.person, Settings::CompanyWorkdays, d(2026, 1, 1));
    // The closing time of noon keeps the night in one piece: 22:00 is after it and stays on the
    // day, 5:59 is before it and falls on the next.
    const auto night = y.shift(profile, MondayToFriday, QTime(22, 0), QTime(5, 59), QTime(12, 0), 2);
    const auto weekend = y.shift(profile, 32 | 64, QTime(8, 0), QTime(15, 59), QTime(0, 0), 1);
    // Added last but with the lowest final argument. The lists expected below follow that argument
    // in ascending order, not the order of creation.
    const auto always = y.shift(profile, 127, QTime(9, 0), QTime(9, 59), QTime(0, 0), 0);

    const QDate wednesday = d(2026, 12, 30);
    const auto timeline = WorktimeHelper::getWorktimeline(night, 0, wednesday, y.exceptions, y.holidays);
    QVERIFY(timeline);
    QCOMPARE(WorktimeHelper::getTimelineStart(timeline, wednesday, night), at(wednesday, 22));
    // The last minute of a timeline is included, so 5:59 gives an end of 6:00, on the following
    // day.
    QCOMPARE(WorktimeHelper::getTimelineEnd(timeline, wednesday, night), at(wednesday.addDays(1), 6));
    // The night shift has a single timeline, so index 1 is past the end and gives null.
    QVERIFY(!WorktimeHelper::getWorktimeline(night, 1, wednesday, y.exceptions, y.holidays));
    // Thursday 24 December counts as a Sunday.
    QVERIFY(!WorktimeHelper::getWorktimeline(night, 0, d(2026, 12, 24), y.exceptions, y.holidays));
    // The other side of the same exception: counting as a Sunday, the Thursday brings in the
    // weekend shift just as it drops the night shift.
    QVERIFY(WorktimeHelper::getWorktimeline(weekend, 0, d(2026, 12, 24), y.exceptions, y.holidays));

    using Shifts = WorktimeHelper::ShiftList;
    // On the Wednesday the weekend shift is missing because its mask is Saturday and Sunday. The
    // extra parentheses keep the commas of the braced list from splitting the macro's arguments.
    QCOMPARE(WorktimeHelper::getAvailableWorktimeShiftsOnDate(y.person, wednesday, y.exceptions, y.holidays),
             (Shifts{always, night}));
    QCOMPARE(WorktimeHelper::getAvailableWorktimeShiftsOnDate(y.person, d(2026, 12, 24), y.exceptions, y.holidays),
             (Shifts{always, weekend}));
    // The day before the profile's assignment starts offers no shifts, not even the one valid on
    // all weekdays.
    QVERIFY(WorktimeHelper::getAvailableWorktimeShiftsOnDate(y.person, d(2025, 12, 31), {}, {}).isEmpty());

    QVERIFY(!WorktimeHelper::canAssignWorkday(nullptr, {}));
    // A rest-day entry does not stand in the way of a new work day, but an existing work-day entry
    // does. The order matters: entries adds to the calendar, so asking with "work" first would
    // leave that entry in place for the "rest" question.
    QVERIFY(WorktimeHelper::canAssignWorkday(profile, y.entries({"rest"}, wednesday)));
    QVERIFY(!WorktimeHelper::canAssignWorkday(profile, y.entries({"work"}, wednesday)));
}

// Membership excludes its last day, while the interval asked about includes its last day if the
// flag says so. On 1 March that flag alone decides whether support is among the results.
void tst_WorktimeRestDays::departmentsBetween_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<bool>("lastIncluded");
    QTest::addColumn<QStringList>("departments");
    // Sales until 1 March 2028 (excluded), support from then on.
    QTest::newRow("February only") << d(2028, 2, 1) << d(2028, 2, 29) << true << QStringList{"sales"};
    QTest::newRow("up to the move day") << d(2028, 2, 15) << d(2028, 3, 1) << true << QStringList{"sales", "support"};
    QTest::newRow("up to, not including, the move day")
        << d(2028, 2, 15) << d(2028, 3, 1) << false << QStringList{"sales"};
    QTest::newRow("after the move") << d(2028, 3, 1) << d(2030, 1, 1) << true << QStringList{"support"};
    // Null dates leave the interval open on both sides, so past and later memberships are both
    // found.
    QTest::newRow("open interval") << QDate() << QDate() << true << QStringList{"sales", "support"};
}

void tst_WorktimeRestDays::departmentsBetween()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(bool, lastIncluded);
    QFETCH(QStringList, departments);
    CalendarFixture f;
    const auto person = f.user();
    QMap<QString, std::shared_ptr<db::Department>> byName;
    // A null start means the membership has held since ever, and a null end that it goes on. Both
    // departments get the same person, so the two periods form one history.
    for (const auto& [name, from, to] :
         {std::tuple{"sales", QDate(), d(2028, 3, 1)}, std::tuple{"support", d(2028, 3, 1), QDate()}}) {
        auto department = f.make<db::Department>();
        department->setName(name);
        auto relation = std::make_shared<db::DepartmentUserRelation>();
        relation->setValidFrom(from);
        relation->setValidTo(to);
        department->addUser(person, relation);
        byName.insert(name, department);
    }
    QStringList found;
    for (const auto& pair : WorktimeHelper::getAllDepartmentsOfUserBetween(person, first, last, lastIncluded))
        found << pair.first->getName();
    // The order of the departments found is not part of the check; sorting makes it match the
    // alphabetical lists in the rows.
    found.sort();
    QCOMPARE(found, departments);
    // The same question from the other side: a department must list the person exactly when the
    // person's departments include it.
    for (const auto& name : byName.keys()) {
        const auto users = WorktimeHelper::getUsersInDepartmentBetween(byName.value(name), first, last, lastIncluded);
        QCOMPARE(users.contains(person), departments.contains(name));
        // The person is the sole user added, so more than one result would mean a duplicate.
        QVERIFY(users.size() <= 1);
    }
}

// Unlike the appless variant, this main creates a QCoreApplication before the tests run, though no
// graphical one.
QTEST_GUILESS_MAIN(tst_WorktimeRestDays)
#include "tst_WorktimeRestDays.moc"
