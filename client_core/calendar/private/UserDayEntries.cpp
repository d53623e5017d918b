/*
 * Answers questions about one user's day by scanning the objects reached from the user and its
 * calendar; it keeps no state and changes none of them. The entry lookup by user goes through the
 * one by calendar, and the request checks share one status test that treats a missing request as
 * no match. The overtime and dismissal scans dereference the user at once, so they need a non-null
 * one.
 */
#include "calendar/private/UserDayEntries.h"

#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/AttendanceRequest.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/DayOffRequest.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/OvertimeScheduleRequest.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/WorktimeCorrection.h"
#include "sarvik/db/WorktimeCorrectionKind.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"
#include "sarvik/db/WorktimeShiftRequest.h"

namespace sarvik::client {

namespace {

using Type = db::EntityType;
using Status = db::AttendanceRequestStatus;

} // namespace

// A null calendar gives an empty list, and null entries are left out, so the elements of the
// result need no null test.
UserDayEntries::EntryList UserDayEntries::on(const std::shared_ptr<db::UserCalendar>& calendar, const QDate& date)
{
    EntryList out;
    if (!calendar)
        return out;
    for (const auto& entry : calendar->getCalendarEntries()) {
        if (entry && entry->getDate() == date)
            out << entry;
    }
    return out;
}

UserDayEntries::EntryList UserDayEntries::on(const std::shared_ptr<db::User>& user, const QDate& date)
{
    return on(user ? user->getCalendar() : nullptr, date);
}

bool UserDayEntries::isOfType(const EntryPtr& entry, Type type)
{
    return entry && entry->getType() == type;
}

// Days off are recognised by their class, shifts by their type tag. A null entry, one of another
// kind or one without a request gives false.
bool UserDayEntries::hasDeclinedRequest(const EntryPtr& entry)
{
    if (const auto dayOff = std::dynamic_pointer_cast<db::CalendarDayOffEntry>(entry))
        return hasStatus(dayOff->getDayOffRequest(), Status::Declined);
    if (isOfType(entry, Type::CalendarShiftEntry))
        return hasStatus(entry->getWorktimeShiftRequest(), Status::Declined);
    return false;
}

// A schedule without a request stands, as does one whose request has a status other than Declined.
// One is enough: a declined schedule beside one without a request still gives true.
bool UserDayEntries::hasStandingOvertime(const std::shared_ptr<db::User>& user, const QDate& date)
{
    for (const auto& schedule : user->getOvertimeSchedules()) {
        if (schedule->getDate() != date)
            continue;
        const auto request = schedule->getScheduleRequest();
        if (!request || request->getStatus() != Status::Declined)
            return true;
    }
    return false;
}

QList<std::shared_ptr<db::WorktimeCorrection>>
UserDayEntries::randomCheckDismissals(const std::shared_ptr<db::User>& user, const QDate& date)
{
    QList<std::shared_ptr<db::WorktimeCorrection>> out;
    for (const auto& correction : user->getWorktimeCorrections()) {
        if (correction->getDate() == date
            && correction->getKind() == db::WorktimeCorrectionKind::RandomCheckingDismissal)
            out << correction;
    }
    return out;
}

int UserDayEntries::defaultDayOffTime(const std::shared_ptr<db::User>& user, const QDate& date)
{
    const auto profile = common::WorktimeHelper::getWorktimeProfileOnDate(user, date);
    // The profile's value is only the starting point. With 480 from the profile and 360 from the
    // shift the result is 360; without a shift it stays 480.
    int minutes = profile ? profile->getDayOffDefaultTime() : -1;
    const auto shifts = common::UserCalendarHelper::getCalendarEntries(user, date, Type::CalendarShiftEntry, true);
    // Only the first shift entry counts. If the cast or the entry's shift is null, the profile's
    // value stays.
    const auto shiftEntry =
        shifts.isEmpty() ? nullptr : std::dynamic_pointer_cast<db::CalendarShiftEntry>(shifts.first());
    if (const auto shift = shiftEntry ? shiftEntry->getWorktimeShift() : nullptr)
        minutes = shift->getDayOffDefaultTime();
    return minutes;
}

// Several entries of one user on one date collapse into a single date. Entries without a calendar
// or a user are dropped.
QMap<std::shared_ptr<db::User>, QSet<QDate>> UserDayEntries::userDays(const AssignmentManager::EntrySet& entries)
{
    QMap<std::shared_ptr<db::User>, QSet<QDate>> out;
    for (const auto& entry : entries) {
        const auto calendar = entry ? entry->getUserCalendar() : nullptr;
        if (const auto user = calendar ? calendar->getUser() : nullptr)
            out[user].insert(entry->getDate());
    }
    return out;
}

} // namespace sarvik::client
