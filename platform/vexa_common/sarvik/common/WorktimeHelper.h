#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/EntityQueryMethod.h"
#include "sarvik/db/EntityType.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QTime>

#include <memory>
#include <optional>
#include <utility>

namespace sarvik::db {
class CalendarException;
class Department;
class DepartmentUserRelation;
class RecurringHoliday;
class User;
class UserCalendarEntryAbstract;
class UserWorktimeProfileRelation;
class WorkTimeline;
class WorktimeProfile;
class WorktimeShift;
} // namespace sarvik::db

namespace sarvik::common {

class IEntityService;

// Which worktime profile applies to a user when, whether a day is a rest
// day, which shifts and timelines a day offers, and the texts and periods
// of worktime balances. Stateless; reads only the entities it is given.
//
// Rest days: an active rest-day or extra-work-day entry makes the day a rest
// day and an active work-day entry a work day; otherwise the profile
// decides: by the company's working days (the mask given), by its own
// working days, or periodically (work days then rest days, counted from the
// start of the user's assignment; a period of no work and no rest days makes
// every day a work day). For the weekday masks a calendar exception of the
// date counts first, then a recurring holiday's day type, then the weekday;
// periodic profiles ignore exceptions and holidays.
//
// A shift's day runs from its closing time on the date (the day before when
// it starts on the previous day) to the same time a day later.
class VEXA_COMMON_EXPORT WorktimeHelper
{
public:
    // Empty (both null) when no profile applies.
    using ProfileRelation =
        std::pair<std::shared_ptr<db::WorktimeProfile>, std::shared_ptr<db::UserWorktimeProfileRelation>>;
    using EntryList = QList<std::shared_ptr<db::UserCalendarEntryAbstract>>;
    using ExceptionList = QList<std::shared_ptr<db::CalendarException>>;
    using HolidayList = QList<std::shared_ptr<db::RecurringHoliday>>;
    using ShiftList = QList<std::shared_ptr<db::WorktimeShift>>;
    using DepartmentRelation = QPair<std::shared_ptr<db::Department>, std::shared_ptr<db::DepartmentUserRelation>>;

    // The time shown for a length of a day or more.
    static const QTime MIDNIGHT;
    // Below a day the time of day of the minutes; a day or more MIDNIGHT;
    // negative minutes give an invalid time.
    static QTime minutesToTime(int minutes);

    // "[sign]hh:mm": "-" below zero, "+" above zero unless noPlusSign;
    // hours take as many digits as they need.
    static QString minutesToString(int minutes, bool noPlusSign = false);

    // The profile assigned for today; null when none is.
    static std::shared_ptr<db::WorktimeProfile> getCurrentWorktimeProfile(const std::shared_ptr<db::User>& user);
    // The profile of the earliest assignment that starts after today.
    static std::shared_ptr<db::WorktimeProfile> getNextWorktimeProfile(const std::shared_ptr<db::User>& user);
    static std::shared_ptr<db::WorktimeProfile> getWorktimeProfileOnDate(const std::shared_ptr<db::User>& user,
                                                                         const QDate& date);
    // The first assignment valid on the date: from its start day up to, not
    // including, its end day; an invalid date on either side is open.
    static ProfileRelation getWorktimeProfileRelationOnDate(const std::shared_ptr<db::User>& user, const QDate& date);
    // The same among a user's assignments read before.
    static ProfileRelation getWorktimeProfileRelationAmong(const QList<ProfileRelation>& assignments,
                                                           const QDate& date);

    // First and last day of the balance period holding the day: its week
    // (Monday to Sunday), month or year by the profile's control unit, cut
    // to the user's assignment on that day with clipToAssignment; for a
    // continuous balance that assignment itself. An invalid date is an open
    // side; without a profile or a valid day both are invalid.
    static QPair<QDate, QDate> getBalanceInterval(const QDate& day, const std::shared_ptr<db::WorktimeProfile>& profile,
                                                  const std::shared_ptr<db::User>& user, bool clipToAssignment);
    // Whether worktime under the profile is settled against a balance per
    // period (weeks, months or years).
    static bool isProfileHasBalance(const std::shared_ptr<db::WorktimeProfile>& profile);
    static bool isProfileHandlesBalance(const std::shared_ptr<db::WorktimeProfile>& profile)
    {
        return isProfileHasBalance(profile);
    }

    // Whether calendar exceptions and holidays change the profile's days:
    // every profile but a periodic one; also without a profile.
    static bool calendarExceptionCounts(const std::shared_ptr<db::WorktimeProfile>& profile);
    // The profile's own rule for the day, without the calendar's entries.
    static bool isRestDayByProfile(const QDate& date, const std::shared_ptr<db::User>& user, int companyWorkdayMask,
                                   const ExceptionList& exceptions, const HolidayList& holidays);
    static bool isRestDayByProfile(const QDate& date, const std::shared_ptr<db::User>& user, int companyWorkdayMask,
                                   const std::shared_ptr<IEntityService>& service);
    // The same for the assignment valid on the day, read before.
    static bool isRestDayByAssignment(const QDate& date, const ProfileRelation& assignment, int companyWorkdayMask,
                                      const ExceptionList& exceptions, const HolidayList& holidays);
    // What the day's active entries say: true for a rest day or an extra work
    // day, false for a work day, nothing when no entry decides. Entries of
    // the ignored types do not count.
    static std::optional<bool> isRestDayByUserCalendar(const EntryList& entries,
                                                       const QList<db::EntityType>& ignoredTypes = {});
    static std::optional<bool> isRestDayByUserCalendar(const std::shared_ptr<db::User>& user, const QDate& date,
                                                       const QList<db::EntityType>& ignoredTypes = {});
    // The calendar's entries first, then the profile.
    static bool isRestDay(const QDate& date, const std::shared_ptr<db::User>& user, int companyWorkdayMask,
                          const EntryList& entries, const ExceptionList& exceptions, const HolidayList& holidays,
                          const QList<db::EntityType>& ignoredTypes = {});
    // A work day may be assigned to a user with a profile that has no active
    // work day on that day yet.
    static bool canAssignWorkday(const std::shared_ptr<db::WorktimeProfile>& profile, const EntryList& entries);

    // The profile's shifts with a work timeline group on the day's weekday
    // (exceptions and holidays counted as above), by shift order, then id.
    static ShiftList getAvailableWorktimeShiftsOnDate(const std::shared_ptr<db::User>& user, const QDate& date,
                                                      const ExceptionList& exceptions, const HolidayList& holidays);
    // The same for the profile that applies on the day.
    static ShiftList getAvailableWorktimeShiftsOfProfile(const std::shared_ptr<db::WorktimeProfile>& profile,
                                                         const QDate& date, const ExceptionList& exceptions,
                                                         const HolidayList& holidays);
    // The first work timeline (by id) of the type in the shift's first group
    // (by number) that holds the day's weekday; null when none.
    static std::shared_ptr<db::WorkTimeline> getWorktimeline(const std::shared_ptr<db::WorktimeShift>& shift,
                                                             int timelineType, const QDate& date,
                                                             const ExceptionList& exceptions,
                                                             const HolidayList& holidays);
    // The moments the shift's day starts and ends; null without a shift or a
    // valid date.
    static QDateTime getShiftStart(const std::shared_ptr<db::WorktimeShift>& shift, const QDate& date);
    static QDateTime getShiftEnd(const std::shared_ptr<db::WorktimeShift>& shift, const QDate& date);
    // A clock time placed within the shift's day that starts at the
    // closing time on day's date (the day before with startsOnPreviousDay).
    static QDateTime applyDayOffset(const QTime& time, const QDateTime& day, const QTime& closingTime,
                                    bool startsOnPreviousDay);
    // The timeline's start and end (its end minute included) within the
    // shift's day; an end not after the start runs into the next day.
    static QDateTime getTimelineStart(const std::shared_ptr<db::WorkTimeline>& timeline, const QDate& date,
                                      const std::shared_ptr<db::WorktimeShift>& shift);
    static QDateTime getTimelineEnd(const std::shared_ptr<db::WorkTimeline>& timeline, const QDate& date,
                                    const std::shared_ptr<db::WorktimeShift>& shift);

    // Department membership on a day: from the relation's start day up to,
    // not including, its end day; an invalid date on either side is open.
    static QList<std::shared_ptr<db::User>> getUsersInDepartmentAt(const std::shared_ptr<db::Department>& department,
                                                                   const QDate& date,
                                                                   EntityQueryMethod eqm = EntityQueryMethod::Current);
    // Null when the user belongs to no department on the day.
    static std::shared_ptr<db::Department> getDepartmentOfUserAt(const std::shared_ptr<db::User>& user,
                                                                 const QDate& date);
    // Membership on any day from first to last; with lastIncluded the last
    // day counts, without it the interval ends before it. Each user (by id)
    // or department (by the relation's start) once.
    static QList<std::shared_ptr<db::User>>
    getUsersInDepartmentBetween(const std::shared_ptr<db::Department>& department, const QDate& first,
                                const QDate& last, bool lastIncluded,
                                EntityQueryMethod eqm = EntityQueryMethod::Current);
    static QList<DepartmentRelation> getAllDepartmentsOfUserBetween(const std::shared_ptr<db::User>& user,
                                                                    const QDate& first, const QDate& last,
                                                                    bool lastIncluded);
};

} // namespace sarvik::common
