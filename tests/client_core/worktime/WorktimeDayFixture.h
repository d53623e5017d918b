/*
 * Builds one user's working day: the user, a shift, two activity codes, and the day's intervals at
 * the raw and the accepted level. The constructor registers the user and the codes with the entity
 * manager of the base fixture. A test takes model(), which selects the user and the date, and
 * passes it to fill(), which adds both levels under that same date and user id.
 */
#pragma once

#include "../calendar/CalendarFixture.h"

#include "worktime/UserActivitiesModel.h"

#include "sarvik/common/dto/ActivityIntervals.h"
#include "sarvik/db/ActivityCategory.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeShift.h"

#include <QDate>
#include <QDateTime>

#include <memory>

namespace worktimetest {

using sarvik::common::ReportLevel;
using sarvik::db::ActivityCategory;

// 10 March 2026 of one user in the early shift, whose day runs from 06:00
// to 06:00 of the next day.
const QDate Day(2026, 3, 10);

// The offset reaches past midnight: at(5, 30, 1) is 05:30 on 11 March, which still belongs to Day
// because that ends at 06:00.
inline QDateTime at(int hour, int minute = 0, int dayOffset = 0)
{
    return QDateTime(Day.addDays(dayOffset), QTime(hour, minute));
}

struct WorktimeDayFixture : calendartest::CalendarFixture
{
    std::shared_ptr<sarvik::db::User> user;
    // Runs after the base class and before office and visit are set, since members are initialised
    // in the order they are declared. shift() may therefore use the base but not the two codes.
    std::shared_ptr<sarvik::db::WorktimeShift> early = shift(QTime(6, 0));
    std::shared_ptr<sarvik::db::ActivityCode> office;
    std::shared_ptr<sarvik::db::ActivityCode> visit;

    WorktimeDayFixture() : WorktimeDayFixture(1001, 1002, 1003) {}
    // Under the ids a store gave them, as a plug-in holds what it loaded.
    WorktimeDayFixture(int userId, int officeId, int visitId)
        : user(withId<sarvik::db::User>(userId)), office(code(officeId, 3, QStringLiteral("Office"))),
          visit(code(visitId, 7, QStringLiteral("Client visit")))
    {
        user->setDisplayName(QStringLiteral("Ada"));
    }

    template <typename T>
    std::shared_ptr<T> withId(int id)
    {
        auto entity = std::make_shared<T>(true, nullptr, id);
        manager->add(int(entity->getType()), entity);
        return entity;
    }

    std::shared_ptr<sarvik::db::WorktimeShift> shift(const QTime& closing, bool startsOnPreviousDay = false)
    {
        auto created = make<sarvik::db::WorktimeShift>();
        created->setClosingTime(closing);
        created->setStartsOnPreviousDay(startsOnPreviousDay);
        return created;
    }

    std::shared_ptr<sarvik::db::ActivityCode> code(int id, int number, const QString& name)
    {
        auto created = withId<sarvik::db::ActivityCode>(id);
        created->setCode(number);
        created->setName(name);
        return created;
    }

    static sarvik::common::ActivityInterval interval(const QDateTime& start, const QDateTime& end,
                                                     ActivityCategory category, const QString& reader = {})
    {
        sarvik::common::ActivityInterval made;
        made.start_ = start;
        made.end_ = end;
        made.category_ = category;
        made.readerName_ = reader;
        // Every named reader gets the id 1, so the main and the side door differ by name only; an
        // interval without a reader, such as the break, has the id 0.
        made.readerId_ = reader.isEmpty() ? 0 : 1;
        return made;
    }

    // Arrival at the main door at 08:00, work until the break at 12:00,
    // back at 12:30 through the side door, leave at 16:00.
    sarvik::common::ActivityIntervals rawDay() const
    {
        // Each interval starts where the one before it ends, so the day has no gaps: 4 hours of
        // work, half an hour of break and 3.5 hours of work.
        sarvik::common::ActivityIntervals day;
        day.date_ = Day;
        day.shiftId_ = early->getId();
        day.intervals_ = {interval(at(8), at(12), ActivityCategory::Worktime, QStringLiteral("Main door")),
                          interval(at(12), at(12, 30), ActivityCategory::Breaktime),
                          interval(at(12, 30), at(16), ActivityCategory::Worktime, QStringLiteral("Side door"))};
        return day;
    }

    sarvik::common::ActivityIntervals acceptedDay() const
    {
        // One interval of 8 hours without a break, against 7.5 hours of work in rawDay(), so a
        // test can tell from the total which level is shown.
        sarvik::common::ActivityIntervals day;
        day.date_ = Day;
        day.shiftId_ = early->getId();
        day.intervals_ = {interval(at(8), at(16), ActivityCategory::Worktime, QStringLiteral("Main door"))};
        return day;
    }

    // A model showing the user's day at the raw level, without data yet.
    std::unique_ptr<sarvik::client::UserActivitiesModel> model() const
    {
        auto made = std::make_unique<sarvik::client::UserActivitiesModel>(manager, settings);
        made->setSelectedUser(user);
        made->setSelectedDate(Day);
        return made;
    }

    void fill(sarvik::client::UserActivitiesModel& model) const
    {
        model.addIntervals({{Day, {{user->getId(), rawDay()}}}}, ReportLevel::Raw);
        model.addIntervals({{Day, {{user->getId(), acceptedDay()}}}}, ReportLevel::Accepted);
    }
};

} // namespace worktimetest
