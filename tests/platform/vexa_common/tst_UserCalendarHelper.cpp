// The entries of a user-day: which are listed and which are in force, what
// a new entry replaces, resets, priorities and request states.
#include "CalendarFixture.h"

#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/db/AttendanceRequestStatus.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarDelegacyEntry.h"
#include "sarvik/db/CalendarExtraWorkDayEntry.h"
#include "sarvik/db/CalendarRestDayEntry.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/CalendarWorkDayEntry.h"
#include "sarvik/db/DayOffDeletionRequest.h"
#include "sarvik/db/DayOffRequest.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/OvertimeScheduleDeletionRequest.h"
#include "sarvik/db/OvertimeScheduleRequest.h"
#include "sarvik/db/WorktimeShiftDeletionRequest.h"
#include "sarvik/db/WorktimeShiftRequest.h"

#include <QTest>

#include <algorithm>

using namespace sarvik;
using common::UserCalendarHelper;
using Status = db::AttendanceRequestStatus;
using Type = db::EntityType;

namespace {

// A leap day, so the day after it, used by several tests, falls in the next month: 1 March 2028.
const QDate Day(2028, 2, 29);

// Read in both directions: entry() goes from name to type and kindsOnDay() from type to name. Each
// type may therefore appear only once, or key() could give the wrong name.
const QMap<QString, Type> kinds = {
    {"dayoff", Type::CalendarDayOffEntry},      {"shift", Type::CalendarShiftEntry},
    {"extra", Type::CalendarExtraWorkDayEntry}, {"rest", Type::CalendarRestDayEntry},
    {"work", Type::CalendarWorkDayEntry},       {"delegacy", Type::CalendarDelegacyEntry},
};

// Each test function builds its own, so entries made by one test or data row do not show up in
// another.
struct Calendar : CalendarFixture
{
    // The owner of the entries made by entry(). It needs a calendar from the start, unlike the
    // users that the tests create with user(false).
    std::shared_ptr<db::User> person = user();
    std::shared_ptr<db::WorktimeShift> early = shift(nullptr, 127, QTime(6, 0), QTime(13, 59));
    std::shared_ptr<db::DayOffType> vacation = make<db::DayOffType>();

    // An entry of the kind, labelled, on the day.
    UserCalendarHelper::EntryPtr entry(const QString& kind, const QString& label = QString(), const QDate& on = Day)
    {
        // The cast is unchecked, so kind must be a name from the table above. For any other,
        // value() gives a default type and the cast could be wrong.
        auto entry = std::static_pointer_cast<db::UserCalendarEntryAbstract>(manager->create(kinds.value(kind)));
        entry->setDate(on);
        // The label is what labels() reads back, so entries of one kind can be told apart. Without
        // a label the kind's name serves, as in the expected "dayoff" and "rest".
        entry->setUserData(label.isEmpty() ? kind : label);
        // Ties the entry to the person's calendar, through which the lookups by user and by
        // calendar find it.
        entry->setUserCalendar(person->getCalendar());
        return entry;
    }

    // Gives the entry a request in the given state. An entry on which this is not called has no
    // request, and the tests expect such an entry to be in force.
    void request(const UserCalendarHelper::EntryPtr& entry, Status status)
    {
        // Day offs have a request type of their own. The cast gives null for every other kind,
        // which then takes a shift request through the common base class.
        if (auto dayOff = std::dynamic_pointer_cast<db::CalendarDayOffEntry>(entry)) {
            auto request = make<db::DayOffRequest>();
            request->setStatus(status);
            dayOff->setDayOffRequest(request);
            return;
        }
        auto request = make<db::WorktimeShiftRequest>();
        request->setStatus(status);
        entry->setWorktimeShiftRequest(request);
    }

    // The kinds of the day's entries, sorted.
    QStringList kindsOnDay(const QDate& on = Day) const
    {
        // Passes false for the active-only argument, so entries whose request is pending are
        // included.
        QStringList found;
        for (const auto& entry : UserCalendarHelper::getCalendarEntries(person, on, false))
            found << kinds.key(entry->getType());
        // The expected lists have to be in alphabetical order too. Repeated kinds stay in the
        // list, so two shifts give "shift" twice and the count is checked as well.
        std::sort(found.begin(), found.end());
        return found;
    }
};

// Keeps the order of the entries, so a comparison with a fixed list also checks the order in which
// the helper returns them.
QStringList labels(const UserCalendarHelper::EntryList& entries)
{
    QStringList out;
    for (const auto& entry : entries)
        out << entry->getUserData();
    return out;
}

} // namespace

class tst_UserCalendarHelper : public QObject
{
    Q_OBJECT

private slots:
    void entriesOnDate_data();
    void entriesOnDate();
    void createReplaces_data();
    void createReplaces();
    void createKeepsAndRefuses();
    void priorityEntries();
    void activeEntryOfDay();
    void pendingDeletion();
    void overtimeScheduleStates_data();
    void overtimeScheduleStates();
};

// The rows query the same set of entries, which the test function builds. An empty kind asks for
// all types.
void tst_UserCalendarHelper::entriesOnDate_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("activeOnly");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("found");
    // Five shifts lie on the day. The declined and the withdrawn one are left out, and the others
    // are expected in the order of their creation.
    QTest::newRow("shifts but the declined") << "shift" << false << Day << QStringList{"plain", "pending", "accepted"};
    // Of the three listed shifts, the pending one drops out. What remains has either no request or
    // an accepted one.
    QTest::newRow("shifts in force") << "shift" << true << Day << QStringList{"plain", "accepted"};
    QTest::newRow("pending day off is listed") << "dayoff" << false << Day << QStringList{"dayoff"};
    QTest::newRow("pending day off is not in force") << "dayoff" << true << Day << QStringList{};
    // The rest day without a request counts as in force, while the pending day off does not. The
    // removed rest day must not turn up either.
    QTest::newRow("every type in force") << "" << true << Day << QStringList{"plain", "accepted", "rest"};
    QTest::newRow("the day after") << "" << false << Day.addDays(1) << QStringList{"tomorrow"};
    // No entry has an invalid date, and asking for one has to give an empty list.
    QTest::newRow("invalid date") << "" << false << QDate() << QStringList{};
}

void tst_UserCalendarHelper::entriesOnDate()
{
    QFETCH(QString, kind);
    QFETCH(bool, activeOnly);
    QFETCH(QDate, date);
    QFETCH(QStringList, found);
    Calendar c;
    c.entry("shift", "plain");
    c.request(c.entry("shift", "pending"), Status::Pending);
    c.request(c.entry("shift", "accepted"), Status::Accepted);
    c.request(c.entry("shift", "declined"), Status::Declined);
    c.request(c.entry("shift", "withdrawn"), Status::Withdrawn);
    c.request(c.entry("dayoff"), Status::Pending);
    c.entry("rest");
    // Removed right after it was made, so it is on the same day and in the same calendar as the
    // others but must not be found by any row.
    c.entry("rest", "removed")->remove();
    c.entry("shift", "tomorrow", Day.addDays(1));

    // The abstract base type stands for every kind of entry in the lookup.
    const Type type = kind.isEmpty() ? Type::UserCalendarEntryAbstract : kinds.value(kind);
    // The overloads for a user and for a calendar have to give the same entries in the same order.
    QCOMPARE(labels(UserCalendarHelper::getCalendarEntries(c.person, date, type, activeOnly)), found);
    QCOMPARE(labels(UserCalendarHelper::getCalendarEntries(c.person->getCalendar(), date, type, activeOnly)), found);
    // A user without a calendar has no entries, whatever the date and the type asked for.
    QVERIFY(UserCalendarHelper::getCalendarEntries(c.user(false), date, type, activeOnly).isEmpty());
}

// Each row gives the kinds on the day before the operation, the operation and the kinds left
// afterwards. The last list is sorted by name, while the order of the first only sets the order of
// creation.
void tst_UserCalendarHelper::createReplaces_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("after");
    // One day off is left and not two, so the new entry has taken the place of the old one while
    // the shift stayed.
    QTest::newRow("day off replaces a day off, keeps the shift")
        << QStringList{"dayoff", "shift"} << "dayoff" << QStringList{"dayoff", "shift"};
    QTest::newRow("shift replaces shift and extra, keeps the day off")
        << QStringList{"shift", "extra", "dayoff"} << "shift" << QStringList{"dayoff", "shift"};
    QTest::newRow("extra replaces shift and work day, keeps the rest day")
        << QStringList{"shift", "work", "rest"} << "extra" << QStringList{"extra", "rest"};
    QTest::newRow("rest day replaces rest, work and shift, keeps the extra")
        << QStringList{"rest", "work", "shift", "extra"} << "rest" << QStringList{"extra", "rest"};
    QTest::newRow("work day replaces rest and extra, keeps the shift")
        << QStringList{"rest", "extra", "shift"} << "work" << QStringList{"shift", "work"};
    QTest::newRow("reset keeps the delegacy")
        << QStringList{"dayoff", "shift", "delegacy"} << "reset" << QStringList{"delegacy"};
    // Both shifts have to go, not just the first one found.
    QTest::newRow("reset of shifts only")
        << QStringList{"dayoff", "shift", "shift"} << "reset shift" << QStringList{"dayoff"};
}

void tst_UserCalendarHelper::createReplaces()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, operation);
    QFETCH(QStringList, after);
    Calendar c;
    for (const QString& kind : existing)
        c.entry(kind);
    // A neighbour that no operation may touch. It is checked at the end, to show that replacing
    // and resetting stay within the one day.
    c.entry("shift", "tomorrow", Day.addDays(1));
    const auto service = c.manager;
    const int shiftId = c.early->getId();

    // Stays null for the resets, which create nothing. The create calls get an empty list as last
    // argument, so no existing entry is exempt from being replaced.
    UserCalendarHelper::EntryPtr made;
    if (operation == "dayoff")
        made = UserCalendarHelper::createDayOffEntry(c.person, Day, c.vacation->getId(), service, 480, {});
    else if (operation == "shift")
        made = UserCalendarHelper::createShiftEntry(c.person, Day, shiftId, service, {});
    else if (operation == "extra")
        made = UserCalendarHelper::createExtraShiftEntry(c.person, Day, shiftId, service, {});
    else if (operation == "rest")
        made = UserCalendarHelper::createRestDayEntry(c.person, Day, service, {});
    else if (operation == "work")
        made = UserCalendarHelper::createWorkDayEntry(c.person, Day, service, {});
    else if (operation == "reset")
        UserCalendarHelper::resetCalendarEntries(c.person, Day, {});
    else
        UserCalendarHelper::resetCalendarEntriesOfType(c.person, Day, Type::CalendarShiftEntry, {});

    // A created entry must carry the right date and calendar itself. Comparing the kinds alone
    // would not show a refusal where the list is the same before and after, as with the day off in
    // the first row.
    if (!operation.startsWith("reset")) {
        QVERIFY(made);
        QCOMPARE(made->getDate(), Day);
        QCOMPARE(made->getUserCalendar(), c.person->getCalendar());
    }
    QCOMPARE(c.kindsOnDay(), after);
    QCOMPARE(c.kindsOnDay(Day.addDays(1)), QStringList{"shift"});
}

void tst_UserCalendarHelper::createKeepsAndRefuses()
{
    Calendar c;
    const auto kept = c.entry("shift", "kept");
    // The last argument names entries to spare. Without it the new shift would replace the
    // existing one, as in createReplaces, but here both remain.
    const auto shift = UserCalendarHelper::createShiftEntry(c.person, Day, c.early->getId(), c.manager, {kept});
    QVERIFY(shift);
    QCOMPARE(shift->getWorktimeShift(), c.early);
    QCOMPARE(c.kindsOnDay(), (QStringList{"shift", "shift"}));

    // Unknown shift or day-off type: nothing made, nothing removed.
    QVERIFY(!UserCalendarHelper::createShiftEntry(c.person, Day, 999999, c.manager, {}));
    // The count after these two calls is still two shifts. The type is thus looked up before
    // anything is replaced, and a bad id costs the user nothing.
    QVERIFY(!UserCalendarHelper::createDayOffEntry(c.person, Day, 999999, c.manager, 60, {}));
    QCOMPARE(c.kindsOnDay(), (QStringList{"shift", "shift"}));

    // A user without a calendar gets one with the entry.
    const auto newcomer = c.user(false);
    // The accounted time of -1 is expected back unchanged from the entry.
    const auto dayOff = UserCalendarHelper::createDayOffEntry(newcomer, Day, c.vacation->getId(), c.manager, -1, {});
    QVERIFY(dayOff);
    QVERIFY(newcomer->getCalendar());
    QCOMPARE(dayOff->getAccountedTime(), -1);
    QCOMPARE(dayOff->getDayOffType(), c.vacation);
    // The third argument asks for entries in force. The new day off has no request, so it counts
    // at once.
    QCOMPARE(UserCalendarHelper::getCalendarEntries(newcomer, Day, true).size(), 1);
}

// Picks one entry from a mixed list, and checks the state tests that tell entries in force from
// pending ones.
void tst_UserCalendarHelper::priorityEntries()
{
    Calendar c;
    const auto pending = c.entry("shift", "pending");
    c.request(pending, Status::Pending);
    const auto active = c.entry("shift", "active");
    const auto rest = c.entry("rest");
    // The pending shift comes earlier in the list, so the choice of the active one depends on its
    // state and not on its position.
    QCOMPARE(UserCalendarHelper::getPriorityShiftEntry({rest, pending, active}), active);
    // With no shift in force, the pending one is given rather than nothing. The rest day is passed
    // over although it is in force, since it is not a shift.
    QCOMPARE(UserCalendarHelper::getPriorityShiftEntry({rest, pending}), pending);
    QVERIFY(!UserCalendarHelper::getPriorityShiftEntry({rest}));
    QVERIFY(!UserCalendarHelper::getPriorityDelegacyEntry({pending, active}));
    const auto delegacy = c.entry("delegacy");
    QCOMPARE(UserCalendarHelper::getPriorityDelegacyEntry({active, delegacy}), delegacy);

    QVERIFY(UserCalendarHelper::isEntryPending(pending));
    QVERIFY(!UserCalendarHelper::isEntryActive(pending));
    QVERIFY(UserCalendarHelper::isEntryActive(active));
    QVERIFY(!UserCalendarHelper::isEntryPending(active));
    // Null is a permitted argument and counts as not active.
    QVERIFY(!UserCalendarHelper::isEntryActive(nullptr));
}

void tst_UserCalendarHelper::activeEntryOfDay()
{
    Calendar c;
    // A request that is still open keeps the shift from being the entry of the day, so the first
    // lookup finds nothing.
    c.request(c.entry("shift"), Status::Pending);
    QVERIFY(!UserCalendarHelper::getActiveCalendarEntry(c.person, Day));
    c.entry("shift", "active shift");
    QCOMPARE(UserCalendarHelper::getActiveCalendarEntry(c.person, Day)->getUserData(), QString("active shift"));
    // The active shift is still there, yet the day off is now expected as the entry of the day.
    c.entry("dayoff");
    QCOMPARE(int(UserCalendarHelper::getActiveCalendarEntry(c.person, Day)->getType()), int(Type::CalendarDayOffEntry));
    // A missing user gives no entry, so callers may pass null here.
    QVERIFY(!UserCalendarHelper::getActiveCalendarEntry(nullptr, Day));
}

void tst_UserCalendarHelper::pendingDeletion()
{
    Calendar c;
    const auto shift = c.entry("shift");
    // The day-off deletion request is added through a method called on the concrete class, so the
    // common entry pointer is cast. The kind was just passed to entry(), which makes the unchecked
    // cast valid.
    const auto dayOff = std::static_pointer_cast<db::CalendarDayOffEntry>(c.entry("dayoff"));
    QVERIFY(!UserCalendarHelper::isEntryPendingForDeletion(shift));
    QVERIFY(!UserCalendarHelper::isEntryPendingForDeletion(dayOff));

    // A deletion request alone is not enough. One that was declined leaves the entry as if no
    // deletion had been asked for.
    auto declined = c.make<db::WorktimeShiftDeletionRequest>();
    declined->setStatus(Status::Declined);
    shift->addWorktimeShiftDeletionRequest(declined);
    QVERIFY(!UserCalendarHelper::isEntryPendingForDeletion(shift));
    // Added beside the declined one, which stays on the entry. A single pending request among
    // several is enough.
    auto pending = c.make<db::WorktimeShiftDeletionRequest>();
    pending->setStatus(Status::Pending);
    shift->addWorktimeShiftDeletionRequest(pending);
    QVERIFY(UserCalendarHelper::isEntryPendingForDeletion(shift));

    // Day offs use a different request type and a different list, so this is a second path through
    // the same helper.
    auto dayOffDeletion = c.make<db::DayOffDeletionRequest>();
    dayOffDeletion->setStatus(Status::Pending);
    dayOff->addDayOffDeletionRequest(dayOffDeletion);
    QVERIFY(UserCalendarHelper::isEntryPendingForDeletion(dayOff));
    // A pending deletion leaves the entry in force until it is decided.
    QVERIFY(UserCalendarHelper::isEntryActive(dayOff));
}

// The status is passed as a number so that 0 can mean a schedule without a request. The other rows
// cast it back to the enum in the test.
void tst_UserCalendarHelper::overtimeScheduleStates_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("declined");
    QTest::addColumn<bool>("pending");
    QTest::newRow("ordered, no request") << 0 << false << false;
    QTest::newRow("pending") << int(Status::Pending) << false << true;
    QTest::newRow("accepted") << int(Status::Accepted) << false << false;
    QTest::newRow("declined") << int(Status::Declined) << true << false;
    // A withdrawn request has the same effect as a declined one: the schedule counts as declined
    // and no longer as pending.
    QTest::newRow("withdrawn") << int(Status::Withdrawn) << true << false;
}

void tst_UserCalendarHelper::overtimeScheduleStates()
{
    QFETCH(int, status);
    QFETCH(bool, declined);
    QFETCH(bool, pending);
    Calendar c;
    const auto schedule = c.make<db::OvertimeSchedule>();
    // For 0 no request is attached. Such a schedule is expected to be neither declined nor
    // pending.
    if (status) {
        auto request = c.make<db::OvertimeScheduleRequest>();
        request->setStatus(Status(status));
        schedule->setScheduleRequest(request);
    }
    QCOMPARE(UserCalendarHelper::isOvertimeScheduleDeclined(schedule), declined);
    QCOMPARE(UserCalendarHelper::isOvertimeSchedulePending(schedule), pending);
    // Checked before and after the deletion request is added, in every row. A pending deletion is
    // thus recognised whatever the state of the schedule's own request.
    QVERIFY(!UserCalendarHelper::isOvertimeSchedulePendingForDeletion(schedule));
    auto deletion = c.make<db::OvertimeScheduleDeletionRequest>();
    deletion->setStatus(Status::Pending);
    schedule->addDeletionRequest(deletion);
    QVERIFY(UserCalendarHelper::isOvertimeSchedulePendingForDeletion(schedule));

    // The list may contain null, which is skipped. The local pointer keeps the object alive after
    // the reset, so its id can still be read for the lookup that must find nothing.
    UserCalendarHelper::resetOvertimeSchedules({schedule, nullptr});
    QVERIFY(!c.manager->getById(Type::OvertimeSchedule, schedule->getId(), common::EntityQueryMethod::Current));
}

QTEST_GUILESS_MAIN(tst_UserCalendarHelper)
#include "tst_UserCalendarHelper.moc"
