/*
 * Builds small graphs of linked calendar entities for tests. The entities come from make(), which
 * asks the fixture's one manager for them, and are then filled and linked through their setters. A
 * test composes a calendar by passing one result to the next call: user() into profile(),
 * profile() into shift(), dayType() into holiday().
 */
#include "CalendarFixture.h"

#include "sarvik/db/UserWorktimeProfileRelation.h"

using namespace sarvik;

std::shared_ptr<db::User> CalendarFixture::user(bool withCalendar)
{
    auto user = make<db::User>();
    if (withCalendar)
        make<db::UserCalendar>()->setUser(user);
    return user;
}

std::shared_ptr<db::WorktimeProfile> CalendarFixture::profile(const std::shared_ptr<db::User>& user,
                                                              db::WorktimeProfileWorkdaySettings settings,
                                                              const QDate& from, const QDate& to)
{
    auto profile = make<db::WorktimeProfile>();
    profile->setWorkdaySettings(settings);
    // The relation is made directly, not by make(). It carries the validity dates, so they are set
    // before the user receives it with the profile.
    auto relation = std::make_shared<db::UserWorktimeProfileRelation>();
    relation->setValidFrom(from);
    relation->setValidTo(to);
    user->addWorktimeProfile(profile, relation);
    return profile;
}

std::shared_ptr<db::DayType> CalendarFixture::dayType(db::WeekdayType customDay)
{
    auto type = make<db::DayType>();
    type->setCustomWeekday(customDay);
    return type;
}

std::shared_ptr<db::CalendarException> CalendarFixture::exception(const QDate& date, int weekdayType)
{
    auto exception = make<db::CalendarException>();
    exception->setDate(date);
    exception->setExceptionType(db::intToWeekdayType(weekdayType));
    return exception;
}

std::shared_ptr<db::RecurringHoliday> CalendarFixture::holiday(const QDate& date, int unit, int frequency,
                                                               const std::shared_ptr<db::DayType>& dayType)
{
    auto holiday = make<db::RecurringHoliday>();
    holiday->setDate(date);
    holiday->setTimeUnit(unit);
    holiday->setFrequency(frequency);
    // A null day type is allowed and simply leaves the holiday's day type unset.
    if (dayType)
        holiday->setDayType(dayType);
    return holiday;
}

std::shared_ptr<db::WorktimeShift> CalendarFixture::shift(const std::shared_ptr<db::WorktimeProfile>& profile,
                                                          int weekdays, const QTime& start, const QTime& end,
                                                          const QTime& closing, int order)
{
    auto shift = make<db::WorktimeShift>();
    shift->setClosingTime(closing);
    shift->setOrder(order);
    auto group = make<db::WorkTimelineGroup>();
    // Day n of the week has bit n - 1, as in bitOf(): Monday to Friday is 1 + 2 + 4 + 8 + 16 = 31.
    group->setWeekdays(db::intToWeekdayType(weekdays));
    shift->addTimeline(group);
    auto timeline = make<db::WorkTimeline>();
    timeline->setStartTime(start);
    timeline->setEndTime(end);
    timeline->setTimelineType(db::WorkTimelineTimelineType::Work);
    group->addTimeline(timeline);
    // With a null profile the shift is returned unattached. Attaching comes last, when the group
    // and its timeline are already in place.
    if (profile)
        profile->addShift(shift);
    return shift;
}
