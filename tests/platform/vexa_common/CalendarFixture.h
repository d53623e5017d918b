#pragma once

#include "entitymanager/EntityManager.h"

#include "sarvik/db/CalendarException.h"
#include "sarvik/db/DayType.h"
#include "sarvik/db/RecurringHoliday.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/WeekdayType.h"
#include "sarvik/db/WorkTimeline.h"
#include "sarvik/db/WorkTimelineGroup.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"

#include <QDate>
#include <QTime>

#include <memory>

// Real calendar entities in an in-memory entity manager, made the way the
// program makes them (new entities, relations through their setters).
struct CalendarFixture
{
    std::shared_ptr<sarvik::client::EntityManager> manager = std::make_shared<sarvik::client::EntityManager>();

    CalendarFixture() { manager->setAsOwnerOfEntities(true); }

    template <typename T>
    std::shared_ptr<T> make()
    {
        return std::static_pointer_cast<T>(manager->create(T::type));
    }

    std::shared_ptr<sarvik::db::User> user(bool withCalendar = true);
    // Assigned from from up to, not including, to; invalid dates are open.
    std::shared_ptr<sarvik::db::WorktimeProfile> profile(const std::shared_ptr<sarvik::db::User>& user,
                                                         sarvik::db::WorktimeProfileWorkdaySettings settings,
                                                         const QDate& from = QDate(), const QDate& to = QDate());
    std::shared_ptr<sarvik::db::DayType> dayType(sarvik::db::WeekdayType customDay);
    std::shared_ptr<sarvik::db::CalendarException> exception(const QDate& date, int weekdayType);
    std::shared_ptr<sarvik::db::RecurringHoliday> holiday(const QDate& date, int unit, int frequency,
                                                          const std::shared_ptr<sarvik::db::DayType>& dayType);
    // A shift of the profile working on the weekdays of the mask with one
    // work timeline of type 0.
    std::shared_ptr<sarvik::db::WorktimeShift> shift(const std::shared_ptr<sarvik::db::WorktimeProfile>& profile,
                                                     int weekdays, const QTime& start, const QTime& end,
                                                     const QTime& closing = QTime(0, 0), int order = 0);
};

inline int bitOf(int dayOfWeek)
{
    return 1 << (dayOfWeek - 1);
}

constexpr int MondayToFriday = 31;
