// The assignment manager's menu over a work week of three users, clicked as
// the operator does: what reaches the entity manager and its change export,
// what is asked, and what is refused.
#include "AssignmentTestBed.h"

#include "calendar/AssignmentHandler.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/db/AttendanceRequestStatus.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/CalendarExtraWorkDayEntry.h"
#include "sarvik/db/CustomActivity.h"
#include "sarvik/db/WorktimeCorrection.h"
#include "sarvik/db/WorktimeProblems.h"
#include "sarvik/db/WorktimeReportLevel.h"
#include "sarvik/db/CalendarRestDayEntry.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/DayOffRequest.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/OvertimeSchedulingMethods.h"
#include "sarvik/db/UserCalendarLocking.h"
#include "sarvik/common/ui/ICalendarEntryCollisionDialog.h"
#include "sarvik/common/ui/ICopyEntriesDialog.h"
#include "sarvik/common/ui/IGetCustomTimeDialog.h"
#include "sarvik/common/ui/IOvertimeSchedulingDialog.h"
#include "sarvik/common/ui/IRepeatEntriesDialog.h"
#include "sarvik/common/ui/ITakeDayOffDialog.h"
#include "sarvik/common/ui/details/ICalendarEntryCollisionDialogMeta.h"
#include "sarvik/common/ui/details/ICopyEntriesDialogMeta.h"
#include "sarvik/common/ui/details/IGetCustomTimeDialogMeta.h"
#include "sarvik/common/ui/details/IOvertimeSchedulingDialogMeta.h"
#include "sarvik/common/ui/details/IRepeatEntriesDialogMeta.h"
#include "sarvik/common/ui/details/ITakeDayOffDialogMeta.h"

#include <QtTest>

using namespace sarvik;
using namespace caltest;

namespace {

// A plug-in's handler: one entry of its own, which it executes itself.
class NoteHandler : public client::AssignmentHandler
{
public:
    using AssignmentHandler::AssignmentHandler;
    // The key goes into the action's data, where the manager's own entries carry theirs too, so a
    // test can choose this entry by key like any other.
    void addMenuEntries(QMenu* menu, const AssignmentManager::UserDateMap&, AssignmentManager::AssignmentElements,
                        std::shared_ptr<client::core::IAuthContext>) override
    {
        menu->addAction(QStringLiteral("Note"))->setData(QStringLiteral("NOTE_KEY"));
    }
    void reservedOperation() override {}
    // 42 is this handler's own number. execute() picks out its entries by it, so the two places
    // have to change together. For foreign keys the answer is NoType, which leaves them to others.
    int dataTypeForKey(const QString& data) override { return data == "NOTE_KEY" ? 42 : AssignmentManager::NoType; }
    // Notes the dates in the order they arrive. The return value tells the manager whether the
    // handler took the action over.
    bool execute(AssignmentManager*, QList<AssignmentManager::EntryData> entries,
                 std::shared_ptr<EntityManager>) override
    {
        for (const auto& entry : entries)
            if (entry.dataType == 42)
                executed << entry.date;
        return !executed.isEmpty();
    }
    // Notes the date whatever the entry set holds, so a test can see that days without entries are
    // passed on too.
    void reset(std::shared_ptr<db::User>, const QDate& date, const AssignmentManager::EntrySet&) override
    {
        resets << date;
    }
    QList<QDate> executed;
    QList<QDate> resets;
};

using Pairs = QList<QPair<int, QDate>>;

class OvertimeScheduling
    : public caltest::StandInDialog<common::IOvertimeSchedulingDialog, common::details::IOvertimeSchedulingDialogMeta>
{
public:
    using StandInDialog::StandInDialog;
};

// Gives month and day only, as the lines of bed.entries() do: 6 March becomes 03-06.
QString day(const QDate& date)
{
    return date.toString(QStringLiteral("MM-dd"));
}

// "pattern" filled with each user's name and each day of the week.
QStringList everyUserDay(const TestBed& bed, const QStringList& patterns)
{
    QStringList out;
    for (const auto& user : bed.users)
        for (const QDate& date : workWeek())
            for (const QString& pattern : patterns)
                out << pattern.arg(user->getDisplayName(), day(date));
    out.sort();
    return out;
}

// The data functions run before there is a bed, so ids are not known there and the rows carry
// placeholders. The key is taken by value because replace() changes it in place; a key without
// placeholders comes back as it was.
QString withIds(QString key, const TestBed& bed)
{
    return key.replace(QStringLiteral("<early>"), QString::number(bed.early->getId()))
        .replace(QStringLiteral("<late>"), QString::number(bed.late->getId()))
        .replace(QStringLiteral("<vacation>"), QString::number(bed.vacation->getId()));
}

// The ids of the portion of the type under the tag.
int portionSize(const common::DataSet& set, const QString& tag, const QString& typeName)
{
    return set.getTaggedEntities().value(tag + typeName).size();
}

} // namespace

class AssignmentManagerTest : public QObject
{
    Q_OBJECT

private slots:
    // The signal spies record arguments of this type and the tests read them back with
    // value<Pairs>(), so it is registered once before the first test runs.
    void initTestCase() { qRegisterMetaType<Pairs>(); }
    void submenusFollowTheProfile_data();
    void submenusFollowTheProfile();
    void assignsToEveryUserDay_data();
    void assignsToEveryUserDay();
    void collisionsAskAndKeepOrReplace_data();
    void collisionsAskAndKeepOrReplace();
    void defaultDialogsInstalledTwiceRunOnce();
    void copySkipsLockedDaysAndListsRestDayCollisions_data();
    void copySkipsLockedDaysAndListsRestDayCollisions();
    void repeatTellsWhatItCouldNotDo_data();
    void repeatTellsWhatItCouldNotDo();
    void blockedSelectionsOfferOnlyTheReason_data();
    void blockedSelectionsOfferOnlyTheReason();
    void pendingRequestsSettleWithTheAssignment_data();
    void pendingRequestsSettleWithTheAssignment();
    void restDaysLeftOutAreToldOnce();
    void unboundDialogIsToldAndAbandoned();
    void fixingADayWritesItsActivities_data();
    void fixingADayWritesItsActivities();
    void aFailedRandomCheckIsDismissedOnce();
    void overtimeIsScheduledInOneDialogForTheWholeSelection();
    void resetOvertimeRemovesTheSelectedDaysSchedules();
    void pluginHandlersJoinThroughTheHook();
    void exportHoldsOnlyTheCalendarTypes();
    void exportWithoutSnapshotAddsNothing();
};

namespace {

// "text|key" of the entries of the submenu with the title, found anywhere.
QStringList submenu(QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions()) {
        if (!action->menu())
            continue;
        if (action->menu()->title() == title) {
            QStringList entries;
            for (QAction* entry : action->menu()->actions())
                entries << entry->text() + QLatin1Char('|') + entry->data().toString();
            return entries;
        }
        // An empty result from the inner search does not end the loop, so later branches are still
        // looked through.
        const QStringList inner = submenu(action->menu(), title);
        if (!inner.isEmpty())
            return inner;
    }
    return {};
}

} // namespace

void AssignmentManagerTest::submenusFollowTheProfile_data()
{
    QTest::addColumn<bool>("hourly");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("entries");
    // The space after the name belongs to the expected text, and the comparison is exact.
    QTest::newRow("shifts end in a space")
        << true << "Shifts" << QStringList{"Early |SHIFT_<early>", "Late |SHIFT_<late>"};
    // The times are each shift's own day-off time: 07:01 is 421 minutes and 07:02 is 422. They
    // differ from each other and from the profile's 480, so a mix-up would show in the text.
    QTest::newRow("shift based time shows the shift's day-off time")
        << true << "Shift based time"
        << QStringList{"Early (07:01)|DAYOFFWITHSHIFT__<vacation>_<early>",
                       "Late (07:02)|DAYOFFWITHSHIFT__<vacation>_<late>"};
    // Without hourly accounting the minutes are already part of the key: 480, the eight hours of
    // the profile.
    QTest::newRow("daily accounting: one entry per type with the profile's time")
        << false << "Day-off" << QStringList{"Vacation|DAYOFF__<vacation>_480"};
}

void AssignmentManagerTest::submenusFollowTheProfile()
{
    QFETCH(bool, hourly);
    QFETCH(QString, title);
    QFETCH(QStringList, entries);
    TestBed bed;
    // The flag has to be set before the menu is opened, since the entries are built from the
    // profile as it is then.
    bed.profile->setHourlyAbsenceAccounting(hourly);
    for (QString& entry : entries)
        entry = withIds(entry, bed);

    QMenu* menu = bed.open(bed.selection(bed.users));
    QVERIFY(menu);

    QCOMPARE(submenu(menu, title), entries);
    // The menu stays open after bed.open(), so the test has to close it itself.
    menu->close();
}

void AssignmentManagerTest::assignsToEveryUserDay_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("exported");
    QTest::newRow("shift") << "SHIFT_<early>" << QStringList{"CalendarShiftEntry %1 %2 Early"}
                           << db::CalendarShiftEntry::typeName;
    QTest::newRow("extra shift") << "EXTRA_SHIFT_<late>" << QStringList{"CalendarExtraWorkDayEntry %1 %2 Late"}
                                 << db::CalendarExtraWorkDayEntry::typeName;
    QTest::newRow("rest day") << "RESTDAY" << QStringList{"CalendarRestDayEntry %1 %2"}
                              << db::CalendarRestDayEntry::typeName;
    // -1 stands for no minutes chosen, and the entry ends up with the profile's 480. The next row
    // names its minutes in the key, so 240 arrives as it is.
    QTest::newRow("day off, default time")
        << "DAYOFF__<vacation>_-1" << QStringList{"CalendarDayOffEntry %1 %2 Vacation 480"}
        << db::CalendarDayOffEntry::typeName;
    QTest::newRow("day off, four hours") << "DAYOFF__<vacation>_240"
                                         << QStringList{"CalendarDayOffEntry %1 %2 Vacation 240"}
                                         << db::CalendarDayOffEntry::typeName;
    // The key holds no number, so the minutes come from the custom time dialog: 7:30 is 7 * 60 +
    // 30 = 450.
    QTest::newRow("day off, custom time 7:30")
        << "DAYOFF__<vacation>_CUSTOMACCOUNTEDTIME" << QStringList{"CalendarDayOffEntry %1 %2 Vacation 450"}
        << db::CalendarDayOffEntry::typeName;
    // One choice makes two entries on each day, a day off with the early shift's 421 minutes and
    // the shift itself, so 30 lines are expected. The export is counted for the day offs alone.
    QTest::newRow("day off with the shift's time")
        << "DAYOFFWITHSHIFT__<vacation>_<early>"
        << QStringList{"CalendarDayOffEntry %1 %2 Vacation 421", "CalendarShiftEntry %1 %2 Early"}
        << db::CalendarDayOffEntry::typeName;
}

void AssignmentManagerTest::assignsToEveryUserDay()
{
    QFETCH(QString, key);
    QFETCH(QStringList, expected);
    QFETCH(QString, exported);
    TestBed bed;
    // Both dialogs are bound for every row, so the rows need no branching; the custom time answer
    // matters just for the row whose key asks for it.
    bindStandIn<common::ITakeDayOffDialog, TakeDayOff>();
    bindStandIn<common::IGetCustomTimeDialog, CustomTime>();
    CustomTime::answer = QTime(7, 30);
    QSignalSpy finished(bed.manager.get(), &AssignmentManager::actionFinished);

    QVERIFY(bed.choose(bed.selection(bed.users), withIds(key, bed)));

    QCOMPARE(bed.entries(bed.users), everyUserDay(bed, expected));
    // The action is announced once for the whole selection. It names 15 user-days, three users by
    // five days, even in the row that makes 30 entries, because the pairs stand for cells and not
    // for entries.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<Pairs>().size(), 15);
    QVERIFY(bed.messages().isEmpty());
    auto changes = std::make_shared<common::DataSet>();
    AssignmentManager::exportEntityChanges(bed.entities, changes);
    // The new entries must be exported as created, one per user-day, under the type the row names.
    QCOMPARE(portionSize(*changes, common::DataSet::createdTag, exported), 15);
}

void AssignmentManagerTest::collisionsAskAndKeepOrReplace_data()
{
    QTest::addColumn<bool>("accept");
    // A rest day replaces a shift by itself; an extra shift goes only as the answer says.
    QTest::addColumn<bool>("secondIsExtraShift");
    QTest::addColumn<QStringList>("ada");
    QTest::addColumn<int>("restDays");
    // Monday keeps its shift and the other four days become rest days. The order is alphabetical,
    // as the bed's list is sorted, which puts the rest days before the shift.
    const QStringList firstKept{"CalendarRestDayEntry Ada 03-07", "CalendarRestDayEntry Ada 03-08",
                                "CalendarRestDayEntry Ada 03-09", "CalendarRestDayEntry Ada 03-10",
                                "CalendarShiftEntry Ada 03-06 Early"};
    // Cancelling the dialog stops the action for all users, not just for Ada's colliding days, so
    // there are no rest days anywhere.
    QTest::newRow("cancelled: nothing changes")
        << false << false << QStringList{"CalendarShiftEntry Ada 03-06 Early", "CalendarShiftEntry Ada 03-07 Early"}
        << 0;
    // 15 user-days are selected and one is kept, which leaves 14 rest days.
    QTest::newRow("first kept, second replaced") << true << false << firstKept << 14;
    QTest::newRow("first kept, the extra shift removed as answered") << true << true << firstKept << 14;
}

void AssignmentManagerTest::collisionsAskAndKeepOrReplace()
{
    QFETCH(bool, accept);
    QFETCH(bool, secondIsExtraShift);
    QFETCH(QStringList, ada);
    QFETCH(int, restDays);
    TestBed bed;
    const auto ada0 = bed.users[0];
    const AssignmentManager::EntryPtr first =
        common::UserCalendarHelper::createShiftEntry(ada0, workWeek()[0], bed.early->getId(), bed.entities, {});
    // The two create functions return pointers to different entry types. Converting one branch to
    // EntryPtr gives the conditional expression a common type.
    const AssignmentManager::EntryPtr second = secondIsExtraShift
        ? AssignmentManager::EntryPtr(common::UserCalendarHelper::createExtraShiftEntry(
            ada0, workWeek()[1], bed.early->getId(), bed.entities, {}))
        : common::UserCalendarHelper::createShiftEntry(ada0, workWeek()[1], bed.early->getId(), bed.entities, {});
    bed.manager->initHandlersWithDefaultDialogs();
    bindStandIn<common::ICalendarEntryCollisionDialog, Collisions>();
    Collisions::accept = accept;
    Collisions::keep = {first};
    Collisions::remove = {second};
    QList<AssignmentManager::EntryList> offered;
    // Element 1 of the dialog's arguments is the list of colliding entries. It is copied out while
    // the dialog is there, for the check after the action has ended.
    Collisions::seen = [&](auto& dialog) { offered << std::get<1>(dialog.arguments); };

    QVERIFY(bed.choose(bed.selection(bed.users), AssignmentManager::REST_DAY_KEY));

    // Both collisions are put into one dialog, in the order of the days, instead of one dialog for
    // each entry.
    QCOMPARE(Collisions::opened, 1);
    QCOMPARE(offered, QList<AssignmentManager::EntryList>() << (AssignmentManager::EntryList() << first << second));
    QStringList adaNow = bed.entries({ada0});
    QCOMPARE(adaNow, ada);
    QCOMPARE(bed.entries(bed.users).filter(QStringLiteral("CalendarRestDayEntry")).size(), restDays);
    // The kept day is told once, as left unchanged.
    QCOMPARE(bed.messages().size(), accept ? 1 : 0);
    // The callback refers to the local list offered, so it must not stay behind in the static
    // member when the test returns.
    Collisions::seen = nullptr;
}

void AssignmentManagerTest::defaultDialogsInstalledTwiceRunOnce()
{
    TestBed bed;
    // Monday's shift gives the action something to collide with, so that it runs through the
    // installed dialog handlers and not past them.
    common::UserCalendarHelper::createShiftEntry(bed.users[0], workWeek()[0], bed.early->getId(), bed.entities, {});
    bed.manager->initHandlersWithDefaultDialogs();
    bed.manager->initHandlersWithDefaultDialogs();
    bindStandIn<common::ICalendarEntryCollisionDialog, Collisions>();
    Collisions::accept = true;
    // The lists are static and may still hold entries of an earlier test's bed, so they are
    // emptied before use.
    Collisions::keep = {};
    Collisions::remove = {};
    QSignalSpy finished(bed.manager.get(), &AssignmentManager::actionFinished);

    QVERIFY(bed.choose(bed.selection(bed.users), AssignmentManager::WORKDAY_KEY));

    // If the second installation added its handlers to those of the first, the end of the action
    // would be announced more than once.
    QCOMPARE(finished.size(), 1);
}

void AssignmentManagerTest::copySkipsLockedDaysAndListsRestDayCollisions_data()
{
    QTest::addColumn<bool>("copyShift");
    QTest::addColumn<bool>("keepRestDay");
    QTest::addColumn<QStringList>("targets");
    // The source day off has 240 minutes, but Bob's copy is expected with 480, the time the
    // default day off has as well. Cy appears in neither row, as his day is locked.
    QTest::newRow("a day off: the rest day removed as answered")
        << false << false << QStringList{"CalendarDayOffEntry Bob 03-06 Vacation 480"};
    // Keeping the rest day means that the shift is not copied onto it, so the rest day is the one
    // entry Bob has afterwards.
    QTest::newRow("a shift: the rest day kept as answered")
        << true << true << QStringList{"CalendarRestDayEntry Bob 03-06"};
}

void AssignmentManagerTest::copySkipsLockedDaysAndListsRestDayCollisions()
{
    QFETCH(bool, copyShift);
    QFETCH(bool, keepRestDay);
    QFETCH(QStringList, targets);
    TestBed bed;
    bed.manager->initHandlersWithDefaultDialogs();
    const auto [ada, bob, cy] = std::tuple(bed.users[0], bed.users[1], bed.users[2]);
    const QDate monday = workWeek()[0];
    const AssignmentManager::EntryPtr source = copyShift
        ? AssignmentManager::EntryPtr(
            common::UserCalendarHelper::createShiftEntry(ada, monday, bed.early->getId(), bed.entities, {}))
        : common::UserCalendarHelper::createDayOffEntry(ada, monday, bed.vacation->getId(), bed.entities, 240, {});
    const AssignmentManager::EntryPtr bobRest =
        common::UserCalendarHelper::createRestDayEntry(bob, monday, bed.entities, {});
    // Cy's March is locked.
    auto lock = bed.make<db::UserCalendarLocking>();
    // No end date is set, and Monday 6 March lies after the start, so the copy's target day falls
    // under the lock.
    lock->setFromDate(QDate(2028, 3, 1));
    lock->setUserCalendar(cy->getCalendar());
    bindStandIn<common::ICopyEntriesDialog, CopyEntries>();
    bindStandIn<common::ICalendarEntryCollisionDialog, Collisions>();
    // The dialog's answer: for each source date, the entries to copy, keyed by their type. Both
    // targets are named, so leaving Cy out is up to the manager and not to the dialog.
    CopyEntries::copyData = {{monday, {{source->getType(), source}}}};
    CopyEntries::targets = {bob, cy};
    Collisions::accept = true;
    Collisions::keep = keepRestDay ? AssignmentManager::EntryList{bobRest} : AssignmentManager::EntryList{};
    Collisions::remove = keepRestDay ? AssignmentManager::EntryList{} : AssignmentManager::EntryList{bobRest};
    QList<AssignmentManager::EntryList> colliding;
    QList<AssignmentManager::NewEntryMap> planned;
    // Keeps both the colliding entries and the plan of new ones, because a locked user must be
    // missing from the plan already and not just from the result.
    Collisions::seen = [&](auto& dialog) {
        colliding << std::get<1>(dialog.arguments);
        planned << std::get<2>(dialog.arguments);
    };

    QVERIFY(bed.choose(bed.selection({ada}, {monday}), AssignmentManager::COPY_KEY));

    // The dialog must be given the user and the dates of the selection as its source, before the
    // targets are known.
    QCOMPARE(CopyEntries::source, ada);
    QCOMPARE(CopyEntries::sourceDates, QList<QDate>{monday});
    QCOMPARE(colliding, QList<AssignmentManager::EntryList>() << (AssignmentManager::EntryList() << bobRest));
    // Cy is not in the plan. value(0) yields an empty map if the dialog was not opened, so the
    // comparison then fails instead of reading past the end of the list.
    QCOMPARE(planned.value(0).keys(), QList<std::shared_ptr<db::User>>{bob});
    QCOMPARE(bed.entries({bob, cy}), targets);
    Collisions::seen = nullptr;
}

void AssignmentManagerTest::repeatTellsWhatItCouldNotDo_data()
{
    QTest::addColumn<QList<QDate>>("dates");
    QTest::addColumn<bool>("skipped");
    QTest::addColumn<bool>("limit");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("opened");
    const QList<QDate> week = workWeek();
    QTest::newRow("connected, nothing left out") << week << false << false << QStringList() << 1;
    QTest::newRow("limit exceeded") << week << false << true
                                    << QStringList{"Warning|Some day off limits has been exceeded."} << 1;
    // Both remarks apply here and come as two messages, the rest days before the limit.
    QTest::newRow("rest days and limit")
        << week << true << true
        << QStringList{"Warning|Some dayoffs could not be repeated, because the target day was a restday.",
                       "Warning|Some day off limits has been exceeded."}
        << 1;
    // Monday and Wednesday leave a gap at Tuesday. The selection is refused before the dialog, so
    // it is opened 0 times and the warning is all that happens.
    QTest::newRow("dates not connected") << QList<QDate>{week[0], week[2]} << false << false
                                         << QStringList{"Warning|The selected dates must be connected."} << 0;
}

void AssignmentManagerTest::repeatTellsWhatItCouldNotDo()
{
    QFETCH(QList<QDate>, dates);
    QFETCH(bool, skipped);
    QFETCH(bool, limit);
    QFETCH(QStringList, messages);
    QFETCH(int, opened);
    TestBed bed;
    bed.manager->initHandlersWithDefaultDialogs();
    bindStandIn<common::IRepeatEntriesDialog, RepeatEntries>();
    RepeatEntries::skippedOnRestDays = skipped;
    RepeatEntries::limitExceeded = limit;
    QList<QList<int>> repeated;
    RepeatEntries::seen = [&](auto& dialog) { repeated << std::get<2>(dialog.arguments); };
    QSignalSpy finished(bed.manager.get(), &AssignmentManager::actionFinished);

    QVERIFY(bed.choose(bed.selection({bed.users[0], bed.users[1]}, dates), AssignmentManager::REPEAT_KEY));

    QCOMPARE(RepeatEntries::opened, opened);
    QCOMPARE(bed.messages(), messages);
    if (opened) {
        // The dialog gets the numbers for all selected user-days in one call: two users by five
        // days make 10.
        QCOMPARE(repeated.value(0).size(), 2 * dates.size());
        // The repeat names no cells: the tabs hear an empty list last.
        using Cells = QList<QPair<int, QDate>>;
        QVERIFY(!finished.isEmpty());
        QVERIFY(finished.last().first().value<Cells>().isEmpty());
    }
    RepeatEntries::seen = nullptr;
}

void AssignmentManagerTest::blockedSelectionsOfferOnlyTheReason_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("reason");
    // The rows block the third user alone, in three different ways, yet the whole selection is
    // refused.
    QTest::newRow("a locked day") << "lock"
                                  << "Unable to assign calendar entries, because the selection includes locked days.";
    QTest::newRow("another department's user") << "department"
                                               << "The selection contains one or more days without write access";
    QTest::newRow("a deleted user") << "deleted"
                                    << "The selection contains one or more deleted users";
}

void AssignmentManagerTest::blockedSelectionsOfferOnlyTheReason()
{
    QFETCH(QString, block);
    QFETCH(QString, reason);
    TestBed bed;
    const auto own = bed.make<db::Department>();
    const auto other = bed.make<db::Department>();
    // Users one and two share a department and the third has another, so that access can differ
    // between them. The departments are given in every row, though only one row depends on them.
    for (const auto& user : bed.users)
        user->setDepartment(user == bed.users[2] ? other : own);
    if (block == "lock") {
        auto lock = bed.make<db::UserCalendarLocking>();
        lock->setFromDate(QDate(2028, 3, 1));
        lock->setUserCalendar(bed.users[2]->getCalendar());
    } else if (block == "department") {
        // The first value is false, so access rests on the map. The first department has 2 in it
        // and the other 1, and a user of the latter blocks the selection as having no write
        // access.
        bed.auth->access = common::DepartmentAdministratorAccess{false, {{own->getId(), 2}, {other->getId(), 1}}};
    } else {
        // The user's validity ends on 1 January 2028, before the selected week of March, which
        // makes the user count as deleted on all the chosen days.
        bed.users[2]->setHistoricValidTo(QDateTime(QDate(2028, 1, 1), QTime(0, 0)));
    }

    QMenu* menu = bed.open(bed.selection(bed.users));
    QVERIFY(menu);
    QStringList keys;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            keys << action->text();
    // Separators aside, the reason must be the single text in the menu, so none of the usual
    // entries may stand beside it. It is disabled, so it informs but cannot be chosen.
    QCOMPARE(keys, QStringList{reason});
    QVERIFY(!menu->actions().last()->isEnabled());
    menu->close();

    // Without the blocked user the same operation goes through.
    QVERIFY(bed.choose(bed.selection({bed.users[0], bed.users[1]}), AssignmentManager::REST_DAY_KEY));
    // Two users by five days make 10. The count runs over all three users, so it also shows that
    // the blocked one received nothing.
    QCOMPARE(bed.entries(bed.users).size(), 10);
}

void AssignmentManagerTest::pendingRequestsSettleWithTheAssignment_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("listedAs");
    QTest::addColumn<QStringList>("ada");
    // The two days as the test sets them up, with 240 minutes each. Accepting the request and
    // answering No both leave the entries like this; the rows differ in the request's status.
    const QStringList unchanged{"CalendarDayOffEntry Ada 03-06 Vacation 240",
                                "CalendarDayOffEntry Ada 03-07 Vacation 240"};
    // Assigning exactly what was requested settles the request as accepted, with status 2.
    QTest::newRow("the same day off: accepted") << "DAYOFF__<vacation>_240" << int(QMessageBox::Yes) << 2
                                                << "The following requests will be accepted:" << unchanged;
    // The type is the same but 300 minutes are not the 240 asked for, so the request is declined,
    // with status 3, and the entries are replaced by ones with the new time.
    QTest::newRow("other minutes: declined")
        << "DAYOFF__<vacation>_300" << int(QMessageBox::Yes) << 3 << "The following requests will be declined:"
        << QStringList{"CalendarDayOffEntry Ada 03-06 Vacation 300", "CalendarDayOffEntry Ada 03-07 Vacation 300"};
    // The declined request does not take its entries away: each day ends up with both the day off
    // and the late shift.
    QTest::newRow("a shift instead: declined")
        << "SHIFT_<late>" << int(QMessageBox::Yes) << 3 << "The following requests will be declined:"
        << QStringList{"CalendarDayOffEntry Ada 03-06 Vacation 240", "CalendarDayOffEntry Ada 03-07 Vacation 240",
                       "CalendarShiftEntry Ada 03-06 Late", "CalendarShiftEntry Ada 03-07 Late"};
    // The question still names the request as one that would be declined, but after No it stays
    // pending, with status 1, and the entries keep their 240 minutes.
    QTest::newRow("answered No: nothing changes") << "DAYOFF__<vacation>_300" << int(QMessageBox::No) << 1
                                                  << "The following requests will be declined:" << unchanged;
}

void AssignmentManagerTest::pendingRequestsSettleWithTheAssignment()
{
    QFETCH(QString, key);
    QFETCH(int, answer);
    QFETCH(int, status);
    QFETCH(QString, listedAs);
    QFETCH(QStringList, ada);
    TestBed bed;
    bed.manager->initHandlersWithDefaultDialogs();
    bindStandIn<common::ITakeDayOffDialog, TakeDayOff>();
    bindStandIn<common::ICalendarEntryCollisionDialog, Collisions>();
    TakeDayOff::accept = true;
    // The requested days off collide with the new assignment: nothing kept, nothing removed first.
    Collisions::accept = true;
    Collisions::keep = {};
    Collisions::remove = {};
    const auto user = bed.users[0];
    const QList<QDate> days{workWeek()[0], workWeek()[1]};
    // A single request covers both days and is attached to both entries, so settling it once has
    // to settle the whole span.
    auto request = bed.make<db::DayOffRequest>();
    request->setStatus(db::AttendanceRequestStatus::Pending);
    request->setFromDate(days[0]);
    request->setToDate(days[1]);
    for (const QDate& date : days) {
        auto entry =
            common::UserCalendarHelper::createDayOffEntry(user, date, bed.vacation->getId(), bed.entities, 240, {});
        entry->setDayOffRequest(request);
    }
    // The answer the host gives to the question must be in place before the choice, because
    // choose() runs the action and the question with it.
    bed.answer = QMessageBox::StandardButton(answer);

    QVERIFY(bed.choose(bed.selection({user}, days), withIds(key, bed)));

    QCOMPARE(int(request->getStatus()), status);
    // Two entries belong to the request, but it is asked about once, with its span from 6 to 7
    // March.
    QCOMPARE(bed.messages().size(), 1);
    // The beginning of the message is compared, with its title before the bar. The listed request
    // names its kind, the user, the span and the type.
    QVERIFY2(bed.messages()[0].startsWith("Pending requests|" + listedAs
                                          + "\n(Day off request) Ada: 2028-03-06-2028-03-07 "
                                            "Vacation\nDo you wish to proceed?"),
             qPrintable(bed.messages()[0]));
    QCOMPARE(bed.entries({user}), ada);
}

void AssignmentManagerTest::restDaysLeftOutAreToldOnce()
{
    TestBed bed;
    bindStandIn<common::ITakeDayOffDialog, TakeDayOff>();
    TakeDayOff::accept = true;
    QMap<std::shared_ptr<db::User>, QMap<QDate, int>> shown;
    // Element 1 of the arguments maps each user to the days offered with their minutes. The copy
    // shows what the dialog was asked to take, before anything is created.
    TakeDayOff::seen = [&](auto& dialog) { shown = std::get<1>(dialog.arguments); };
    // Saturday and Sunday are rest days; the vacation is not taken on them.
    const QList<QDate> days{QDate(2028, 3, 10), QDate(2028, 3, 11), QDate(2028, 3, 12)};

    QVERIFY(bed.choose(bed.selection(bed.users, days), withIds("DAYOFF__<vacation>_-1", bed)));

    // Friday alone reaches the dialog. The rest days are sorted out beforehand, so the operator
    // does not decide on days that cannot be taken.
    QCOMPARE(shown.value(bed.users[0]).keys(), QList<QDate>{days[0]});
    // Nine user-days are selected: three Fridays get the vacation, and the six on Saturday and
    // Sunday make up the number in the message below.
    QCOMPARE(bed.entries(bed.users).size(), 3);
    QCOMPARE(bed.messages(),
             QStringList{"Calendar|6 selected days were left unchanged:\n"
                         "6 days: the day-off type is not available on rest days"});
    TakeDayOff::seen = nullptr;

    // Rest days alone do not offer the type at all.
    QVERIFY(!bed.choose(bed.selection(bed.users, {days[1], days[2]}), withIds("DAYOFF__<vacation>_-1", bed)));
    // The refused choice is looked at in the menu itself: the type is still listed, with the
    // reason behind its name, and the 0 at the end of the text is isEnabled().
    QMenu* menu = bed.open(bed.selection(bed.users, {days[1], days[2]}));
    QVERIFY(menu);
    QStringList titles;
    for (QAction* action : menu->actions().first()->menu()->actions())
        titles << QStringLiteral("%1 %2").arg(action->text()).arg(action->isEnabled());
    QCOMPARE(titles, QStringList{"Vacation (Not available on rest days) 0"});
    menu->close();
}

void AssignmentManagerTest::unboundDialogIsToldAndAbandoned()
{
    TestBed bed;
    // The choice itself succeeds, as the entry is on offer; the action then gives up for want of a
    // dialog. The test relies on no binding from an earlier test being in force.
    QVERIFY(bed.choose(bed.selection(bed.users), withIds("DAYOFF__<vacation>_240", bed)));
    QCOMPARE(bed.messages(), QStringList{"Calendar|This operation is not available: no dialog is installed for it."});
    QCOMPARE(bed.entries(bed.users), QStringList());
}

void AssignmentManagerTest::fixingADayWritesItsActivities_data()
{
    QTest::addColumn<QString>("key");
    // The lines consist of the kind, start and end with the day of the month, the code's id or 0
    // for none, and the milliseconds by which the last modification lies after the oldest one.
    QTest::addColumn<QStringList>("activities");
    // The early shift's day runs from midnight to midnight, its work from 6:00 to 14:00, its last minute included.
    // Last modified: the work interval exactly a second after the span that covers the day.
    QTest::newRow("whole day") << "FIX_DAY_<early>"
                               << QStringList{"0 06 00:00-07 00:00 code 2 +0ms", "0 06 06:00-06 14:01 code 1 +1000ms"};
    // The action runs twice, but two activities are expected and not four. Each is a single
    // moment, so start and end are equal; the leave is at 14:01 because the minute of 14:00 still
    // counts as work.
    QTest::newRow("arrival and leave, twice: the second finds the first")
        << "FIX_ARRIVAL_LEAVE_<early>"
        << QStringList{"1 06 06:00-06 06:00 code 0 +0ms", "2 06 14:01-06 14:01 code 0 +0ms"};
}

void AssignmentManagerTest::fixingADayWritesItsActivities()
{
    QFETCH(QString, key);
    QFETCH(QStringList, activities);
    TestBed bed;
    // The activities of the whole day refer to codes 1 and 2, so both have to be known to the
    // entity manager before the action runs.
    for (int id : {1, 2}) {
        auto code = std::make_shared<db::ActivityCode>(true, nullptr, id);
        bed.entities->add(int(db::EntityType::ActivityCode), code);
    }
    const auto ada = bed.users[0];
    const QDate monday = workWeek()[0];
    QSignalSpy edited(bed.manager.get(), &AssignmentManager::activitiesEdited);

    // Only the arrival and leave row gets this first run. It happens before the time is taken, so
    // stamps left over from it would be older than the window checked below.
    if (key.startsWith(AssignmentManager::FIX_ARRIVAL_LEAVE_PREFIX))
        QVERIFY(bed.choose(bed.selection({ada}, {monday}), withIds(key, bed)));
    const QDateTime before = QDateTime::currentDateTime();
    QVERIFY(bed.choose(bed.selection({ada}, {monday}), withIds(key, bed)));
    const QDateTime after = QDateTime::currentDateTime();

    QDateTime oldest;
    // Finds the oldest stamp, which serves as the zero point for the offsets and shows whether any
    // activity was left with a stamp from before the last run.
    for (const auto& activity : ada->getCustomActivities()) {
        if (!oldest.isValid() || activity->getLastModified() < oldest)
            oldest = activity->getLastModified();
    }
    // The last run stamps every activity it touched, found ones included.
    QVERIFY2(oldest >= before && oldest <= after, qPrintable(oldest.toString(Qt::ISODateWithMs)));
    // Absolute times change with every run. Offsets from the oldest stamp do not, so they can be
    // compared as fixed text, such as +1000ms for the work interval.
    QStringList made;
    for (const auto& activity : ada->getCustomActivities()) {
        const auto code = activity->getActivityCode();
        made << QStringLiteral("%1 %2-%3 code %4 +%5ms")
                    .arg(int(activity->getKind()))
                    .arg(activity->getStart().toString(QStringLiteral("dd hh:mm")),
                         activity->getEnd().toString(QStringLiteral("dd hh:mm")))
                    .arg(code ? code->getId() : 0)
                    .arg(oldest.msecsTo(activity->getLastModified()));
    }
    // Sorted so that the order in which the user holds the activities does not matter; the kind
    // comes first in the text.
    made.sort();
    QCOMPARE(made, activities);
    // Requires at least one signal and sets no exact number, since one row runs the action twice.
    QVERIFY(edited.size() >= 1);
}

void AssignmentManagerTest::aFailedRandomCheckIsDismissedOnce()
{
    TestBed bed;
    const auto ada = bed.users[0];
    const QDate monday = workWeek()[0];
    // The worktime is made by hand with just the problem flag set. The manager learns of the
    // failed check through this map of user and day, which is handed over when the menu is opened.
    common::AggregatedWorktime failed;
    failed.problems_ = db::WorktimeProblems::RandomCheckingFail;
    const AssignmentManager::WorktimeMap worktimes{{ada, {{monday, failed}}}};
    const auto selection = bed.selection({ada}, {monday});

    const QDateTime before = QDateTime::currentDateTime();
    // Dismissing writes a correction on the user. The worktimes passed in later calls still show
    // the failure, so it is this correction that takes the entry off the menu and puts the undo
    // there.
    QVERIFY(bed.choose(selection, AssignmentManager::BAGCHECK_FAIL_DISMISS_KEY, 0xFFFF, worktimes));
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(ada->getWorktimeCorrections().size(), 1);
    const auto dismissal = ada->getWorktimeCorrections().first();
    // The correction is made for the day, at the daily report level, and the stamp has to lie
    // within the time the action ran.
    QCOMPARE(int(dismissal->getReportLevel()), int(db::WorktimeReportLevel::Daily));
    QVERIFY(dismissal->getLastModified() >= before && dismissal->getLastModified() <= after);
    // Dismissed: only the undo is offered now.
    QVERIFY(!bed.choose(selection, AssignmentManager::BAGCHECK_FAIL_DISMISS_KEY, 0xFFFF, worktimes));
    QCOMPARE(ada->getWorktimeCorrections().size(), 1);
    QVERIFY(bed.choose(selection, AssignmentManager::RESET_BAGCHECK_FAIL_DISMISS_KEY, 0xFFFF, worktimes));
    // The undo removes the correction itself, so the user is back to having none.
    QCOMPARE(ada->getWorktimeCorrections().size(), 0);
    // Without the worktimes the host does not know of a failed check.
    QVERIFY(!bed.choose(selection, AssignmentManager::BAGCHECK_FAIL_DISMISS_KEY));
}

// The dialog opens once, modal, for every user-day of the selection; the
// action ends once when chosen and once more when the dialog has closed.
void AssignmentManagerTest::overtimeIsScheduledInOneDialogForTheWholeSelection()
{
    TestBed bed;
    bed.profile->setOvertimeSchedulingMethod(db::OvertimeSchedulingMethods::Requested);
    bindStandIn<common::IOvertimeSchedulingDialog, OvertimeScheduling>();
    QString title;
    bool modal = false;
    common::IOvertimeSchedulingDialog::Arguments asked;
    // The dialog is gone once the action has ended, so title, modality and arguments are copied
    // while it is open.
    OvertimeScheduling::seen = [&](auto& dialog) {
        title = dialog.windowTitle();
        modal = dialog.isModal();
        asked = dialog.arguments;
    };
    QSignalSpy finished(bed.manager.get(), &AssignmentManager::actionFinished);
    // mid(1, 3) takes three days from the second on, Tuesday 7 to Thursday 9 March. A part of the
    // week shows that the selection is passed on and not the whole week.
    const QList<QDate> days = workWeek().mid(1, 3);

    QVERIFY(bed.choose(bed.selection(bed.users, days), AssignmentManager::SCHEDULE_OVERTIME_KEY));

    QCOMPARE(OvertimeScheduling::opened, 1);
    QCOMPARE(title, QStringLiteral("Schedule overtime"));
    QVERIFY(modal);
    // The dialog gets the same entity manager as the bed, so its changes land where the manager's
    // own do.
    QCOMPARE(std::get<0>(asked), bed.entities);
    const QSet<QDate> daySet(days.cbegin(), days.cend());
    // The expected argument is the full grid, each of the three users with all three days,
    // including days that have no overtime yet.
    QMap<std::shared_ptr<db::User>, QSet<QDate>> everyDay;
    for (const auto& user : bed.users)
        everyDay[user] = daySet;
    QCOMPARE(std::get<1>(asked), everyDay);
    QList<int> sizes;
    for (const auto& emitted : finished)
        sizes << emitted.first().value<Pairs>().size();
    std::sort(sizes.begin(), sizes.end());
    // Two announcements are expected: one with the nine chosen user-days and one with an empty
    // list. They are sorted by size, so the test does not fix which comes first.
    QCOMPARE(sizes, (QList<int>{0, 9}));
    QVERIFY(bed.messages().isEmpty());
    OvertimeScheduling::seen = nullptr;
}

// Only the schedules of the chosen user-days go.
void AssignmentManagerTest::resetOvertimeRemovesTheSelectedDaysSchedules()
{
    TestBed bed;
    const auto ada = bed.users[0];
    const auto bob = bed.users[1];
    const QList<QDate> week = workWeek();
    // The schedule is tied to the user from its own side, through setAffectedUser, and read back
    // from the user's side in datesOf below.
    const auto schedule = [&bed](const std::shared_ptr<db::User>& user, const QDate& date) {
        auto made = bed.make<db::OvertimeSchedule>();
        made->setDate(date);
        made->setDuration(60);
        made->setAffectedUser(user);
    };
    // Ada gets Monday, Tuesday and Friday and Bob gets Monday, so there is one schedule outside
    // the chosen days and one of a user who is not chosen.
    for (const int day : {0, 1, 4})
        schedule(ada, week[day]);
    schedule(bob, week[0]);
    const auto datesOf = [](const std::shared_ptr<db::User>& user) {
        QList<QDate> dates;
        for (const auto& standing : user->getOvertimeSchedules())
            dates << standing->getDate();
        std::sort(dates.begin(), dates.end());
        return dates;
    };
    QSignalSpy reset(bed.manager.get(), &AssignmentManager::assignmentsReset);
    QSignalSpy finished(bed.manager.get(), &AssignmentManager::actionFinished);

    // Nothing to reset over days without schedules.
    QVERIFY(!bed.choose(bed.selection({ada}, week.mid(2, 2)), AssignmentManager::RESET_OVERTIME_KEY));
    // Monday to Wednesday are chosen. Ada's first two schedules go, and Friday's stays because it
    // lies outside the selection.
    QVERIFY(bed.choose(bed.selection({ada}, week.mid(0, 3)), AssignmentManager::RESET_OVERTIME_KEY));

    QCOMPARE(datesOf(ada), QList<QDate>{week[4]});
    QCOMPARE(datesOf(bob), QList<QDate>{week[0]});
    // One reset signal is sent for each selected day, including Wednesday, which had no schedule.
    // The end of the action is announced once, with the same three cells.
    QCOMPARE(reset.size(), 3);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().value<Pairs>().size(), 3);
    QVERIFY(bed.messages().isEmpty());
}

void AssignmentManagerTest::pluginHandlersJoinThroughTheHook()
{
    TestBed bed;
    NoteHandler* handler = nullptr;
    client::IClientPlugin* plugin = nullptr;
    // The hook has to be registered before a manager is built, because it is called during
    // construction; the check for the handler right after that depends on it.
    bed.hooks->addAssignmentsHook(plugin, [&](AssignmentManager* manager) {
        handler = new NoteHandler(manager);
        manager->addCustomAssignments(handler);
    });
    // The bed's first manager was built without the hook, so it is replaced. Spies must be
    // attached after this line, since the old manager goes away with the assignment.
    bed.manager = std::make_unique<AssignmentManager>(bed.entities, bed.settings, bed.auth, bed.hooks, nullptr,
                                                      &bed.host, nullptr);
    QVERIFY(handler);
    QSignalSpy finished(bed.manager.get(), &AssignmentManager::actionFinished);
    const QList<QDate> days{workWeek()[0], workWeek()[1]};

    QVERIFY(bed.choose(bed.selection({bed.users[0]}, days), QStringLiteral("NOTE_KEY")));

    // Both days come in one action and in the order of the selection.
    QCOMPARE(handler->executed, days);
    // The handler took the action over: the manager announces nothing of its own.
    QCOMPARE(finished.size(), 0);

    // Puts an entry on the first day alone, so that there is something to reset there. The handler
    // is still told of both days, and the rest day is gone afterwards.
    common::UserCalendarHelper::createRestDayEntry(bed.users[0], days[0], bed.entities, {});
    QVERIFY(bed.choose(bed.selection({bed.users[0]}, days), AssignmentManager::RESET_KEY));
    QCOMPARE(handler->resets, days);
    QCOMPARE(bed.entries(bed.users), QStringList());
}

void AssignmentManagerTest::exportHoldsOnlyTheCalendarTypes()
{
    TestBed bed;
    QVERIFY(bed.choose(bed.selection(bed.users), AssignmentManager::REST_DAY_KEY));
    // A change to a user gives the manager something modified that is not a calendar type, to show
    // that it stays out of the export.
    bed.users[0]->setDisplayName(QStringLiteral("Ada Changed"));
    auto changes = std::make_shared<common::DataSet>();

    AssignmentManager::exportEntityChanges(bed.entities, changes);

    QStringList tags;
    // Empty portions are passed over here, which leaves the created rest days as the one portion
    // with content.
    for (auto it = changes->getTaggedEntities().cbegin(); it != changes->getTaggedEntities().cend(); ++it)
        if (!it.value().isEmpty())
            tags << it.key();
    QCOMPARE(tags, QStringList{common::DataSet::createdTag + db::CalendarRestDayEntry::typeName});
    // Portions are present for 16 types under three tags each, 48 in all, even where they are
    // empty. Exporting one more type changes this number.
    QCOMPARE(changes->getTaggedEntities().size(), 16 * 3);
}

void AssignmentManagerTest::exportWithoutSnapshotAddsNothing()
{
    auto manager = std::make_shared<EntityManager>();
    // The manager holds a new rest day but no snapshot to compare with. There is something to
    // export, so an empty result cannot be put down to an empty manager.
    manager->setAsOwnerOfEntities(true);
    manager->create(db::EntityType::CalendarRestDayEntry);
    auto changes = std::make_shared<common::DataSet>();

    // The exception has to come before the data set is touched: a failed export must leave neither
    // entities nor relations behind.
    QVERIFY_EXCEPTION_THROWN(AssignmentManager::exportEntityChanges(manager, changes), std::runtime_error);

    QVERIFY(changes->getTaggedEntities().isEmpty());
    QVERIFY(changes->getTaggedRelations().isEmpty());
}

// The generated moc code is included after the class because the class lives in this source file
// and no header provides it.
QTEST_MAIN(AssignmentManagerTest)
#include "tst_AssignmentManager.moc"
