/*
 * Builds the small world the calendar tests run in: an entity manager, an auth context, two
 * departments, a work time profile with two shifts, and a day-off type. The members set themselves
 * up in declaration order through the helpers below, and each helper ends in add(), which makes an
 * entity with the next id and registers it with the manager. A test then calls user() for a person
 * with a calendar, and passes that person to the entry and overtime helpers. The helpers set the
 * entities up directly, without any check for collisions on a day.
 */
#pragma once

#include "entitymanager/EntityManager.h"

#include "../session/FixedAuthContext.h"

#include "sarvik/db/AttendanceRequest.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarExtraWorkDayEntry.h"
#include "sarvik/db/CalendarRestDayEntry.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/DayOffRequest.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/OvertimeScheduleRequest.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorkTimelineGroup.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"
#include "sarvik/db/WorktimeShiftDeletionRequest.h"
#include "sarvik/db/WorktimeShiftRequest.h"

#include <QDate>

#include <memory>

// Users with calendars in two departments, a Monday-to-Friday profile with
// two shifts and the calendar entries a test adds. The week around the leap
// day of 2028: Monday 28 February to Sunday 5 March.
struct UserCalendarFixture
{
    using Status = sarvik::db::AttendanceRequestStatus;

    // Offsets count from Monday, so day(1) is the leap day, Tuesday 29 February, day(2) is 1 March
    // and day(6) is Sunday 5 March.
    static QDate day(int offset) { return QDate(2028, 2, 28).addDays(offset); }

    std::shared_ptr<sarvik::client::EntityManager> manager = std::make_shared<sarvik::client::EntityManager>();
    std::shared_ptr<FixedAuthContext> auth = std::make_shared<FixedAuthContext>();
    // One counter serves entities of all types, so ids do not repeat within a fixture. The
    // departments take 100 and 101, the profile 102, the early shift 103 and its timeline 104.
    // Reordering the members below changes these numbers.
    int nextId = 100;

    // The initialisers from here on call member functions that use manager, nextId and, for the
    // shifts, profile. Those must stay declared above their users, because members are initialised
    // in declaration order.
    std::shared_ptr<sarvik::db::Department> office = department(QStringLiteral("Office"));
    std::shared_ptr<sarvik::db::Department> lab = department(QStringLiteral("Lab"));
    std::shared_ptr<sarvik::db::WorktimeProfile> profile = makeProfile();
    std::shared_ptr<sarvik::db::WorktimeShift> early = shift(QStringLiteral("Early"), QStringLiteral("E"));
    std::shared_ptr<sarvik::db::WorktimeShift> late = shift(QStringLiteral("Late"), QStringLiteral("L"));
    std::shared_ptr<sarvik::db::DayOffType> holiday = dayOffType(QStringLiteral("Holiday"), QStringLiteral("holiday"));

    // T must have a static type and a constructor taking the flag, the manager and the id. The
    // entity is registered before the caller has filled it, so the setters run on an entity the
    // manager already knows.
    template <typename T>
    std::shared_ptr<T> add()
    {
        auto entity = std::make_shared<T>(true, manager, nextId++);
        manager->add(int(T::type), entity);
        return entity;
    }

    std::shared_ptr<sarvik::db::Department> department(const QString& name)
    {
        auto entity = add<sarvik::db::Department>();
        entity->setName(name);
        return entity;
    }

    std::shared_ptr<sarvik::db::WorktimeProfile> makeProfile()
    {
        auto entity = add<sarvik::db::WorktimeProfile>();
        entity->setName(QStringLiteral("Office hours"));
        entity->setWorkdaySettings(sarvik::db::WorktimeProfileWorkdaySettings::ProfileWorkdays);
        // 31 is 1+2+4+8+16, the five lowest bits, one for each day from Monday to Friday. The
        // shifts' timelines use the same value, so shifts and workdays cover the same days.
        entity->setWorkdayMask(31);
        return entity;
    }

    // Makes two entities, the shift and a timeline group that places it on the weekdays, so it
    // uses up two ids. The shift also joins the profile, which therefore has to exist already.
    std::shared_ptr<sarvik::db::WorktimeShift> shift(const QString& name, const QString& code)
    {
        auto entity = add<sarvik::db::WorktimeShift>();
        entity->setName(name);
        entity->setCode(code);
        auto weekdays = add<sarvik::db::WorkTimelineGroup>();
        weekdays->setWeekdays(sarvik::db::WeekdayType(31));
        entity->addTimeline(weekdays);
        profile->addShift(entity);
        return entity;
    }

    std::shared_ptr<sarvik::db::DayOffType> dayOffType(const QString& name, const QString& icon)
    {
        auto entity = add<sarvik::db::DayOffType>();
        entity->setName(name);
        entity->setIcon(icon);
        return entity;
    }

    // Both relations are valid from 2000, long before the week of 2028, so department and profile
    // hold on all its days. The relations are plain objects without an id and are not registered;
    // the user and the calendar are.
    std::shared_ptr<sarvik::db::User> user(const QString& name, const std::shared_ptr<sarvik::db::Department>& in)
    {
        auto entity = add<sarvik::db::User>();
        entity->setDisplayName(name);
        auto membership = std::make_shared<sarvik::db::DepartmentUserRelation>();
        membership->setValidFrom(QDate(2000, 1, 1));
        entity->setDepartment(in, membership);
        auto assignment = std::make_shared<sarvik::db::UserWorktimeProfileRelation>();
        assignment->setValidFrom(QDate(2000, 1, 1));
        entity->addWorktimeProfile(profile, assignment);
        add<sarvik::db::UserCalendar>()->setUser(entity);
        return entity;
    }

    // Reaches the calendar through the owner, so the owner must come from user() or have been
    // given a calendar some other way.
    template <typename Entry>
    std::shared_ptr<Entry> entry(const std::shared_ptr<sarvik::db::User>& owner, const QDate& date)
    {
        auto entity = add<Entry>();
        entity->setDate(date);
        owner->getCalendar()->addCalendarEntrie(entity);
        return entity;
    }

    template <typename Request>
    std::shared_ptr<Request> request(Status status)
    {
        auto entity = add<Request>();
        entity->setStatus(status);
        return entity;
    }

    // A shift entry; with a request of the status unless it is 0.
    std::shared_ptr<sarvik::db::CalendarShiftEntry> shiftEntry(const std::shared_ptr<sarvik::db::User>& owner,
                                                               const QDate& date,
                                                               const std::shared_ptr<sarvik::db::WorktimeShift>& to,
                                                               int requestStatus = 0)
    {
        auto entity = entry<sarvik::db::CalendarShiftEntry>(owner, date);
        entity->setWorktimeShift(to);
        // The status travels as an int so that 0 can mean no request at all; a status with the
        // value 0 could not be passed here.
        if (requestStatus)
            entity->setWorktimeShiftRequest(request<sarvik::db::WorktimeShiftRequest>(Status(requestStatus)));
        return entity;
    }

    std::shared_ptr<sarvik::db::CalendarDayOffEntry> dayOff(const std::shared_ptr<sarvik::db::User>& owner,
                                                            const QDate& date,
                                                            const std::shared_ptr<sarvik::db::DayOffType>& type,
                                                            int requestStatus = 0)
    {
        auto entity = entry<sarvik::db::CalendarDayOffEntry>(owner, date);
        // A null type is allowed and leaves the entry on the day without one, which is how a test
        // gets a day off with no name to show.
        if (type)
            entity->setDayOffType(type);
        if (requestStatus)
            entity->setDayOffRequest(request<sarvik::db::DayOffRequest>(Status(requestStatus)));
        return entity;
    }

    std::shared_ptr<sarvik::db::OvertimeSchedule> overtime(const std::shared_ptr<sarvik::db::User>& owner,
                                                           const QDate& date, int minutes, int requestStatus = 0)
    {
        auto entity = add<sarvik::db::OvertimeSchedule>();
        entity->setDate(date);
        entity->setRelativePlacement(sarvik::db::OvertimeScheduleRelativePlacement(0));
        entity->setDuration(minutes);
        if (requestStatus)
            entity->setScheduleRequest(request<sarvik::db::OvertimeScheduleRequest>(Status(requestStatus)));
        // A schedule hangs on the user itself and not on the calendar, so entry() cannot be used
        // for it.
        owner->addOvertimeSchedule(entity);
        return entity;
    }

    // The operator administers only the department.
    void limitTo(const std::shared_ptr<sarvik::db::Department>& only)
    {
        // Full privileges have to go as well, not just the map be filled. The assignment replaces
        // the map, so a second call drops the department of the first.
        auth->privileges.hasAllPrivileges_ = false;
        auth->privileges.departments_ = {{only->getId(), 2}};
    }
};
