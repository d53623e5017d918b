/*
 * Finds the dated assignment that governs a user's day and works out rest days, shifts, timeline
 * moments and balance periods from it; department membership follows similar date rules. Functions
 * taking a user read his assignments anew on each call and pass them to variants that take an
 * assignment, a list or a profile, so a caller walking many days can read them once. Assignments
 * and memberships exclude their end day, while balance periods are returned with an inclusive last
 * day. Weekdays travel as bit masks that are intersected with the masks of profiles and timeline
 * groups.
 */
#include "sarvik/common/WorktimeHelper.h"

#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/common/EntityQueryMethod.h"
#include "sarvik/common/IEntityService.h"
#include "sarvik/common/RelationQueryMethod.h"
#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/RecurringHoliday.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendarEntryAbstract.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorkTimeline.h"
#include "sarvik/db/WorkTimelineGroup.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"

#include <algorithm>

namespace sarvik::common {

namespace {

using ProfileRelation = WorktimeHelper::ProfileRelation;
using Unit = db::WorktimeProfileWorktimeControlUnit;

QList<ProfileRelation> assignmentsOf(const std::shared_ptr<db::User>& user)
{
    // No user gives no assignments, so the lookups built on this end in their "no profile" result
    // instead of failing.
    if (!user)
        return {};
    return user->getWorktimeProfiles<1>(EntityQueryMethod::Current);
}

// A record without dates, or an invalid date, leaves that side open.
QDate validFrom(const ProfileRelation& pair)
{
    return pair.second ? pair.second->getValidFrom() : QDate();
}

QDate validTo(const ProfileRelation& pair)
{
    return pair.second ? pair.second->getValidTo() : QDate();
}

bool startsBy(const ProfileRelation& pair, const QDate& date)
{
    const QDate from = validFrom(pair);
    // The start day counts: an assignment from 10 March covers 10 March but not 9 March.
    return !from.isValid() || from <= date;
}

// The end day itself is no longer covered.
bool endsAfter(const ProfileRelation& pair, const QDate& date)
{
    const QDate to = validTo(pair);
    // With an end of 1 April, 31 March is still covered and 1 April is not, so a following
    // assignment can start on 1 April without overlapping.
    return !to.isValid() || to > date;
}

// A relation over [from, to) meets the days from first up to, not including,
// end; an invalid date on any side is open.
bool meets(const std::shared_ptr<db::DepartmentUserRelation>& relation, const QDate& first, const QDate& end)
{
    // A membership without a relation record has no limits and meets any interval.
    if (!relation)
        return true;
    const QDate from = relation->getValidFrom();
    const QDate to = relation->getValidTo();
    // Two half-open ranges overlap when each starts before the other ends. A membership ending on
    // 10 May does not meet an interval whose first day is 10 May, but it meets one starting on 9
    // May.
    return (!from.isValid() || !end.isValid() || from < end) && (!to.isValid() || !first.isValid() || to > first);
}

// Turns the caller's last day into the exclusive end that meets() expects: 31 March included
// becomes 1 April. An invalid date stays invalid and so remains an open side.
QDate endOf(const QDate& last, bool lastIncluded)
{
    return last.isValid() && lastIncluded ? last.addDays(1) : last;
}

// Day 0 of a periodic profile's cycle when the assignment has no start.
const QDate PeriodicAnchor(2000, 1, 3);

// The cycle puts its work days first. With 4 work and 2 rest days from 1 March, 5 and 6 March have
// index 4 and 5 and are rest days, and 7 March is index 0 again. The pair must hold a profile, but
// its relation may be null.
bool isPeriodicRestDay(const QDate& date, const ProfileRelation& pair)
{
    // Negative counts are taken as zero, so they cannot shorten the cycle.
    const int work = std::max(0, pair.first->getPeriodWorkdays());
    const int rest = std::max(0, pair.first->getPeriodRestdays());
    // Leaving here also guards the modulo below: with no work and no rest days the cycle would be
    // 0. Past this point the cycle is at least 1.
    if (rest == 0)
        return false;
    const QDate from = validFrom(pair);
    const qint64 cycle = work + rest;
    // The remainder takes the sign of the dividend, so a date before day 0 needs the second wrap.
    // One day before the start of a 6-day cycle gives -1, then 5, the last day of the cycle.
    const qint64 index = ((from.isValid() ? from : PeriodicAnchor).daysTo(date) % cycle + cycle) % cycle;
    return index >= work;
}

// Gives the mask of the day to be intersected with a profile's or group's mask. For a periodic
// profile empty lists are passed, which leaves the plain weekday.
int dayMask(const QDate& date, const std::shared_ptr<db::WorktimeProfile>& profile,
            const WorktimeHelper::ExceptionList& exceptions, const WorktimeHelper::HolidayList& holidays)
{
    if (!WorktimeHelper::calendarExceptionCounts(profile))
        return DateTimeHelper::effectiveWeekday(date, {}, {});
    return DateTimeHelper::effectiveWeekday(date, exceptions, holidays);
}

// Entities that are not of class T drop out in the cast. Without a service the list is empty, so
// rest days are then judged with no exceptions or holidays.
template <typename T>
QList<std::shared_ptr<T>> allOf(const std::shared_ptr<IEntityService>& service, db::EntityType type)
{
    QList<std::shared_ptr<T>> list;
    if (!service)
        return list;
    for (const auto& entity : service->getAll(type, EntityQueryMethod::Current)) {
        if (auto typed = std::dynamic_pointer_cast<T>(entity))
            list.append(typed);
    }
    return list;
}

// Relations come in no stable order: saved entities by id, then new ones
// (negative ids) in the order made.
template <typename T>
QList<std::shared_ptr<T>> oldestFirst(QList<std::shared_ptr<T>> list)
{
    // Nulls have to go before the sort, as the key below dereferences each entity.
    list.removeAll(nullptr);
    // False sorts before true, so positive ids lead in ascending order and the others follow by
    // magnitude: 7, -2, 3, -1 becomes 3, 7, -1, -2.
    const auto age = [](const auto& entity) { return std::make_pair(entity->getId() <= 0, qAbs(entity->getId())); };
    std::sort(list.begin(), list.end(), [&age](const auto& a, const auto& b) { return age(a) < age(b); });
    return list;
}

// The shift's first group, by number, that works on the day.
std::shared_ptr<db::WorkTimelineGroup> groupOn(const std::shared_ptr<db::WorktimeShift>& shift, int weekday)
{
    // Sorting by age first and then stably by number lets the oldest group win among equal
    // numbers, whatever order the relations came in. The shift must not be null.
    auto groups = oldestFirst(shift->getTimelines());
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a->getNumber() < b->getNumber(); });
    for (const auto& group : groups) {
        // One common bit is enough for the group to count as working on the day.
        if (int(group->getWeekdays()) & weekday)
            return group;
    }
    return nullptr;
}

// Without a shift or a valid closing time the day starts at 00:00, which makes it the calendar
// day.
QTime closingOf(const std::shared_ptr<db::WorktimeShift>& shift)
{
    return shift && shift->getClosingTime().isValid() ? shift->getClosingTime() : QTime(0, 0);
}

// The single-day counterpart of meets(), with the same half-open rule and the same meaning of a
// missing relation.
bool coversDay(const std::shared_ptr<db::DepartmentUserRelation>& relation, const QDate& date)
{
    if (!relation)
        return true;
    const QDate from = relation->getValidFrom();
    const QDate to = relation->getValidTo();
    return (!from.isValid() || from <= date) && (!to.isValid() || to > date);
}

// Both days of the pair belong to the period, and the day given must be valid.
QPair<QDate, QDate> periodOf(const QDate& day, Unit unit)
{
    switch (unit) {
    case Unit::Weeks: {
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday. Thursday 14 March 2024 moves by 1 -
        // 4 = -3 days to Monday 11 March, and the week ends on 17 March.
        const QDate monday = day.addDays(1 - day.dayOfWeek());
        return {monday, monday.addDays(6)};
    }
    case Unit::Months:
        return {QDate(day.year(), day.month(), 1), QDate(day.year(), day.month(), day.daysInMonth())};
    case Unit::Years:
        return {QDate(day.year(), 1, 1), QDate(day.year(), 12, 31)};
    case Unit::Continuous:
        // A continuous balance has no calendar period, so both sides stay open.
        break;
    }
    return {QDate(), QDate()};
}

// The later of two starts and the earlier of two ends, an invalid date
// being open.
QDate laterStart(const QDate& a, const QDate& b)
{
    return !a.isValid() ? b : !b.isValid() ? a : std::max(a, b);
}

QDate earlierEnd(const QDate& a, const QDate& b)
{
    // Validity is tested first because an invalid QDate orders before the valid ones: a bare
    // std::min would pick the open side and lose the real end.
    return !a.isValid() ? b : !b.isValid() ? a : std::min(a, b);
}

} // namespace

// The last millisecond of the day stands for 24:00, which a QTime cannot hold.
const QTime WorktimeHelper::MIDNIGHT(23, 59, 59, 999);

QTime WorktimeHelper::minutesToTime(int minutes)
{
    return DateTimeHelper::minutesToTime(minutes);
}

QString WorktimeHelper::minutesToString(int minutes, bool noPlusSign)
{
    // Widened before qAbs, since the smallest int has no positive counterpart in 32 bits.
    const qint64 magnitude = qAbs(qint64(minutes));
    const QString sign = minutes < 0   ? QStringLiteral("-")
        : (minutes > 0 && !noPlusSign) ? QStringLiteral("+")
                                       : QString();
    // -90 gives "-01:30", 6000 gives "+100:00" and 0 gives "00:00" without a sign. The width of 2
    // is a minimum, so longer hours are not cut.
    return QStringLiteral("%1%2:%3")
        .arg(sign)
        .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

std::shared_ptr<db::WorktimeProfile> WorktimeHelper::getCurrentWorktimeProfile(const std::shared_ptr<db::User>& user)
{
    // Today is the local date of the system clock, so the answer can change at midnight.
    return getWorktimeProfileOnDate(user, QDate::currentDate());
}

std::shared_ptr<db::WorktimeProfile> WorktimeHelper::getNextWorktimeProfile(const std::shared_ptr<db::User>& user)
{
    const QDate today = QDate::currentDate();
    ProfileRelation next;
    for (const auto& pair : assignmentsOf(user)) {
        const QDate from = validFrom(pair);
        // Assignments without a valid start are passed over, as they have no day on which they
        // would begin, and so is one starting today. The strict comparison keeps the first one
        // read when two start on the same day.
        if (pair.first && from.isValid() && from > today && (!next.first || from < validFrom(next)))
            next = pair;
    }
    return next.first;
}

std::shared_ptr<db::WorktimeProfile> WorktimeHelper::getWorktimeProfileOnDate(const std::shared_ptr<db::User>& user,
                                                                              const QDate& date)
{
    return getWorktimeProfileRelationOnDate(user, date).first;
}

WorktimeHelper::ProfileRelation WorktimeHelper::getWorktimeProfileRelationOnDate(const std::shared_ptr<db::User>& user,
                                                                                 const QDate& date)
{
    return getWorktimeProfileRelationAmong(assignmentsOf(user), date);
}

WorktimeHelper::ProfileRelation
WorktimeHelper::getWorktimeProfileRelationAmong(const QList<ProfileRelation>& assignments, const QDate& date)
{
    // The list is not sorted here: when assignments overlap, the one that comes first in the given
    // order wins.
    for (const auto& pair : assignments) {
        if (pair.first && startsBy(pair, date) && endsAfter(pair, date))
            return pair;
    }
    return {};
}

QPair<QDate, QDate> WorktimeHelper::getBalanceInterval(const QDate& day,
                                                       const std::shared_ptr<db::WorktimeProfile>& profile,
                                                       const std::shared_ptr<db::User>& user, bool clipToAssignment)
{
    if (!profile || !day.isValid())
        return {QDate(), QDate()};
    // Looked up by user and day alone. The profile passed in decides the kind of period, the
    // assignment only its limits, and the two need not belong together.
    const ProfileRelation assignment = getWorktimeProfileRelationOnDate(user, day);
    // The assignment's last day is the one before its end day.
    const QDate assignmentLast = validTo(assignment).isValid() ? validTo(assignment).addDays(-1) : QDate();
    const Unit unit = profile->getWorktimeControlUnit();
    // Without a periodic balance the assignment is the whole interval, whatever clipToAssignment
    // says. With no assignment either, both sides are invalid.
    if (!isProfileHasBalance(profile))
        return {validFrom(assignment), assignmentLast};
    QPair<QDate, QDate> period = periodOf(day, unit);
    // For a monthly balance and an assignment over [10 March, 21 March), a day in March gives 10
    // to 20 March when clipped and 1 to 31 March when not.
    if (clipToAssignment && assignment.first) {
        period.first = laterStart(period.first, validFrom(assignment));
        period.second = earlierEnd(period.second, assignmentLast);
    }
    return period;
}

bool WorktimeHelper::isProfileHasBalance(const std::shared_ptr<db::WorktimeProfile>& profile)
{
    if (!profile)
        return false;
    const Unit unit = profile->getWorktimeControlUnit();
    return unit == Unit::Weeks || unit == Unit::Months || unit == Unit::Years;
}

bool WorktimeHelper::calendarExceptionCounts(const std::shared_ptr<db::WorktimeProfile>& profile)
{
    // A missing profile counts as following the calendar, which matches isRestDayByAssignment(),
    // where the company's mask then applies.
    return !profile || profile->getWorkdaySettings() != db::WorktimeProfileWorkdaySettings::Periodic;
}

bool WorktimeHelper::isRestDayByProfile(const QDate& date, const std::shared_ptr<db::User>& user,
                                        int companyWorkdayMask, const ExceptionList& exceptions,
                                        const HolidayList& holidays)
{
    if (!date.isValid())
        return false;
    return isRestDayByAssignment(date, getWorktimeProfileRelationOnDate(user, date), companyWorkdayMask, exceptions,
                                 holidays);
}

// Picks the mask of working days and tests the day against it. Whether the assignment covers the
// date is not checked, so the caller must pass the one valid on that day.
bool WorktimeHelper::isRestDayByAssignment(const QDate& date, const ProfileRelation& pair, int companyWorkdayMask,
                                           const ExceptionList& exceptions, const HolidayList& holidays)
{
    if (!date.isValid())
        return false;
    const auto& profile = pair.first;
    int mask = companyWorkdayMask;
    if (profile) {
        switch (profile->getWorkdaySettings()) {
        case db::WorktimeProfileWorkdaySettings::Periodic:
            // Returns before the mask test, as the cycle depends only on the distance from its
            // first day and not on weekdays.
            return isPeriodicRestDay(date, pair);
        case db::WorktimeProfileWorkdaySettings::ProfileWorkdays:
            mask = profile->getWorkdayMask();
            break;
        case db::WorktimeProfileWorkdaySettings::CompanyWorkdays:
            break;
        }
    }
    // No common bit means a rest day: with a mask of Monday to Friday, an ordinary Saturday shares
    // none. A mask of 0 therefore makes each day a rest day.
    return (dayMask(date, profile, exceptions, holidays) & mask) == 0;
}

// Reads both lists from the service on each call; the overload taking lists avoids this when many
// days are checked.
bool WorktimeHelper::isRestDayByProfile(const QDate& date, const std::shared_ptr<db::User>& user,
                                        int companyWorkdayMask, const std::shared_ptr<IEntityService>& service)
{
    return isRestDayByProfile(date, user, companyWorkdayMask,
                              allOf<db::CalendarException>(service, db::EntityType::CalendarException),
                              allOf<db::RecurringHoliday>(service, db::EntityType::RecurringHoliday));
}

std::optional<bool> WorktimeHelper::isRestDayByUserCalendar(const EntryList& entries,
                                                            const QList<db::EntityType>& ignoredTypes)
{
    // The first entry that decides settles the day, so the order of the list matters when a day
    // holds both rest and work entries.
    for (const auto& entry : entries) {
        if (!entry || ignoredTypes.contains(entry->getType()) || !UserCalendarHelper::isEntryActive(entry))
            continue;
        switch (entry->getType()) {
        case db::EntityType::CalendarRestDayEntry:
        case db::EntityType::CalendarExtraWorkDayEntry:
            return true;
        case db::EntityType::CalendarWorkDayEntry:
            return false;
        default:
            break;
        }
    }
    // Distinct from false, which means a work day: an empty result tells isRestDay() to go on to
    // the profile.
    return std::nullopt;
}

std::optional<bool> WorktimeHelper::isRestDayByUserCalendar(const std::shared_ptr<db::User>& user, const QDate& date,
                                                            const QList<db::EntityType>& ignoredTypes)
{
    return isRestDayByUserCalendar(UserCalendarHelper::getCalendarEntries(user, date, true), ignoredTypes);
}

bool WorktimeHelper::isRestDay(const QDate& date, const std::shared_ptr<db::User>& user, int companyWorkdayMask,
                               const EntryList& entries, const ExceptionList& exceptions, const HolidayList& holidays,
                               const QList<db::EntityType>& ignoredTypes)
{
    QList<std::shared_ptr<db::UserCalendarEntryAbstract>> ofDay;
    // The entries may span many days, and isRestDayByUserCalendar() does not look at dates, so
    // those of other days must be dropped before the call.
    for (const auto& entry : entries) {
        if (entry && entry->getDate() == date)
            ofDay.append(entry);
    }
    // The condition tests whether there is an answer, not what it says. An active work-day entry
    // gives a contained false, which also returns here and overrides the profile.
    if (const auto byCalendar = isRestDayByUserCalendar(ofDay, ignoredTypes))
        return *byCalendar;
    return isRestDayByProfile(date, user, companyWorkdayMask, exceptions, holidays);
}

bool WorktimeHelper::canAssignWorkday(const std::shared_ptr<db::WorktimeProfile>& profile, const EntryList& entries)
{
    if (!profile)
        return false;
    // Dates are not compared, so the entries passed must be those of the one day. With a profile
    // and no entries the answer is true.
    return std::none_of(entries.cbegin(), entries.cend(), [](const auto& entry) {
        return entry && entry->getType() == db::EntityType::CalendarWorkDayEntry
            && UserCalendarHelper::isEntryActive(entry);
    });
}

WorktimeHelper::ShiftList WorktimeHelper::getAvailableWorktimeShiftsOnDate(const std::shared_ptr<db::User>& user,
                                                                           const QDate& date,
                                                                           const ExceptionList& exceptions,
                                                                           const HolidayList& holidays)
{
    // A user without a profile on the date ends up with an empty list, as the call below accepts a
    // null profile.
    return getAvailableWorktimeShiftsOfProfile(getWorktimeProfileOnDate(user, date), date, exceptions, holidays);
}

WorktimeHelper::ShiftList
WorktimeHelper::getAvailableWorktimeShiftsOfProfile(const std::shared_ptr<db::WorktimeProfile>& profile,
                                                    const QDate& date, const ExceptionList& exceptions,
                                                    const HolidayList& holidays)
{
    ShiftList shifts;
    if (!profile || !date.isValid())
        return shifts;
    const int weekday = dayMask(date, profile, exceptions, holidays);
    // Walking the shifts oldest first prepares the stable sort below, which keeps this order among
    // shifts of equal order value.
    for (const auto& shift : oldestFirst(profile->getShifts())) {
        if (groupOn(shift, weekday))
            shifts.append(shift);
    }
    std::stable_sort(shifts.begin(), shifts.end(),
                     [](const auto& a, const auto& b) { return a->getOrder() < b->getOrder(); });
    return shifts;
}

std::shared_ptr<db::WorkTimeline> WorktimeHelper::getWorktimeline(const std::shared_ptr<db::WorktimeShift>& shift,
                                                                  int timelineType, const QDate& date,
                                                                  const ExceptionList& exceptions,
                                                                  const HolidayList& holidays)
{
    if (!shift || !date.isValid())
        return nullptr;
    // The shift does not tell which profile is in force, so the lists are applied as given.
    // Passing empty ones gives the plain weekday that dayMask() uses for periodic profiles.
    const auto group = groupOn(shift, DateTimeHelper::effectiveWeekday(date, exceptions, holidays));
    if (!group)
        return nullptr;
    for (const auto& timeline : oldestFirst(group->getTimelines())) {
        // A group may hold timelines of other classes; the cast yields null for them and they are
        // skipped.
        auto work = std::dynamic_pointer_cast<db::WorkTimeline>(timeline);
        if (work && int(work->getTimelineType()) == timelineType)
            return work;
    }
    return nullptr;
}

QDateTime WorktimeHelper::getShiftStart(const std::shared_ptr<db::WorktimeShift>& shift, const QDate& date)
{
    if (!shift || !date.isValid())
        return QDateTime();
    // With a closing time of 06:00, the shift's day for 10 March starts on 10 March at 06:00, or
    // on 9 March at 06:00 when it starts on the previous day.
    return QDateTime(shift->getStartsOnPreviousDay() ? date.addDays(-1) : date, closingOf(shift));
}

QDateTime WorktimeHelper::getShiftEnd(const std::shared_ptr<db::WorktimeShift>& shift, const QDate& date)
{
    const QDateTime start = getShiftStart(shift, date);
    // addDays() keeps the clock time, so the shift's day can be shorter or longer than 24 hours
    // when daylight saving time changes. An invalid start is passed on as it is.
    return start.isValid() ? start.addDays(1) : start;
}

QDateTime WorktimeHelper::applyDayOffset(const QTime& time, const QDateTime& day, const QTime& closingTime,
                                         bool startsOnPreviousDay)
{
    if (!time.isValid() || !day.isValid())
        return QDateTime();
    // Only the date of day is used; its time of day has no effect.
    const QDate first = startsOnPreviousDay ? day.date().addDays(-1) : day.date();
    const QTime closing = closingTime.isValid() ? closingTime : QTime(0, 0);
    // Times before the closing time belong to the following calendar date. With closing at 06:00
    // on 10 March, 22:00 stays on 10 March and 02:00 falls on 11 March; 06:00 itself opens the day
    // on 10 March. Starting on the previous day moves these one date back.
    return QDateTime(time < closing ? first.addDays(1) : first, time);
}

QDateTime WorktimeHelper::getTimelineStart(const std::shared_ptr<db::WorkTimeline>& timeline, const QDate& date,
                                           const std::shared_ptr<db::WorktimeShift>& shift)
{
    if (!timeline)
        return QDateTime();
    // The midnight here is just a filler, as applyDayOffset() reads only the date. An invalid date
    // gives an invalid result.
    return applyDayOffset(timeline->getStartTime(), QDateTime(date, QTime(0, 0)), closingOf(shift),
                          shift && shift->getStartsOnPreviousDay());
}

QDateTime WorktimeHelper::getTimelineEnd(const std::shared_ptr<db::WorkTimeline>& timeline, const QDate& date,
                                         const std::shared_ptr<db::WorktimeShift>& shift)
{
    if (!timeline)
        return QDateTime();
    const QDateTime start = getTimelineStart(timeline, date, shift);
    QDateTime end = applyDayOffset(timeline->getEndTime(), QDateTime(date, QTime(0, 0)), closingOf(shift),
                                   shift && shift->getStartsOnPreviousDay());
    // The stored end is the last minute that counts, so 16:59 becomes 17:00. The minute is added
    // before the comparison below: equal start and end times give a timeline of one minute, not a
    // whole day.
    if (end.isValid())
        end = end.addSecs(60);
    // With closing at 00:00, a timeline from 22:00 to 05:59 has both times placed on the same
    // date, and the end of 06:00 moves to the next day. With closing at 06:00 the offset has
    // already moved it, so nothing is added.
    return start.isValid() && end.isValid() && end <= start ? end.addDays(1) : end;
}

QList<std::shared_ptr<db::User>>
WorktimeHelper::getUsersInDepartmentAt(const std::shared_ptr<db::Department>& department, const QDate& date,
                                       EntityQueryMethod eqm)
{
    QList<std::shared_ptr<db::User>> users;
    if (!department)
        return users;
    // The date filter is applied here by coversDay(), not by the query. The result keeps the order
    // of the relations and holds a user once per relation that covers the day.
    for (const auto& [user, relation] : department->getAllUsers<1>(RelationQueryMethod::All, eqm)) {
        if (user && coversDay(relation, date))
            users.append(user);
    }
    return users;
}

std::shared_ptr<db::Department> WorktimeHelper::getDepartmentOfUserAt(const std::shared_ptr<db::User>& user,
                                                                      const QDate& date)
{
    if (!user)
        return nullptr;
    // When several memberships cover the day, the first one read wins.
    for (const auto& [department, relation] : user->getAllDepartment<1>(RelationQueryMethod::All)) {
        if (department && coversDay(relation, date))
            return department;
    }
    return nullptr;
}

QList<std::shared_ptr<db::User>>
WorktimeHelper::getUsersInDepartmentBetween(const std::shared_ptr<db::Department>& department, const QDate& first,
                                            const QDate& last, bool lastIncluded, EntityQueryMethod eqm)
{
    QList<std::shared_ptr<db::User>> users;
    if (!department)
        return users;
    const QDate end = endOf(last, lastIncluded);
    for (const auto& [user, relation] : department->getAllUsers<1>(RelationQueryMethod::All, eqm)) {
        // A user who left and came back within the interval has two matching relations; contains()
        // compares the pointers and keeps him once.
        if (user && meets(relation, first, end) && !users.contains(user))
            users.append(user);
    }
    // Sorting happens last, so the result does not depend on the order in which the relations were
    // read.
    return oldestFirst(users);
}

QList<WorktimeHelper::DepartmentRelation>
WorktimeHelper::getAllDepartmentsOfUserBetween(const std::shared_ptr<db::User>& user, const QDate& first,
                                               const QDate& last, bool lastIncluded)
{
    QList<DepartmentRelation> departments;
    if (!user)
        return departments;
    const QDate end = endOf(last, lastIncluded);
    for (const auto& [department, relation] : user->getAllDepartment<1>(RelationQueryMethod::All)) {
        // The init-capture gives the lambda a name for the structured binding, which C++17 does
        // not let it capture directly.
        const bool known =
            std::any_of(departments.cbegin(), departments.cend(),
                        [&department = department](const auto& pair) { return pair.first == department; });
        // The relation kept for a department is the first matching one read, which need not be the
        // earliest; later ones are dropped, and the sort below goes by the start of the kept one.
        if (department && meets(relation, first, end) && !known)
            departments.append({department, relation});
    }
    std::stable_sort(departments.begin(), departments.end(), [](const auto& a, const auto& b) {
        const QDate fromA = a.second ? a.second->getValidFrom() : QDate();
        const QDate fromB = b.second ? b.second->getValidFrom() : QDate();
        // An invalid QDate orders before the valid ones, so memberships with an open start or
        // without a relation come first. Equal starts keep the order in which they were read.
        return fromA < fromB;
    });
    return departments;
}

} // namespace sarvik::common
