/*
 * Walks the selection's user-days once and folds what it finds into one OperationInfo. read drives
 * the walk and hands each day to evaluateAccess, evaluateProfile and evaluateEntries, which add to
 * the same info, so a single user-day can decide a flag for the whole selection. The first profile
 * met is carried along as the reference, and its rest-day handling goes into the operation at the
 * end. The collisions gathered here are what CollisionSettler looks up later.
 */
#include "calendar/private/OperationInfoReader.h"

#include "calendar/private/AssignmentOperation.h"
#include "calendar/private/UserDayEntries.h"
#include "entitymanager/EntityManager.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/CalendarLockingHandler.h"
#include "sarvik/common/DepartmentAdministratorAccess.h"
#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/DayOffRequest.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/RecurringHoliday.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeProblems.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShiftRequest.h"

#include <algorithm>

namespace sarvik::client {

namespace {

using Type = db::EntityType;
using Status = db::AttendanceRequestStatus;

// Maps the type of an existing entry to the types of new entry it stands in the way of. The
// relation is not symmetric: an existing day off blocks all five types, while a new day off
// collides only with another day off, so assigning one over a shift raises no collision. An
// existing entry whose type has no row collides with nothing.
const QMap<Type, QList<Type>>& collisionKeys()
{
    static const QMap<Type, QList<Type>> keys{
        {Type::CalendarExtraWorkDayEntry,
         {Type::CalendarShiftEntry, Type::CalendarRestDayEntry, Type::CalendarWorkDayEntry,
          Type::CalendarExtraWorkDayEntry}},
        {Type::CalendarDayOffEntry,
         {Type::CalendarDayOffEntry, Type::CalendarShiftEntry, Type::CalendarExtraWorkDayEntry,
          Type::CalendarRestDayEntry, Type::CalendarWorkDayEntry}},
        {Type::CalendarShiftEntry,
         {Type::CalendarShiftEntry, Type::CalendarExtraWorkDayEntry, Type::CalendarRestDayEntry,
          Type::CalendarWorkDayEntry}},
        {Type::CalendarRestDayEntry, {Type::CalendarShiftEntry, Type::CalendarWorkDayEntry}},
        {Type::CalendarWorkDayEntry, {Type::CalendarExtraWorkDayEntry, Type::CalendarRestDayEntry}},
    };
    return keys;
}

} // namespace

OperationInfoReader::OperationInfo OperationInfoReader::read(common::AdminAccessLevel additionalRequiredPages)
{
    OperationInfo info;
    const auto& selection = operation.selection;
    if (selection.isEmpty())
        return info;
    const auto& entityManager = services.entityManager;
    const auto access = services.authContext->getDepartmentAccess();
    const auto exceptions = entityManager->getAll<db::CalendarException>();
    const auto holidays = entityManager->getAll<db::RecurringHoliday>();
    const int workdayMask = services.settingsCache->getValue(db::SettingsDataKey::WorkingDays).toInt();
    std::shared_ptr<db::WorktimeProfile> reference;
    const int firstYear = selection.first().isEmpty() ? 0 : selection.first().first().year();
    info.isSingleCell = selection.size() == 1 && selection.first().size() == 1;
    info.isSingleUser = selection.size() == 1;
    for (auto it = selection.cbegin(); it != selection.cend(); ++it) {
        const auto& user = it.key();
        if (user->getHistoricValidTo().isValid())
            info.hasDeletedUsers = true;
        QDate earliest, latest;
        for (const QDate& date : it.value()) {
            evaluateAccess(info, access, additionalRequiredPages, user, date);
            info.hasLockedDays |= services.lockingHandler->isLocked(user->getCalendar(), date, true);
            info.spansMultipleYears |= date.year() != firstYear;
            const auto profile = common::WorktimeHelper::getWorktimeProfileOnDate(user, date);
            evaluateProfile(info, reference, profile);
            info.hasOvertimeSchedules |= UserDayEntries::hasStandingOvertime(user, date);
            const AssignmentManager::EntryList entries = UserDayEntries::on(user, date);
            // Must come before evaluateEntries, which takes some of these entries out of the list
            // again. The collisions are not reduced that way.
            info.entries << entries;
            for (const auto& entry : entries) {
                if (UserDayEntries::hasDeclinedRequest(entry))
                    continue;
                // Filed under the type being assigned, so that settling needs a single lookup: an
                // existing shift lands under extra work day, shift, rest day and work day.
                for (const Type key : collisionKeys().value(entry->getType()))
                    info.collisions[key] << entry;
            }
            // Once one day forbids it, the flag stays false for the rest of the walk.
            info.canAssignWorkDay = info.canAssignWorkDay && common::WorktimeHelper::canAssignWorkday(profile, entries);
            info.hasProfileRestDay |=
                common::WorktimeHelper::isRestDayByProfile(date, user, workdayMask, entityManager);
            // When the user calendar gives no answer for the day, that part counts as no rest day.
            info.hasRestDay |= common::WorktimeHelper::isRestDayByProfile(date, user, workdayMask, exceptions, holidays)
                || common::WorktimeHelper::isRestDayByUserCalendar(user, date, {}).value_or(false);
            evaluateEntries(info, entries);
            const auto worktimes = operation.aggregatedWorktimes.value(user);
            // A date without a computed worktime from the host sets neither random check flag.
            if (worktimes.contains(date)) {
                info.hasFailedRandomCheck |=
                    worktimes.value(date).getProblemList().contains(db::WorktimeProblems::RandomCheckingFail);
                info.hasRandomCheckDismissal |= !UserDayEntries::randomCheckDismissals(user, date).isEmpty();
            }
            // The dates come in the host's order, so the range is tracked by minimum and maximum,
            // not by first and last.
            earliest = earliest.isValid() ? std::min(earliest, date) : date;
            latest = latest.isValid() ? std::max(latest, date) : date;
        }
        if (!info.firstDate.isValid())
            info.firstDate = earliest;
        if (!info.lastDate.isValid())
            info.lastDate = latest;
        // The first user with dates fixes the range, and each later user must span exactly the
        // same one. With 3 to 5 May for one user and 3 to 6 May for the next, repeating is ruled
        // out.
        if (info.firstDate != earliest || info.lastDate != latest)
            info.canRepeat = false;
        // A range without gaps has one date more than the days between its ends. 3, 4 and 5 May
        // are 3 dates with a distance of 2 and pass; 3, 4 and 6 May are 3 dates with a distance of
        // 3, so a day is missing. This relies on each date being listed once per user.
        if (earliest.isValid() && it.value().size() <= earliest.daysTo(latest))
            info.isContiguous = false;
    }
    // Read only after the walk, when evaluateEntries has finished removing entries.
    info.hasEntries = !info.entries.isEmpty();
    // With several profiles in the selection, the method of the first one met is noted.
    if (!info.hasDayWithoutProfile && reference)
        operation.restDayHandlingMethod = reference->getRestDayHandlingMethod();
    return info;
}

// Each check covers one user on one date and its negated result is or-ed in, so one user-day
// without the right marks it missing for the whole selection.
void OperationInfoReader::evaluateAccess(OperationInfo& info, const common::DepartmentAdministratorAccess& access,
                                         common::AdminAccessLevel additional, const std::shared_ptr<db::User>& user,
                                         const QDate& date)
{
    const common::AdminAccessLevel calendar(common::AdminAccessLevelFlag::CalendarPage);
    const common::AdminAccessLevel activity(common::AdminAccessLevelFlag::BasicReportsPage);
    info.missingCalendarWriteAccess |= !access.canModifyUser(user, date, date, calendar, true);
    info.missingActivityWriteAccess |= !access.canModifyUser(user, date, date, activity, true);
    info.missingOvertimeWriteAccess |= !access.canModifyUser(user, date, date, calendar | activity, false);
    info.missingCalendarReadAccess |= !access.canReadUser(user, date, date, additional | calendar, true);
    info.missingActivityReadAccess |= !access.canReadUser(user, date, date, additional | activity, true);
}

// The reference is set by the first day that has a profile and kept across calls, so later
// profiles are compared with that one. A day without a profile returns before the comparison and
// never counts as a second profile.
void OperationInfoReader::evaluateProfile(OperationInfo& info, std::shared_ptr<db::WorktimeProfile>& reference,
                                          const std::shared_ptr<db::WorktimeProfile>& profile)
{
    if (!profile) {
        info.hasDayWithoutProfile = true;
        return;
    }
    if (!reference)
        reference = profile;
    if (profile != reference) {
        info.hasMultipleProfiles = true;
        info.hasMixedHourlyAbsenceAccounting |=
            profile->getHourlyAbsenceAccounting() != reference->getHourlyAbsenceAccounting();
    }
    info.overtimeSchedulingEnabled = int(reference->getOvertimeSchedulingMethod()) != 0;
}

void OperationInfoReader::evaluateEntries(OperationInfo& info, const AssignmentManager::EntryList& entries)
{
    // Runs over the day's own list, so removing from info.entries does not disturb the loop.
    for (const auto& entry : entries) {
        if (UserDayEntries::isOfType(entry, Type::CalendarShiftEntry)) {
            if (common::UserCalendarHelper::isEntryActive(entry)) {
                info.hasActiveShifts = true;
            } else {
                // An inactive shift leaves the list whatever became of its request; only a pending
                // request also sets a flag.
                info.entries.removeOne(entry);
                info.hasPendingShiftRequests |=
                    UserDayEntries::hasStatus(entry->getWorktimeShiftRequest(), Status::Pending);
            }
        } else if (UserDayEntries::isOfType(entry, Type::CalendarExtraWorkDayEntry)) {
            info.hasExtraShifts = true;
        } else if (const auto dayOff = std::dynamic_pointer_cast<db::CalendarDayOffEntry>(entry)) {
            const auto request = dayOff->getDayOffRequest();
            // A day off that has no request is treated like one whose request was accepted.
            if (!request || request->getStatus() == Status::Accepted) {
                info.hasResettableDayOffs = true;
            } else {
                info.entries.removeOne(entry);
                info.hasPendingDayOffRequests |= request->getStatus() == Status::Pending;
            }
            // Checked whatever the request's status, so even a pending day off rules out a rest
            // day when its type is not available on rest days.
            const auto type = dayOff->getDayOffType();
            if (type && !type->getIsAvailableOnRestDays())
                info.canAssignRestDay = false;
        }
    }
}

} // namespace sarvik::client
