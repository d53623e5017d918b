/*
 * Does the calendar arithmetic for schedules, holidays and range editors: it decides which weekday
 * a date counts as, finds the next run of a repeating task and converts times of day to minutes or
 * fractional hours and back. Weekdays travel as mask bits; a calendar exception outranks a
 * recurring holiday, which outranks the plain weekday. The functions keep no state between calls.
 */
#include "sarvik/common/DateTimeHelper.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/common/dto/RecurringHolidayTimeUnit.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/DayType.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/RecurringHoliday.h"
#include "sarvik/db/ScheduledTaskUnit.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace sarvik::common {

namespace {

constexpr int MinutesPerDay = 24 * 60;

int minuteOfDay(const QTime& time)
{
    return time.hour() * 60 + time.minute();
}

// Monday is 1, Tuesday 2, up to Sunday 64. The date must be valid: an invalid one has day 0, which
// would shift by -1.
int weekdayBit(const QDate& date)
{
    return 1 << (date.dayOfWeek() - 1);
}

int monthsBetween(const QDate& from, const QDate& to)
{
    return (to.year() - from.year()) * 12 + to.month() - from.month();
}

template <typename T>
QList<std::shared_ptr<T>> allOf(const std::shared_ptr<IEntityService>& service, db::EntityType type)
{
    QList<std::shared_ptr<T>> list;
    for (const auto& entity : service->getAll(type, EntityQueryMethod::Current)) {
        if (auto typed = std::dynamic_pointer_cast<T>(entity))
            list.append(typed);
    }
    return list;
}

// A run of a monthly or yearly task on its month's last day.
QDateTime onLastDayOfMonth(const QDateTime& run)
{
    const QDate day = run.date();
    return QDateTime(QDate(day.year(), day.month(), day.daysInMonth()), run.time());
}

QDateTime addUnits(const QDateTime& base, qint64 count, db::ScheduledTaskUnit unit)
{
    using U = db::ScheduledTaskUnit;
    switch (unit) {
    case U::Seconds:
        return base.addSecs(count);
    case U::Minutes:
        return base.addSecs(count * 60);
    case U::Hours:
        return base.addSecs(count * 3600);
    case U::Days:
        return base.addDays(count);
    case U::Weeks:
        return base.addDays(count * 7);
    case U::Months:
        return base.addMonths(int(count));
    case U::Years:
        return base.addYears(int(count));
    default:
        return QDateTime();
    }
}

// Seconds of one step of a unit of fixed length; 0 for months and years.
qint64 fixedStepSeconds(db::ScheduledTaskUnit unit)
{
    using U = db::ScheduledTaskUnit;
    switch (unit) {
    case U::Seconds:
        return 1;
    case U::Minutes:
        return 60;
    case U::Hours:
        return 3600;
    case U::Days:
        return 86400;
    case U::Weeks:
        return 7 * 86400;
    default:
        return 0;
    }
}

// Eight days are tried, not seven: on a Monday at 10:00 with only Monday in the mask and a base
// time of 08:00, today's run is past and the next one is seven days on. A mask without weekdays
// gives an invalid time.
QDateTime nextOnSelectedDays(const QDateTime& now, const QDateTime& base, int weekdays)
{
    QDateTime run(std::max(now.date(), base.date()), base.time());
    for (int day = 0; day < 8; ++day, run = run.addDays(1)) {
        if (run > now && run >= base && (weekdays & weekdayBit(run.date())))
            return run;
    }
    return QDateTime();
}

} // namespace

bool DateTimeHelper::matchRecurringHoliday(const QDate& date, const std::shared_ptr<db::RecurringHoliday>& holiday)
{
    const QDate start = holiday ? holiday->getDate() : QDate();
    if (!date.isValid() || !start.isValid() || date < start)
        return false;
    // A frequency below 1 counts as 1, which also keeps the remainders below from dividing by
    // zero.
    const int every = std::max(1, holiday->getFrequency());
    switch (RecurringHolidayTimeUnit(holiday->getTimeUnit())) {
    case RecurringHolidayTimeUnit::Year:
        return date.month() == start.month() && date.day() == start.day() && (date.year() - start.year()) % every == 0;
    case RecurringHolidayTimeUnit::Month:
        return date.day() == start.day() && monthsBetween(start, date) % every == 0;
    case RecurringHolidayTimeUnit::Week:
        // With every = 2 a holiday from 1 January falls on 15 January (14 % 14 = 0) but not on 8
        // January (7 % 14 = 7).
        return start.daysTo(date) % (7 * qint64(every)) == 0;
    case RecurringHolidayTimeUnit::Day:
        return start.daysTo(date) % every == 0;
    }
    return false;
}

std::shared_ptr<db::RecurringHoliday> DateTimeHelper::matchRecurringHolidays(const QDate& date,
                                                                             const HolidayList& holidays)
{
    for (const auto& holiday : holidays) {
        if (matchRecurringHoliday(date, holiday))
            return holiday;
    }
    return nullptr;
}

int DateTimeHelper::effectiveWeekday(const QDate& date, const ExceptionList& exceptions, const HolidayList& holidays)
{
    if (!date.isValid())
        return 0;
    for (const auto& exception : exceptions) {
        if (exception && exception->getDate() == date)
            return int(exception->getExceptionType());
    }
    if (const auto holiday = matchRecurringHolidays(date, holidays)) {
        // Only the first holiday on the date is asked; if it has no day type, later ones are not
        // tried.
        if (const auto dayType = holiday->getDayType())
            return int(dayType->getCustomWeekday());
    }
    return weekdayBit(date);
}

// Reads the exceptions and holidays from the service on each call; a loop over many dates can load
// them once and use effectiveWeekday.
bool DateTimeHelper::dateMatchesDateMask(const std::shared_ptr<IEntityService>& service, const QDate& date, int mask)
{
    if (!service)
        return date.isValid() && (mask & weekdayBit(date));
    const auto exceptions = allOf<db::CalendarException>(service, db::EntityType::CalendarException);
    const auto holidays = allOf<db::RecurringHoliday>(service, db::EntityType::RecurringHoliday);
    return (effectiveWeekday(date, exceptions, holidays) & mask) != 0;
}

QTime DateTimeHelper::minutesToTime(int minutes)
{
    if (minutes < 0)
        return QTime();
    // QTime cannot hold 24:00, so 1440 becomes 23:59:59.999, which timeToMinutes rounds up to 1440
    // again.
    if (minutes >= MinutesPerDay)
        return QTime(23, 59, 59, 999);
    return QTime(minutes / 60, minutes % 60);
}

int DateTimeHelper::timeToMinutes(const QTime& time)
{
    if (!time.isValid())
        return 0;
    return minuteOfDay(time) + (time.second() >= 30 ? 1 : 0);
}

int DateTimeHelper::secsToMin(qint64 seconds)
{
    return int(seconds / 60);
}

QDateTime DateTimeHelper::getNextScheduledDateTime(const QDateTime& now, const QDateTime& base, int frequency, int unit,
                                                   bool lastDayOfMonth, int weekdays,
                                                   const std::shared_ptr<IEntityService>&)
{
    using U = db::ScheduledTaskUnit;
    const U taskUnit = U(unit);
    if (!base.isValid() || !now.isValid())
        return QDateTime();
    if (taskUnit == U::SelectedDays)
        return nextOnSelectedDays(now, base, weekdays);
    // Adding zero units is a probe: with a valid base, addUnits gives a null time here for a unit
    // it does not know.
    if (frequency < 1 || addUnits(base, 0, taskUnit).isNull())
        return QDateTime();
    const bool monthly = taskUnit == U::Months || taskUnit == U::Years;
    // Each run is counted from base, not from the run before, so a short month leaves no trace:
    // from 31 January, one month on is 28 or 29 February and two months on is 31 March again.
    const auto runAt = [&](qint64 step) {
        const QDateTime run = addUnits(base, step * frequency, taskUnit);
        return monthly && lastDayOfMonth ? onLastDayOfMonth(run) : run;
    };
    // Skips runs long past instead of walking through them. Daily from base, with now 10 days and
    // 1 hour later, 867600 / 86400 - 1 = 9, and the loop goes on to step 11. The step held back
    // leaves room for days that are not 86400 seconds long, as at a clock change.
    qint64 step = 0;
    if (const qint64 seconds = fixedStepSeconds(taskUnit); seconds > 0 && base <= now)
        step = std::max<qint64>(0, base.secsTo(now) / (seconds * frequency) - 1);
    const QDateTime limit = now.addYears(100);
    for (QDateTime run = runAt(step); run.isValid() && run <= limit; run = runAt(++step)) {
        if (run > now)
            return run;
    }
    return QDateTime();
}

double DateTimeHelper::timeToDouble(const QTime& time)
{
    return time.hour() + time.minute() / 60.0;
}

QTime DateTimeHelper::doubleToTime(double hours)
{
    // Rounds because a fraction such as 23 + 59/60 may come out just below the whole minute; 24.0
    // gives 1440 and is cut to 1439, which is 23:59.
    const int minutes = qBound(0, int(std::lround(hours * 60.0)), MinutesPerDay - 1);
    return QTime(minutes / 60, minutes % 60);
}

Interval DateTimeHelper::timelineToInterval(const std::shared_ptr<db::Timeline>& timeline, int type,
                                            const QTime& reference)
{
    Q_ASSERT(timeline);
    const int shift = minuteOfDay(reference);
    const auto hoursAfter = [shift](const QTime& time) {
        // The added day keeps the remainder from going negative. With reference 06:00, a start at
        // 22:00 gives (1320 - 360 + 1440) % 1440 = 960 minutes, 16.0 hours, and an end at 05:59
        // gives 1439 minutes, about 23.98.
        return ((minuteOfDay(time) - shift + MinutesPerDay) % MinutesPerDay) / 60.0;
    };
    return Interval(hoursAfter(timeline->getStartTime()), hoursAfter(timeline->getEndTime()), type);
}

// Copies the times and the operation only; a new timeline field reaches clones only if it is added
// here.
std::shared_ptr<db::DoorTimeline> DateTimeHelper::cloneDoorTimeline(const std::shared_ptr<db::DoorTimeline>& source,
                                                                    const std::shared_ptr<IEntityService>& service)
{
    Q_ASSERT(source && service);
    auto copy = std::static_pointer_cast<db::DoorTimeline>(service->create(db::EntityType::DoorTimeline));
    copy->setStartTime(source->getStartTime());
    copy->setEndTime(source->getEndTime());
    copy->setOperation(source->getOperation());
    return copy;
}

std::shared_ptr<db::AccessTimeline>
DateTimeHelper::cloneAccessTimeline(const std::shared_ptr<db::AccessTimeline>& source,
                                    const std::shared_ptr<IEntityService>& service)
{
    Q_ASSERT(source && service);
    auto copy = std::static_pointer_cast<db::AccessTimeline>(service->create(db::EntityType::AccessTimeline));
    copy->setStartTime(source->getStartTime());
    copy->setEndTime(source->getEndTime());
    copy->setCondition(source->getCondition());
    copy->setFallbackOperation(source->getFallbackOperation());
    return copy;
}

} // namespace sarvik::common
