/*
 * Writes a list of entries into the users' calendars and reports the outcome through the manager's
 * signals. execute first has pending requests settled, then removes the entries the collision
 * answer gave up, then applies the new ones in list order, so this class changes nothing while the
 * operation can still be called off. ActionState gathers what the single steps finished or
 * skipped, and the closing signals and the message about skipped days are drawn from it. The
 * handlers come after the entries, and the first one that accepts the list takes the place of the
 * closing signals.
 */
#include "calendar/private/AssignmentEntryApplier.h"

#include "CoreLogging.h"
#include "calendar/AssignmentHandler.h"
#include "calendar/private/AssignmentDialogs.h"
#include "calendar/private/AssignmentKeys.h"
#include "calendar/private/AssignmentOperation.h"
#include "calendar/private/PendingRequestSettler.h"
#include "calendar/private/UserDayEntries.h"
#include "entitymanager/EntityManager.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/common/ui/IOvertimeSchedulingDialog.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/CalendarExtraWorkDayEntry.h"
#include "sarvik/db/CalendarRestDayEntry.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/CalendarWorkDayEntry.h"
#include "sarvik/db/CustomActivity.h"
#include "sarvik/db/CustomActivityKind.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/RecurringHoliday.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorkTimeline.h"
#include "sarvik/db/WorktimeCorrection.h"
#include "sarvik/db/WorktimeCorrectionKind.h"
#include "sarvik/db/WorktimeReportLevel.h"
#include "sarvik/db/WorktimeShift.h"

#include <QDateTime>

namespace sarvik::client {

namespace {

using Type = db::EntityType;
using M = AssignmentManager;
using EntrySet = AssignmentManager::EntrySet;
using EntryList = AssignmentManager::EntryList;

} // namespace

// Returns true only when a handler took over. False comes back both when the pending requests were
// not settled, with no entry applied, and when the entries were applied without a handler, so a
// caller cannot read it as failure.
bool AssignmentEntryApplier::execute(const QList<EntryData>& entries, const AssignmentManager::RepeatHandler& repeat)
{
    const auto keep = UserDayEntries::userDays(operation.entriesToKeep);
    // Matches by user and day, not by type: one kept entry shields its whole day from the new
    // entries. Both loops use the same test, so no request is settled for a day that is then left
    // out.
    const auto kept = [&](const EntryData& entry) { return keep.value(entry.user).contains(entry.date); };
    PendingRequestSettler::PendingEntryMap newEntries;
    ActionState state;
    for (const EntryData& entry : entries) {
        if (kept(entry))
            continue;
        // Only -1 asks for the user's default time of that day; any other value is used as given,
        // so 240 stays 240 and 0 stays 0.
        const int minutes =
            entry.accountedTime == -1 ? UserDayEntries::defaultDayOffTime(entry.user, entry.date) : entry.accountedTime;
        QMap<Type, QPair<int, int>> slot;
        const auto map = AssignmentKeys::entryMap(entry);
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            slot.insert(it.key(), {it.value(), minutes});
        newEntries[entry.user][entry.date] = slot;
        state.actionDates[entry.user].insert(entry.date);
    }
    if (!PendingRequestSettler(services.parentWidget).settle(newEntries)) {
        // The set lives in the operation and outlasts this call; clearing it keeps the removals of
        // a refused run from being carried out by a later one.
        operation.entriesToRemove.clear();
        return false;
    }
    // Removal has to come before the entries are applied, because applyDayOff looks at the day's
    // entries to tell whether it is a rest day. A rest day given up in the collision answer must
    // not count any more by then.
    for (const auto& entry : std::as_const(operation.entriesToRemove))
        entry->remove();
    operation.entriesToRemove.clear();
    state.workdayMask = services.settingsCache->getValue(db::SettingsDataKey::WorkingDays).toInt();
    // Exceptions and holidays are read once for the whole list and shared through the state, since
    // applyDayOff and fixDay need them for each entry.
    state.exceptions = services.entityManager->getAll<db::CalendarException>();
    state.holidays = services.entityManager->getAll<db::RecurringHoliday>();
    for (const EntryData& entry : entries) {
        if (kept(entry))
            state.skipped[AssignmentManager::tr("kept as the collision answer said")] += 1;
        else
            apply(entry, state);
    }
    bool handled = false;
    // The order of the handlers decides: the first to return true ends the loop, and the two
    // closing signals below are then not sent from here.
    for (AssignmentHandler* handler : std::as_const(services.handlers)) {
        if (handler->execute(&services.manager, entries, services.entityManager)) {
            handled = true;
            break;
        }
    }
    // apply only collects the users of repeat entries, so one request goes out for all of them
    // together, over the selection's first to last date. The callback may be empty; the signal is
    // sent either way.
    if (!state.repeatUserIds.isEmpty()) {
        const M::OperationInfo& info = operation.info;
        emit services.manager.repeatRequested(info.firstDate, info.lastDate, state.repeatUserIds);
        if (repeat)
            repeat(info.firstDate, info.lastDate, state.repeatUserIds);
    }
    if (!handled) {
        emit services.manager.dayOffAssignmentsAdded(state.dayOffDates);
        emit services.manager.actionFinished(state.finished.values());
    }
    // The message comes last, so that listeners have been told of the changes before the operator
    // is shown what was left out.
    dialogs.tellSkipped(state.skipped);
    return handled;
}

// Carries out one entry and notes it in the state. Entries that alter the calendar end in changed
// or reset, which tell the views and mark the day as finished. Fixing a day, scheduling overtime
// and adding a dismissal only mark it, and a repeat entry does not even do that.
void AssignmentEntryApplier::apply(const EntryData& entry, ActionState& state)
{
    const auto& user = entry.user;
    const QDate& date = entry.date;
    const auto finish = [&] { state.finished.insert({user->getId(), date}); };
    const auto changed = [&] {
        emit services.manager.assignmentsChanged(user, date);
        finish();
    };
    // Sends assignmentsReset first and then all that a change sends, so a listener to
    // assignmentsChanged alone also learns of resets.
    const auto reset = [&] {
        emit services.manager.assignmentsReset(user, date);
        changed();
    };
    const auto skip = [&](const QString& reason) { state.skipped[reason] += 1; };
    // No entry needs sparing here: execute has already dropped the kept days, so the helpers get
    // an empty set.
    const EntrySet none;
    switch (entry.dataType) {
    case M::DayOff:
    case M::DayOffWithShift:
        if (!user->getCalendar())
            skip(AssignmentManager::tr("the user has no calendar"));
        else if (entry.dataType == M::DayOff ? applyDayOff(entry, state) : applyDayOffWithShift(entry, state))
            changed();
        return;
    case M::Shift:
        // The day's days off are removed at this point only when a single cell is selected. For a
        // larger selection what happens to them is left to createShiftEntry.
        if (operation.info.isSingleCell)
            removeAll(common::UserCalendarHelper::getCalendarEntries(user, date, Type::CalendarDayOffEntry, true));
        emit services.manager.shiftAssignmentAdded(
            user, date,
            common::UserCalendarHelper::createShiftEntry(user, date, entry.shiftId, services.entityManager, none));
        changed();
        return;
    case M::ExtraShift:
        if (operation.info.isSingleCell)
            removeAll(common::UserCalendarHelper::getCalendarEntries(user, date, Type::CalendarShiftEntry, true));
        emit services.manager.extraShiftAssignmentAdded(
            user, date,
            common::UserCalendarHelper::createExtraShiftEntry(user, date, entry.shiftId, services.entityManager, none));
        changed();
        return;
    case M::RestDay:
        emit services.manager.restDayAdded(
            user, date, common::UserCalendarHelper::createRestDayEntry(user, date, services.entityManager, none));
        changed();
        return;
    case M::WorkDay:
        emit services.manager.workDayAdded(
            user, date, common::UserCalendarHelper::createWorkDayEntry(user, date, services.entityManager, none));
        changed();
        return;
    case M::Reset:
        // The handlers reset their part first, while the day's calendar entries are still there.
        for (AssignmentHandler* handler : std::as_const(services.handlers))
            handler->reset(user, date, none);
        common::UserCalendarHelper::resetCalendarEntries(user, date, none);
        reset();
        return;
    case M::ResetDayOffs:
        common::UserCalendarHelper::resetCalendarEntriesOfType(user, date, Type::CalendarDayOffEntry, none);
        reset();
        return;
    case M::ResetShifts:
        common::UserCalendarHelper::resetCalendarEntriesOfType(user, date, Type::CalendarShiftEntry, none);
        common::UserCalendarHelper::resetCalendarEntriesOfType(user, date, Type::CalendarExtraWorkDayEntry, none);
        reset();
        return;
    case M::Repeat:
        state.repeatUserIds << user->getId();
        return;
    case M::FixDay:
    case M::FixArrivalLeave:
        if (fixDay(entry, state))
            finish();
        else
            skip(AssignmentManager::tr("the shift is unknown or has no work time on that day"));
        return;
    case M::ScheduleOvertime:
        scheduleOvertime(state);
        finish();
        return;
    case M::ResetOvertime: {
        // The schedules of the date are collected first, so that the reset runs after the loop
        // over the user's schedules has ended.
        QList<std::shared_ptr<db::OvertimeSchedule>> schedules;
        for (const auto& schedule : user->getOvertimeSchedules()) {
            if (schedule->getDate() == date)
                schedules << schedule;
        }
        common::UserCalendarHelper::resetOvertimeSchedules(schedules);
        reset();
        return;
    }
    case M::BagcheckFailDismiss: {
        // Asking twice adds no second dismissal: when the day already has one, the entry ends here
        // without a signal or a finished mark.
        if (!UserDayEntries::randomCheckDismissals(user, date).isEmpty())
            return;
        const auto correction = services.entityManager->create<db::WorktimeCorrection>();
        correction->setKind(db::WorktimeCorrectionKind::RandomCheckingDismissal);
        correction->setDate(date);
        correction->setReportLevel(db::WorktimeReportLevel::Daily);
        correction->setLastModified(QDateTime::currentDateTime());
        correction->setUser(user);
        emit services.manager.activitiesEdited();
        finish();
        return;
    }
    case M::ResetBagcheckFailDismiss:
        for (const auto& correction : UserDayEntries::randomCheckDismissals(user, date))
            correction->remove();
        reset();
        return;
    default:
        qCWarning(lcPorvaneCore) << "AssignmentManager::executeAction() -> switch (entryData.dataType) -> default "
                                    "case, this should not happen, entryData.dataType =="
                                 << entry.dataType;
    }
}

// Returns false when the day off was refused, and apply then sends no change for the day. The
// refusal is counted here under its reason, because the caller does not know it.
bool AssignmentEntryApplier::applyDayOff(const EntryData& entry, ActionState& state)
{
    const auto& user = entry.user;
    const QDate& date = entry.date;
    const int minutes = entry.accountedTime == -1 ? UserDayEntries::defaultDayOffTime(user, date) : entry.accountedTime;
    const bool restDay =
        common::WorktimeHelper::isRestDay(date, user, state.workdayMask, UserDayEntries::on(user, date),
                                          state.exceptions, state.holidays, {Type::CalendarDayOffEntry});
    const auto type = services.entityManager->getById<db::DayOffType>(entry.dayOffTypeId);
    // Turns away only a known type that excludes rest days. An unknown type id gives null and
    // passes on to createDayOffEntry.
    if (restDay && type && !type->getIsAvailableOnRestDays()) {
        state.skipped[AssignmentManager::tr("the day-off type is not available on rest days")] += 1;
        return false;
    }
    const auto dayOff = common::UserCalendarHelper::createDayOffEntry(user, date, entry.dayOffTypeId,
                                                                      services.entityManager, minutes, {});
    emit services.manager.dayOffAssignmentAdded(user, date, dayOff);
    state.dayOffDates[user] << date;
    return true;
}

// Creates the shift and then the day off on the same date. Unlike applyDayOff it makes no rest-day
// check, so it has no refusal to report and returns true throughout.
bool AssignmentEntryApplier::applyDayOffWithShift(const EntryData& entry, ActionState& state)
{
    const auto& user = entry.user;
    const QDate& date = entry.date;
    const auto shift = services.entityManager->getById<db::WorktimeShift>(entry.shiftId);
    // The shift's own default time wins over the time in the entry: with a default of 480, an
    // entry asking for 240 is stored with 480. The entry's value counts only when the shift id is
    // unknown.
    const int minutes = shift ? shift->getDayOffDefaultTime() : entry.accountedTime;
    // The day's days off stay while the shift goes in.
    const auto dayOffs =
        common::UserCalendarHelper::getCalendarEntries(user->getCalendar(), date, Type::CalendarDayOffEntry, false);
    const auto shiftEntry = common::UserCalendarHelper::createShiftEntry(
        user, date, entry.shiftId, services.entityManager, EntrySet(dayOffs.cbegin(), dayOffs.cend()));
    const auto dayOff = common::UserCalendarHelper::createDayOffEntry(user, date, entry.dayOffTypeId,
                                                                      services.entityManager, minutes, {});
    emit services.manager.dayOffAssignmentAdded(user, date, dayOff);
    state.dayOffDates[user] << date;
    emit services.manager.shiftAssignmentAdded(user, date, shiftEntry);
    return true;
}

void AssignmentEntryApplier::removeAll(const EntryList& entries)
{
    for (const auto& entry : entries)
        entry->remove();
}

// Records custom activities that make the day match its shift, either as two intervals or as an
// arrival and a leave. Shift and timeline are both checked before anything is created, so a false
// result leaves no half-written day behind; apply then counts the day as skipped.
bool AssignmentEntryApplier::fixDay(const EntryData& entry, const ActionState& state)
{
    const bool wholeDay = entry.dataType == M::FixDay;
    qCDebug(lcPorvaneCore) << (wholeDay ? "Fixing the day with fully covering custom activity"
                                        : "Fixing the day with arrival and leave");
    const auto shift = services.entityManager->getById<db::WorktimeShift>(entry.shiftId);
    if (!shift) {
        qCDebug(lcPorvaneCore) << "invalid shift";
        return false;
    }
    const auto timeline =
        common::WorktimeHelper::getWorktimeline(shift, 0, entry.date, state.exceptions, state.holidays);
    if (!timeline) {
        qCDebug(lcPorvaneCore) << "invalid timeline";
        return false;
    }
    const QDateTime now = QDateTime::currentDateTime();
    // Gives an activity of the wanted kind, stamped with the common time now. With reuse it looks
    // for one the user already has on that date and creates one only if there is none; among
    // several, the last in the user's list is taken.
    const auto activity = [&](db::CustomActivityKind kind, bool reuse) {
        std::shared_ptr<db::CustomActivity> found;
        if (reuse) {
            for (const auto& existing : entry.user->getCustomActivities()) {
                if (existing->getDate() == entry.date && existing->getKind() == kind)
                    found = existing;
            }
        }
        if (!found) {
            found = services.entityManager->create<db::CustomActivity>();
            found->setUser(entry.user);
        }
        found->setDate(entry.date);
        found->setKind(kind);
        found->setLastModified(now);
        return found;
    };
    const QDateTime timelineStart = common::WorktimeHelper::getTimelineStart(timeline, entry.date, shift);
    const QDateTime timelineEnd = common::WorktimeHelper::getTimelineEnd(timeline, entry.date, shift);
    if (wholeDay) {
        // The first interval spans the whole shift and the second only the timeline. For a shift
        // from 6:00 to 22:00 with a timeline from 8:00 to 16:00, the second lies inside the first,
        // which is why their time stamps have to differ.
        const auto span = activity(db::CustomActivityKind::Interval, false);
        span->setStart(common::WorktimeHelper::getShiftStart(shift, entry.date));
        span->setEnd(common::WorktimeHelper::getShiftEnd(shift, entry.date));
        span->setActivityCode(services.entityManager->getById<db::ActivityCode>(2));
        const auto work = activity(db::CustomActivityKind::Interval, false);
        work->setStart(timelineStart);
        work->setEnd(timelineEnd);
        work->setActivityCode(services.entityManager->getById<db::ActivityCode>(1));
        // One second later, so that the work interval is the newer of the two.
        work->setLastModified(now.addSecs(1));
    } else {
        // Arrival and leave are points in time, so start and end are equal. Reuse lets a second
        // fix of the day move the existing marks instead of adding another pair.
        const auto arrival = activity(db::CustomActivityKind::Arrival, true);
        arrival->setStart(timelineStart);
        arrival->setEnd(timelineStart);
        const auto leave = activity(db::CustomActivityKind::Leave, true);
        leave->setStart(timelineEnd);
        leave->setEnd(timelineEnd);
    }
    emit services.manager.activitiesEdited();
    return true;
}

void AssignmentEntryApplier::scheduleOvertime(const ActionState& state)
{
    // Copied because the state belongs to execute, while the callback keeps its own list for the
    // signal. actionFinished is sent whether the dialog was accepted or not.
    const auto finished = state.finished;
    AssignmentManager* m = &services.manager;
    dialogs.open<common::IOvertimeSchedulingDialog>(
        m->parent(), common::IOvertimeSchedulingDialog::Arguments(services.entityManager, state.actionDates),
        [m, finished](common::IOvertimeSchedulingDialog* dialog) {
            AssignmentDialogs::run(dialog, AssignmentManager::tr("Schedule overtime"));
            emit m->actionFinished(finished.values());
        });
}

} // namespace sarvik::client
