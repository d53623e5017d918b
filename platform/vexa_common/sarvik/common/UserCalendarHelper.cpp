/*
 * Selects, ranks, creates and removes the entries of a user's calendar for one day. Nearly
 * everything rests on two private helpers: entriesOfDay collects the day's entries that are not
 * removed, in a fixed order, and requestStatus finds the request that decides whether an entry
 * counts as active, pending or dead. The create functions share one sequence: check the arguments,
 * remove conflicting entries, then make the new entry through the entity service, along with a
 * calendar if the user has none. No state is kept here between calls; changes are made on the
 * entity objects themselves.
 */
#include "sarvik/common/UserCalendarHelper.h"

#include "sarvik/common/IEntityService.h"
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
#include "sarvik/db/Delegacy.h"
#include "sarvik/db/DelegacyDeletionRequest.h"
#include "sarvik/db/DelegacyRequest.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/OvertimeScheduleDeletionRequest.h"
#include "sarvik/db/OvertimeScheduleRequest.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/WorktimeShift.h"
#include "sarvik/db/WorktimeShiftDeletionRequest.h"
#include "sarvik/db/WorktimeShiftRequest.h"

#include <algorithm>
#include <optional>

namespace sarvik::common {

namespace {

using Status = db::AttendanceRequestStatus;
using EntryPtr = UserCalendarHelper::EntryPtr;
using EntryList = UserCalendarHelper::EntryList;
using Type = db::EntityType;

// Dead requests hide their entry from getCalendarEntries, while pending ones do not.
bool isDead(Status status)
{
    return status == Status::Declined || status == Status::Withdrawn;
}

// An empty result means there is no request at all, which callers treat differently from any
// status: an entry without a request is active.
template <typename Request>
std::optional<Status> statusOf(const std::shared_ptr<Request>& request)
{
    if (!request)
        return std::nullopt;
    return request->getStatus();
}

// Null elements in the list are skipped, and an empty list gives false.
template <typename List>
bool anyPending(const List& requests)
{
    return std::any_of(requests.cbegin(), requests.cend(),
                       [](const auto& request) { return request && request->getStatus() == Status::Pending; });
}

// The status of the request that brought the entry; none when it was made
// without one.
std::optional<Status> requestStatus(const EntryPtr& entry)
{
    if (const auto dayOff = std::dynamic_pointer_cast<db::CalendarDayOffEntry>(entry)) {
        // A day off without a request of its own falls through to the worktime shift request at
        // the end.
        if (const auto status = statusOf(dayOff->getDayOffRequest()))
            return status;
    }
    if (const auto delegacyEntry = std::dynamic_pointer_cast<db::CalendarDelegacyEntry>(entry)) {
        const auto delegacy = delegacyEntry->getDelegacy();
        // A delegacy entry is judged by its delegacy alone and never reaches the worktime shift
        // request below. Without a delegacy, or without requests on it, there is no status, so the
        // entry counts as active. With several requests, the first in the list decides.
        if (!delegacy)
            return std::nullopt;
        const auto requests = delegacy->getDelegacyRequests();
        return requests.isEmpty() ? std::nullopt : statusOf(requests.first());
    }
    return statusOf(entry->getWorktimeShiftRequest());
}

// Every entry of the day, declined ones included, oldest first.
EntryList entriesOfDay(const std::shared_ptr<db::UserCalendar>& calendar, const QDate& date)
{
    EntryList entries;
    if (!calendar || !date.isValid())
        return entries;
    for (const auto& entry : calendar->getCalendarEntries()) {
        if (entry && !entry->isRemoved() && entry->getDate() == date)
            entries.append(entry);
    }
    // Saved entries by id, then new ones (negative ids) in the order made.
    const auto age = [](const EntryPtr& entry) { return std::make_pair(entry->getId() <= 0, qAbs(entry->getId())); };
    // The pair sorts false before true, so saved entries precede new ones, and the absolute value
    // then orders each group. Ids 7, -2, 3, -1 come out as 3, 7, -1, -2. The "first" entry picked
    // by the functions below depends on this order.
    std::sort(entries.begin(), entries.end(), [&age](const auto& a, const auto& b) { return age(a) < age(b); });
    return entries;
}

// Types are matched exactly through getType, not by inheritance. Since entriesOfDay also gives
// entries of declined and withdrawn requests, these are removed too, although getCalendarEntries
// never shows them. The loop runs over a separate list, so removing an entry does not disturb the
// iteration. Entries in keep are recognised by pointer, so another object with the same id is not
// protected.
void removeOfTypes(const std::shared_ptr<db::UserCalendar>& calendar, const QDate& date, const QList<Type>& types,
                   const UserCalendarHelper::EntrySet& keep)
{
    for (const auto& entry : entriesOfDay(calendar, date)) {
        if (types.contains(entry->getType()) && !keep.contains(entry))
            entry->remove();
    }
}

// A new entry of the type on the user's day, in the user's calendar.
template <typename T>
std::shared_ptr<T> createEntry(const std::shared_ptr<db::User>& user, const QDate& date, db::EntityType type,
                               const std::shared_ptr<IEntityService>& service)
{
    const auto calendar = UserCalendarHelper::getOrCreateCalendar(user, service);
    if (!calendar || !date.isValid())
        return nullptr;
    // A null result covers both a service that gives no entity and one that gives an entity of
    // another class than T.
    auto entry = std::dynamic_pointer_cast<T>(service->create(type));
    if (!entry)
        return nullptr;
    entry->setDate(date);
    entry->setUserCalendar(calendar);
    return entry;
}

// Null for a missing service, an unknown id or an entity of another class, so callers need a
// single check for all three.
template <typename T>
std::shared_ptr<T> byId(const std::shared_ptr<IEntityService>& service, db::EntityType type, int id)
{
    return service ? std::dynamic_pointer_cast<T>(service->getById(type, id, EntityQueryMethod::Current)) : nullptr;
}

// The first active entry ends the search, while a pending one is only remembered, because an
// active one may still follow. For pending A, active B, pending C the result is B; without B it is
// A. Entries of other classes are skipped, and null means neither kind was found.
template <typename T>
std::shared_ptr<T> firstActiveThenPending(const EntryList& entries)
{
    std::shared_ptr<T> pending;
    for (const auto& entry : entries) {
        auto typed = std::dynamic_pointer_cast<T>(entry);
        if (!typed)
            continue;
        if (UserCalendarHelper::isEntryActive(entry))
            return typed;
        if (!pending && UserCalendarHelper::isEntryPending(entry))
            pending = typed;
    }
    return pending;
}

} // namespace

EntryList UserCalendarHelper::getCalendarEntries(const std::shared_ptr<db::UserCalendar>& calendar, const QDate& date,
                                                 db::EntityType type, bool activeOnly)
{
    EntryList entries;
    for (const auto& entry : entriesOfDay(calendar, date)) {
        const auto status = requestStatus(entry);
        // Here isInstanceOf accepts derived types, so the abstract entry type matches every entry.
        // Without activeOnly, pending entries pass as well as active ones.
        if (!entry->isInstanceOf(type) || (status && isDead(*status)) || (activeOnly && !isEntryActive(entry)))
            continue;
        entries.append(entry);
    }
    return entries;
}

EntryList UserCalendarHelper::getCalendarEntries(const std::shared_ptr<db::User>& user, const QDate& date,
                                                 db::EntityType type, bool activeOnly)
{
    // A null user becomes a null calendar, for which entriesOfDay gives an empty list.
    return getCalendarEntries(user ? user->getCalendar() : nullptr, date, type, activeOnly);
}

EntryList UserCalendarHelper::getCalendarEntries(const std::shared_ptr<db::User>& user, const QDate& date,
                                                 bool activeOnly)
{
    return getCalendarEntries(user, date, Type::UserCalendarEntryAbstract, activeOnly);
}

// Types form the outer loop, so rank beats age: with an active shift of id 3 and an active day off
// of id 9, the day off is returned. Age decides only between entries of one type. Delegacy entries
// are not ranked, so a day holding nothing else gives null.
EntryPtr UserCalendarHelper::getActiveCalendarEntry(const std::shared_ptr<db::User>& user, const QDate& date)
{
    static const QList<Type> priority = {Type::CalendarDayOffEntry, Type::CalendarExtraWorkDayEntry,
                                         Type::CalendarRestDayEntry, Type::CalendarWorkDayEntry,
                                         Type::CalendarShiftEntry};
    const EntryList active = getCalendarEntries(user, date, true);
    for (const Type type : priority) {
        for (const auto& entry : active) {
            if (entry->getType() == type)
                return entry;
        }
    }
    return nullptr;
}

std::shared_ptr<db::CalendarShiftEntry> UserCalendarHelper::getPriorityShiftEntry(const EntryList& entries)
{
    return firstActiveThenPending<db::CalendarShiftEntry>(entries);
}

std::shared_ptr<db::CalendarDelegacyEntry> UserCalendarHelper::getPriorityDelegacyEntry(const EntryList& entries)
{
    return firstActiveThenPending<db::CalendarDelegacyEntry>(entries);
}

bool UserCalendarHelper::isEntryActive(const EntryPtr& entry)
{
    if (!entry || entry->isRemoved())
        return false;
    const auto status = requestStatus(entry);
    // Having no request counts as accepted here, whereas isEntryPending needs a request to exist;
    // an entry is therefore never both.
    return !status || *status == Status::Accepted;
}

bool UserCalendarHelper::isEntryPending(const EntryPtr& entry)
{
    if (!entry || entry->isRemoved())
        return false;
    const auto status = requestStatus(entry);
    return status && *status == Status::Pending;
}

// Independent of isEntryActive: an accepted entry stays active while its deletion request waits.
// Day off and delegacy entries are checked for their own deletion requests first, then like the
// others for worktime shift deletion requests.
bool UserCalendarHelper::isEntryPendingForDeletion(const EntryPtr& entry)
{
    if (!entry || entry->isRemoved())
        return false;
    if (const auto dayOff = std::dynamic_pointer_cast<db::CalendarDayOffEntry>(entry)) {
        if (anyPending(dayOff->getDayOffDeletionRequests()))
            return true;
    }
    if (const auto delegacyEntry = std::dynamic_pointer_cast<db::CalendarDelegacyEntry>(entry)) {
        const auto delegacy = delegacyEntry->getDelegacy();
        if (delegacy && anyPending(delegacy->getDelegacyDeletionRequests()))
            return true;
    }
    return anyPending(entry->getWorktimeShiftDeletionRequests());
}

bool UserCalendarHelper::isOvertimeScheduleDeclined(const std::shared_ptr<db::OvertimeSchedule>& schedule)
{
    // A missing schedule and a schedule without a request both give no status, so the answer is
    // false for either.
    const auto status = schedule ? statusOf(schedule->getScheduleRequest()) : std::nullopt;
    return status && isDead(*status);
}

bool UserCalendarHelper::isOvertimeSchedulePending(const std::shared_ptr<db::OvertimeSchedule>& schedule)
{
    const auto status = schedule ? statusOf(schedule->getScheduleRequest()) : std::nullopt;
    return status && *status == Status::Pending;
}

bool UserCalendarHelper::isOvertimeSchedulePendingForDeletion(const std::shared_ptr<db::OvertimeSchedule>& schedule)
{
    return schedule && anyPending(schedule->getDeletionRequests());
}

void UserCalendarHelper::resetOvertimeSchedules(const QList<std::shared_ptr<db::OvertimeSchedule>>& schedules)
{
    for (const auto& schedule : schedules) {
        if (schedule && !schedule->isRemoved())
            schedule->remove();
    }
}

std::shared_ptr<db::UserCalendar>
UserCalendarHelper::getOrCreateCalendar(const std::shared_ptr<db::User>& user,
                                        const std::shared_ptr<IEntityService>& service)
{
    if (!user)
        return nullptr;
    // An existing calendar is returned before the service is looked at, so the service may be null
    // for such a user.
    if (auto calendar = user->getCalendar())
        return calendar;
    if (!service)
        return nullptr;
    auto calendar = std::dynamic_pointer_cast<db::UserCalendar>(service->create(Type::UserCalendar));
    if (calendar)
        calendar->setUser(user);
    return calendar;
}

std::shared_ptr<db::CalendarDayOffEntry>
UserCalendarHelper::createDayOffEntry(const std::shared_ptr<db::User>& user, const QDate& date, int dayOffTypeId,
                                      const std::shared_ptr<IEntityService>& service, int minutes, const EntrySet& keep)
{
    // The type is looked up before anything is removed, so an unknown id leaves the day as it was.
    // A null service ends here too, since byId then gives null.
    const auto type = byId<db::DayOffType>(service, Type::DayOffType, dayOffTypeId);
    if (!type || !user)
        return nullptr;
    // Must run before the new entry is created; afterwards the new entry would be of a type to
    // remove and is not in keep.
    removeOfTypes(user->getCalendar(), date, {Type::CalendarDayOffEntry}, keep);
    auto entry = createEntry<db::CalendarDayOffEntry>(user, date, Type::CalendarDayOffEntry, service);
    if (entry) {
        entry->setAccountedTime(minutes);
        entry->setDayOffType(type);
    }
    return entry;
}

std::shared_ptr<db::CalendarShiftEntry>
UserCalendarHelper::createShiftEntry(const std::shared_ptr<db::User>& user, const QDate& date, int shiftId,
                                     const std::shared_ptr<IEntityService>& service, const EntrySet& keep)
{
    const auto shift = byId<db::WorktimeShift>(service, Type::WorktimeShift, shiftId);
    if (!shift || !user)
        return nullptr;
    // Work day entries are left in place; an active one still ranks above the new shift in
    // getActiveCalendarEntry.
    removeOfTypes(user->getCalendar(), date, {Type::CalendarShiftEntry, Type::CalendarExtraWorkDayEntry}, keep);
    auto entry = createEntry<db::CalendarShiftEntry>(user, date, Type::CalendarShiftEntry, service);
    if (entry)
        entry->setWorktimeShift(shift);
    return entry;
}

std::shared_ptr<db::CalendarExtraWorkDayEntry>
UserCalendarHelper::createExtraShiftEntry(const std::shared_ptr<db::User>& user, const QDate& date, int shiftId,
                                          const std::shared_ptr<IEntityService>& service, const EntrySet& keep)
{
    const auto shift = byId<db::WorktimeShift>(service, Type::WorktimeShift, shiftId);
    if (!shift || !user)
        return nullptr;
    // Unlike a plain shift, an extra shift also clears work days. Rest days and days off stay.
    removeOfTypes(user->getCalendar(), date,
                  {Type::CalendarShiftEntry, Type::CalendarExtraWorkDayEntry, Type::CalendarWorkDayEntry}, keep);
    auto entry = createEntry<db::CalendarExtraWorkDayEntry>(user, date, Type::CalendarExtraWorkDayEntry, service);
    if (entry)
        entry->setWorktimeShift(shift);
    return entry;
}

std::shared_ptr<db::CalendarRestDayEntry>
UserCalendarHelper::createRestDayEntry(const std::shared_ptr<db::User>& user, const QDate& date,
                                       const std::shared_ptr<IEntityService>& service, const EntrySet& keep)
{
    if (!user || !service)
        return nullptr;
    // Extra work days are not cleared, and an active one outranks the rest day in
    // getActiveCalendarEntry.
    removeOfTypes(user->getCalendar(), date,
                  {Type::CalendarRestDayEntry, Type::CalendarWorkDayEntry, Type::CalendarShiftEntry}, keep);
    return createEntry<db::CalendarRestDayEntry>(user, date, Type::CalendarRestDayEntry, service);
}

std::shared_ptr<db::CalendarWorkDayEntry>
UserCalendarHelper::createWorkDayEntry(const std::shared_ptr<db::User>& user, const QDate& date,
                                       const std::shared_ptr<IEntityService>& service, const EntrySet& keep)
{
    if (!user || !service)
        return nullptr;
    // Plain shifts stay beside the work day, so the day can hold both; extra shifts do not.
    removeOfTypes(user->getCalendar(), date,
                  {Type::CalendarRestDayEntry, Type::CalendarWorkDayEntry, Type::CalendarExtraWorkDayEntry}, keep);
    return createEntry<db::CalendarWorkDayEntry>(user, date, Type::CalendarWorkDayEntry, service);
}

// Works by exclusion, so entries of every type but the delegacy are removed, whatever the state of
// their requests.
void UserCalendarHelper::resetCalendarEntries(const std::shared_ptr<db::User>& user, const QDate& date,
                                              const EntrySet& keep)
{
    if (!user)
        return;
    for (const auto& entry : entriesOfDay(user->getCalendar(), date)) {
        if (entry->getType() != Type::CalendarDelegacyEntry && !keep.contains(entry))
            entry->remove();
    }
}

void UserCalendarHelper::resetCalendarEntriesOfType(const std::shared_ptr<db::User>& user, const QDate& date,
                                                    db::EntityType type, const EntrySet& keep)
{
    // The type must be the entry's exact one; a base type does not reach derived entries as it
    // does in getCalendarEntries.
    if (user)
        removeOfTypes(user->getCalendar(), date, {type}, keep);
}

} // namespace sarvik::common
