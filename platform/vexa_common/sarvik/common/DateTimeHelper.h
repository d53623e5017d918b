#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/Interval.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTime>

#include <memory>

namespace sarvik::db {
class AccessTimeline;
class CalendarException;
class DoorTimeline;
class RecurringHoliday;
class Timeline;
} // namespace sarvik::db

namespace sarvik::common {

class IEntityService;

// Times of the day as hours (23:59 is 23 + 59/60) for the range editors,
// minute conversions, recurring holidays and weekday masks of dates.
//
// A recurring holiday falls on its date and then every Frequency units
// (years, months, weeks or days) after it; a date its month lacks (the 31st,
// 29 February) is skipped in that month or year, never moved.
class VEXA_COMMON_EXPORT DateTimeHelper
{
public:
    using ExceptionList = QList<std::shared_ptr<db::CalendarException>>;
    using HolidayList = QList<std::shared_ptr<db::RecurringHoliday>>;

    static bool matchRecurringHoliday(const QDate& date, const std::shared_ptr<db::RecurringHoliday>& holiday);
    // The first holiday of the list that falls on the date; null when none.
    static std::shared_ptr<db::RecurringHoliday> matchRecurringHolidays(const QDate& date, const HolidayList& holidays);
    // The weekday-mask bit the date counts as: the first calendar exception
    // of the date, else the day type of the first holiday on it, else its
    // weekday (also for a holiday without a day type). 0 for an invalid date.
    static int effectiveWeekday(const QDate& date, const ExceptionList& exceptions, const HolidayList& holidays);
    // Whether the date's effective weekday is in the mask; without a service
    // only the plain weekday counts.
    static bool dateMatchesDateMask(const std::shared_ptr<IEntityService>& service, const QDate& date, int mask);

    // Below a day the time of day; a day or more the last moment of the day;
    // negative minutes an invalid time.
    static QTime minutesToTime(int minutes);
    // Whole minutes, a half minute or more rounded up; 0 for an invalid time.
    static int timeToMinutes(const QTime& time);
    // Whole minutes of the seconds, rounded towards zero.
    static int secsToMin(qint64 seconds);

    // The first run after now of a task that runs every frequency units
    // (ScheduledTaskUnit: seconds to years) from base; with lastDayOfMonth a
    // monthly or yearly run falls on its month's last day; selected days
    // run daily at base's time on the weekdays of the mask. Invalid when
    // base, frequency or unit is, or no run comes within a hundred years.
    static QDateTime getNextScheduledDateTime(const QDateTime& now, const QDateTime& base, int frequency, int unit,
                                              bool lastDayOfMonth, int weekdays,
                                              const std::shared_ptr<IEntityService>& service);

    static double timeToDouble(const QTime& time);
    // Rounded to the nearest minute and kept within the day.
    static QTime doubleToTime(double hours);
    // The timeline's start and last minute as hours after reference.
    static Interval timelineToInterval(const std::shared_ptr<db::Timeline>& timeline, int type, const QTime& reference);
    // New timelines of the service with the same times and rule.
    static std::shared_ptr<db::DoorTimeline> cloneDoorTimeline(const std::shared_ptr<db::DoorTimeline>& source,
                                                               const std::shared_ptr<IEntityService>& service);
    static std::shared_ptr<db::AccessTimeline> cloneAccessTimeline(const std::shared_ptr<db::AccessTimeline>& source,
                                                                   const std::shared_ptr<IEntityService>& service);
};

} // namespace sarvik::common
