// The calendar-entry columns: what an entry assigns, its request state, the
// calendar's owner, what a planned assignment puts in its place, and the day
// type of a calendar exception.
#include "ColumnFixture.h"

#include "calendar/BasicReportsHelper.h"
#include "helpers/WeekdayHelper.h"
#include "models/columns/AssignmentOwnerColumn.h"
#include "models/columns/AssignmentStatusColumn.h"
#include "calendar/AssignmentTypeColumn.h"
#include "models/columns/ExceptionDayTypeColumn.h"
#include "models/columns/TargetAssignmentTypeColumn.h"

#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarDelegacyEntry.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/CalendarExtraWorkDayEntry.h"
#include "sarvik/db/CalendarRestDayEntry.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/CalendarWorkDayEntry.h"
#include "sarvik/db/DayOffDeletionRequest.h"
#include "sarvik/db/DayOffRequest.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/DayType.h"
#include "sarvik/db/Delegacy.h"
#include "sarvik/db/DelegacyDeletionRequest.h"
#include "sarvik/db/DelegacyRequest.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/OvertimeScheduleRequest.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/WorktimeShift.h"
#include "sarvik/db/WorktimeShiftDeletionRequest.h"
#include "sarvik/db/WorktimeShiftRequest.h"

#include <QIcon>
#include <QtTest>

#include <functional>

using namespace sarvik;
using namespace sarvik::client::core;
using Status = db::AttendanceRequestStatus;
using EntityPtr = std::shared_ptr<db::Entity>;

namespace {

// Entries are dated with this day and the plans in targetColumn() are keyed by it. The two must
// agree, or the target column would find no plan for the row.
const QDate day(2024, 3, 5);

// A user's calendar with a day-off type, two shifts and entries of each kind.
struct Calendar : columntest::ColumnFixture
{
    // The order of these members fixes their ids, because make() counts up from 1: user 1,
    // calendar 2, vacation 3, morning 4, evening 5. The table in targetColumn_data() writes 3, 4
    // and 5 as plain numbers, so a member added in between shifts them.
    std::shared_ptr<db::User> user = make<db::User>();
    std::shared_ptr<db::UserCalendar> calendar = make<db::UserCalendar>();
    std::shared_ptr<db::DayOffType> vacation = make<db::DayOffType>();
    std::shared_ptr<db::WorktimeShift> morning = make<db::WorktimeShift>();
    std::shared_ptr<db::WorktimeShift> evening = make<db::WorktimeShift>();

    // Only names, the icon and the calendar's user are set. The evening shift gets no entry here;
    // rows that need it link it themselves.
    Calendar()
    {
        user->setDisplayName(QStringLiteral("Ada Kovacs"));
        // This link is what leads from an entry to its owner: entry, then calendar, then user. The
        // owner column and the target column's plan lookup both depend on it.
        calendar->setUser(user);
        vacation->setName(QStringLiteral("Vacation"));
        vacation->setIcon(QStringLiteral("vacation"));
        morning->setName(QStringLiteral("Morning"));
        evening->setName(QStringLiteral("Evening"));
    }

    // Makes a bare entry of the given kind with the two things the kinds share, the date and the
    // user's calendar. What it assigns is left unset, which the "without type" and "missing" rows
    // use on purpose.
    template <typename T>
    std::shared_ptr<T> entry()
    {
        auto made = make<T>();
        made->setDate(day);
        made->setUserCalendar(calendar);
        return made;
    }

    std::shared_ptr<db::CalendarDayOffEntry> dayOff()
    {
        auto made = entry<db::CalendarDayOffEntry>();
        made->setDayOffType(vacation);
        return made;
    }

    std::shared_ptr<db::CalendarShiftEntry> shift()
    {
        auto made = entry<db::CalendarShiftEntry>();
        made->setWorktimeShift(morning);
        return made;
    }

    // The request comes back unlinked. The caller ties it to an entry, a schedule or a delegacy,
    // and until then it has no effect on a cell.
    template <typename T>
    std::shared_ptr<T> request(Status status)
    {
        auto made = make<T>();
        made->setStatus(status);
        return made;
    }

    // Requests are linked from their own side, by pointing each one at the delegacy, so the column
    // has to find them by going back from the delegacy. The returned pointers are dropped at once;
    // the fixture's manager keeps the requests. Empty lists give a delegacy without requests.
    std::shared_ptr<db::CalendarDelegacyEntry> delegacy(const QList<Status>& requests, const QList<Status>& deletions)
    {
        auto made = entry<db::CalendarDelegacyEntry>();
        auto delegacy = make<db::Delegacy>();
        made->setDelegacy(delegacy);
        for (Status status : requests)
            request<db::DelegacyRequest>(status)->setDelegacy(delegacy);
        for (Status status : deletions)
            request<db::DelegacyDeletionRequest>(status)->setDelegacy(delegacy);
        return made;
    }
};

using Scenario = std::function<EntityPtr(Calendar&)>;

} // namespace

// Qt Test carries table values as meta types, so addColumn and QFETCH do not compile for this
// function type without the declaration. It has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Scenario)

class AssignmentColumnsTest : public QObject
{
    Q_OBJECT

private slots:
    void typeColumn_data();
    void typeColumn();
    void overtimeToolTipDisappearsOnceDeclined();
    void statusColumn_data();
    void statusColumn();
    void ownerColumn();
    void targetColumn_data();
    void targetColumn();
    void exceptionDayType();
    void rowsWithoutEntityAreEmpty();
};

// The rows hold functions instead of entities, because the entities must be made inside the
// Calendar of the run that reads them. The data function runs before any such fixture exists.
void AssignmentColumnsTest::typeColumn_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<bool>("icon");

    QTest::newRow("day off") << Scenario([](Calendar& c) { return c.dayOff(); }) << QVariant("Vacation") << true;
    QTest::newRow("shift") << Scenario([](Calendar& c) { return c.shift(); }) << QVariant("Morning") << false;
    // The extra work day uses the evening shift, so "Extra Evening" can only come from this
    // entry's own shift with the prefix put before its name.
    QTest::newRow("extra shift") << Scenario([](Calendar& c) {
        auto entry = c.entry<db::CalendarExtraWorkDayEntry>();
        entry->setWorktimeShift(c.evening);
        return entry;
    }) << QVariant("Extra Evening")
                                 << false;
    QTest::newRow("rest day") << Scenario([](Calendar& c) { return c.entry<db::CalendarRestDayEntry>(); })
                              << QVariant("Restday") << false;
    QTest::newRow("work day") << Scenario([](Calendar& c) { return c.entry<db::CalendarWorkDayEntry>(); })
                              << QVariant("Workday") << false;
    QTest::newRow("delegacy") << Scenario([](Calendar& c) { return c.delegacy({}, {}); }) << QVariant("Delegacy")
                              << false;
    QTest::newRow("overtime") << Scenario([](Calendar& c) { return c.make<db::OvertimeSchedule>(); })
                              << QVariant("Scheduled overtime") << false;
    // Without a day-off type there is nothing to name, and the expected value is an invalid
    // variant, not a placeholder text. The icon goes as well, since it belongs to the type.
    QTest::newRow("day off without type")
        << Scenario([](Calendar& c) { return c.entry<db::CalendarDayOffEntry>(); }) << QVariant() << false;
    QTest::newRow("not an entry") << Scenario([](Calendar& c) { return c.user; }) << QVariant() << false;
}

void AssignmentColumnsTest::typeColumn()
{
    QFETCH(Scenario, scenario);
    QFETCH(QVariant, expected);
    QFETCH(bool, icon);

    // Each table row gets a new fixture, so ids start again at 1 and nothing made for one row is
    // seen by the next. It must outlive the reads below, because relations are answered through
    // its manager.
    Calendar calendar;
    const EntityPtr row = scenario(calendar);
    AssignmentTypeColumn column(QStringLiteral("Type"));
    QCOMPARE(column.data(row, Qt::DisplayRole), expected);
    const QVariant decoration = column.data(row, Qt::DecorationRole);
    // Validity is checked for both outcomes, and the type only where an icon is expected. Among
    // the rows, only the day off with a type has one.
    QCOMPARE(decoration.isValid(), icon);
    if (icon)
        QCOMPARE(decoration.userType(), qMetaTypeId<QIcon>());
    QVERIFY(!column.isSortable());
}

// The tool tip of an overtime schedule depends on the state of its request, while the display text
// does not. The test changes the state of one request and reads the same column again.
void AssignmentColumnsTest::overtimeToolTipDisappearsOnceDeclined()
{
    Calendar calendar;
    auto schedule = calendar.make<db::OvertimeSchedule>();
    schedule->setRelativePlacement(db::OvertimeScheduleRelativePlacement::AfterWork);
    schedule->setDuration(45);
    auto request = calendar.request<db::OvertimeScheduleRequest>(Status::Pending);
    request->setOvertimeSchedule(schedule);

    AssignmentTypeColumn column(QStringLiteral("Type"));
    const QVariant tip = column.data(schedule, Qt::ToolTipRole);
    // The expected text comes from the same helper the tool tip should match, so a change of
    // wording does not break the test. If the helper returned nothing, both sides could still
    // agree, hence the check for non-empty text that follows.
    QCOMPARE(tip, QVariant(client::BasicReportsHelper::getOvertimeScheduleInfo(schedule, nullptr)));
    QVERIFY(!tip.toString().isEmpty());
    QVERIFY(!column.data(calendar.shift(), Qt::ToolTipRole).isValid());

    // The request is changed in place and the column is not told. The next read must already see
    // the new state, so a tool tip remembered from the first read would fail here.
    request->setStatus(Status::Declined);
    QVERIFY(!column.data(schedule, Qt::ToolTipRole).isValid());
    QCOMPARE(column.data(schedule, Qt::DisplayRole), QVariant("Scheduled overtime"));
}

// The rows fix an order of precedence: a pending request speaks first, then a deletion request,
// and otherwise the entry is assigned. An entry that lacks its delegacy, or a row that is an
// overtime schedule, gets an invalid value.
void AssignmentColumnsTest::statusColumn_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QVariant>("expected");

    const QVariant requestPending("Request pending");
    const QVariant deletionPending("Deletion pending");
    const QVariant assigned("Assigned");

    // Both the request and the deletion request are pending, so this row decides which of the two
    // wins.
    QTest::newRow("day off requested, deletions too") << Scenario([](Calendar& c) {
        auto entry = c.dayOff();
        entry->setDayOffRequest(c.request<db::DayOffRequest>(Status::Pending));
        entry->addDayOffDeletionRequest(c.request<db::DayOffDeletionRequest>(Status::Pending));
        return entry;
    }) << requestPending;
    // A declined deletion request still gives "Deletion pending" on a day off. Shifts differ: in
    // the settled shift row below, a declined and an accepted deletion request leave the entry
    // assigned. Code shared between the two kinds has to keep this difference.
    QTest::newRow("day off with a settled deletion request") << Scenario([](Calendar& c) {
        auto entry = c.dayOff();
        entry->setDayOffRequest(c.request<db::DayOffRequest>(Status::Accepted));
        entry->addDayOffDeletionRequest(c.request<db::DayOffDeletionRequest>(Status::Declined));
        return entry;
    }) << deletionPending;
    QTest::newRow("day off plainly assigned") << Scenario([](Calendar& c) { return c.dayOff(); }) << assigned;
    QTest::newRow("shift requested") << Scenario([](Calendar& c) {
        auto entry = c.shift();
        entry->setWorktimeShiftRequest(c.request<db::WorktimeShiftRequest>(Status::Pending));
        return entry;
    }) << requestPending;
    QTest::newRow("shift deletions all settled") << Scenario([](Calendar& c) {
        auto entry = c.shift();
        entry->addWorktimeShiftDeletionRequest(c.request<db::WorktimeShiftDeletionRequest>(Status::Declined));
        entry->addWorktimeShiftDeletionRequest(c.request<db::WorktimeShiftDeletionRequest>(Status::Accepted));
        return entry;
    }) << assigned;
    // The pending deletion comes second, after a declined one. Looking at the first request alone
    // would give "Assigned".
    QTest::newRow("shift deletion pending") << Scenario([](Calendar& c) {
        auto entry = c.shift();
        entry->addWorktimeShiftDeletionRequest(c.request<db::WorktimeShiftDeletionRequest>(Status::Declined));
        entry->addWorktimeShiftDeletionRequest(c.request<db::WorktimeShiftDeletionRequest>(Status::Pending));
        return entry;
    }) << deletionPending;
    // An entry whose delegacy is not set must not fall through to "Assigned".
    QTest::newRow("delegacy missing") << Scenario([](Calendar& c) { return c.entry<db::CalendarDelegacyEntry>(); })
                                      << QVariant();
    // Several requests on one delegacy: one of them speaks, the cell never fails.
    QTest::newRow("delegacy with two requests") << Scenario([](Calendar& c) {
        return c.delegacy({Status::Pending, Status::Pending}, {});
    }) << requestPending;
    // The accepted request no longer speaks, so the deletions are looked at, and the pending one
    // is found behind the declined one.
    QTest::newRow("delegacy deletion pending") << Scenario([](Calendar& c) {
        return c.delegacy({Status::Accepted}, {Status::Declined, Status::Pending});
    }) << deletionPending;
    QTest::newRow("delegacy settled") << Scenario([](Calendar& c) {
        return c.delegacy({Status::Accepted}, {Status::Declined});
    }) << assigned;
    // A rest day with no request set up still reads as assigned, unlike the overtime schedule in
    // the next row, which gets no status.
    QTest::newRow("rest day") << Scenario([](Calendar& c) { return c.entry<db::CalendarRestDayEntry>(); }) << assigned;
    QTest::newRow("overtime") << Scenario([](Calendar& c) { return c.make<db::OvertimeSchedule>(); }) << QVariant();
}

void AssignmentColumnsTest::statusColumn()
{
    QFETCH(Scenario, scenario);
    QFETCH(QVariant, expected);

    Calendar calendar;
    const EntityPtr row = scenario(calendar);
    AssignmentStatusColumn column(QStringLiteral("Status"));
    QCOMPARE(column.data(row, Qt::DisplayRole), expected);
    QVERIFY(!column.data(row, Qt::ToolTipRole).isValid());
}

// The owner is the user of the entry's calendar or, when the calendar belongs to a department,
// that department. Name and icon appear and disappear together.
void AssignmentColumnsTest::ownerColumn()
{
    Calendar c;
    auto department = c.make<db::Department>();
    department->setName(QStringLiteral("Logistics"));
    auto departmentCalendar = c.make<db::UserCalendar>();
    departmentCalendar->setDepartment(department);
    // Made with make() and not with entry(), because entry() would put it in the user's calendar.
    auto departmentEntry = c.make<db::CalendarRestDayEntry>();
    departmentEntry->setUserCalendar(departmentCalendar);
    // Two ways to have no owner are kept apart: this calendar has neither user nor department,
    // while the entry made last has no calendar at all.
    auto orphanCalendar = c.make<db::UserCalendar>();
    auto orphanEntry = c.make<db::CalendarRestDayEntry>();
    orphanEntry->setUserCalendar(orphanCalendar);
    auto noCalendar = c.make<db::CalendarRestDayEntry>();

    AssignmentOwnerColumn column(QStringLiteral("Owner"));
    const auto userEntry = c.dayOff();
    QCOMPARE(column.data(userEntry, Qt::DisplayRole), QVariant("Ada Kovacs"));
    QCOMPARE(column.data(departmentEntry, Qt::DisplayRole), QVariant("Logistics"));
    QCOMPARE(column.data(userEntry, Qt::DecorationRole).userType(), qMetaTypeId<QIcon>());
    QCOMPARE(column.data(departmentEntry, Qt::DecorationRole).userType(), qMetaTypeId<QIcon>());
    // The entries are wrapped as EntityPtr so that the braces hold a single type, which the loop
    // needs to deduce its list.
    for (const EntityPtr& row : {EntityPtr(orphanEntry), EntityPtr(noCalendar)}) {
        QVERIFY(!column.data(row, Qt::DisplayRole).isValid());
        QVERIFY(!column.data(row, Qt::DecorationRole).isValid());
    }
}

// A plan is written as a flat list of pairs. {79, 3, 96, 0} means type 79 with id 3 and type 96
// with id 0; the 0 stands where the kind of entry names no further entity, as with a rest day or a
// work day.
void AssignmentColumnsTest::targetColumn_data()
{
    QTest::addColumn<QList<int>>("plan"); // entity type, id, entity type, id, ...
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<bool>("icon");

    // Ids: 3 is the day-off type, 4 and 5 the morning and evening shifts.
    QTest::newRow("day off and rest day") << QList<int>{79, 3, 96, 0} << false << QVariant("Vacation, Restday") << true;
    // The deletion wins over the plan: the vacation is still planned, but neither its name nor its
    // icon is shown.
    QTest::newRow("deleted loses its icon") << QList<int>{79, 3} << true << QVariant("Delete") << false;
    // An empty plan gives a valid, empty text. The entry's own shift, Morning, does not show
    // through.
    QTest::newRow("nothing planned") << QList<int>{} << false << QVariant(QString("")) << false;
    // The planned map sorts its keys as 80, 190, 202, but the expected text puts 202 before 190.
    // The order of the parts is therefore the column's own and must not be taken from walking the
    // map.
    QTest::newRow("shifts and work day") << QList<int>{80, 4, 202, 5, 190, 0} << false
                                         << QVariant("Morning, Extra Evening, Workday") << false;
    // No day-off type has id 77. The part is dropped together with its separator, so no stray
    // comma is left, and there is no icon either.
    QTest::newRow("unknown day-off type left out")
        << QList<int>{79, 77, 96, 0} << false << QVariant("Restday") << false;
}

void AssignmentColumnsTest::targetColumn()
{
    QFETCH(QList<int>, plan);
    QFETCH(bool, deleted);
    QFETCH(QVariant, expected);
    QFETCH(bool, icon);

    Calendar c;
    // These two checks guard the ids written into the table. If the fixture's members change
    // order, the test stops here with a clear cause instead of a wrong text later.
    QCOMPARE(c.vacation->getId(), 3);
    QCOMPARE(c.evening->getId(), 5);
    auto entry = c.shift();
    QMap<db::EntityType, int> planned;
    // Each step takes one pair: for {79, 3, 96, 0} it stores 79 with 3, then 96 with 0, and stops
    // at i = 4. The test on i + 1 keeps a list of odd length from being read past its end.
    for (int i = 0; i + 1 < plan.size(); i += 2)
        planned.insert(db::EntityType(plan[i]), plan[i + 1]);
    TargetAssignmentTypeColumn::NewEntries newEntries;
    // Plans are keyed by user and then by day. The row carries neither key itself as a pair; they
    // are its calendar's user and its own date.
    newEntries[c.user][day] = planned;
    // Another user's plan for the same day never leaks into this row.
    newEntries[c.make<db::User>()][day] = {{db::EntityType::CalendarWorkDayEntry, 0}};
    TargetAssignmentTypeColumn::Deletions deletions;
    if (deleted)
        deletions << entry;

    TargetAssignmentTypeColumn column(QStringLiteral("Target"), c.manager, newEntries, deletions);
    QCOMPARE(column.data(entry, Qt::DisplayRole), expected);
    QCOMPARE(column.data(entry, Qt::DecorationRole).isValid(), icon);
    QVERIFY(!column.data(entry, Qt::ToolTipRole).isValid());
    QVERIFY(!column.isSortable());
}

// The day type's name is shown only for an exception of a custom day kind. Ordinary weekdays show
// the weekday's name, and so does a custom day without a day type.
void AssignmentColumnsTest::exceptionDayType()
{
    Calendar c;
    auto halfDay = c.make<db::DayType>();
    halfDay->setName(QStringLiteral("Half day"));
    // A null day type leaves the relation unset, which is the case the fallback rows need.
    const auto exception = [&c](int type, const std::shared_ptr<db::DayType>& dayType) {
        auto made = c.make<db::CalendarException>();
        made->setExceptionType(db::WeekdayType(type));
        if (dayType)
            made->setDayType(dayType);
        return made;
    };
    ExceptionDayTypeColumn column(QStringLiteral("Day type"), c.manager);
    const QVariant wednesday = column.data(exception(4, nullptr), Qt::DisplayRole);
    QCOMPARE(wednesday, QVariant(client::WeekdayHelper::weekdayToString(db::WeekdayType::Wednesday, c.manager)));
    // Compared with the plain word too, so that the check above cannot pass merely because helper
    // and column went wrong in the same way.
    QCOMPARE(wednesday, QVariant("Wednesday"));
    // 128 is the first custom day, as the fallback check below shows by comparing it with
    // CustomDay1. With a day type set, that type's name takes its place.
    QCOMPARE(column.data(exception(128, halfDay), Qt::DisplayRole), QVariant("Half day"));
    QCOMPARE(column.data(exception(128, nullptr), Qt::DisplayRole),
             QVariant(client::WeekdayHelper::weekdayToString(db::WeekdayType::CustomDay1, c.manager)));
    // A weekday ignores a day type set on it.
    QCOMPARE(column.data(exception(4, halfDay), Qt::DisplayRole), wednesday);
    QVERIFY(column.isSortable());
}

void AssignmentColumnsTest::rowsWithoutEntityAreEmpty()
{
    Calendar c;
    // The braces matter: with round brackets around QString() the line would declare a function
    // and not a column.
    AssignmentTypeColumn type{QString()};
    AssignmentStatusColumn status{QString()};
    AssignmentOwnerColumn owner{QString()};
    TargetAssignmentTypeColumn target(QString(), c.manager, {}, {});
    ExceptionDayTypeColumn exception(QString(), c.manager);
    // Handled through the base class, so a new column joins the check by being added to this list.
    // The class name in the failure message tells which of them answered a null row.
    for (EntityModelColumn* column : QList<EntityModelColumn*>{&type, &status, &owner, &target, &exception}) {
        for (int role : {int(Qt::DisplayRole), int(Qt::DecorationRole), int(Qt::ToolTipRole)})
            QVERIFY2(!column->data(nullptr, role).isValid(), column->metaObject()->className());
    }
}

QTEST_MAIN(AssignmentColumnsTest)
#include "tst_AssignmentColumns.moc"
