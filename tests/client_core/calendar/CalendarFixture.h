#pragma once

#include "../session/FakeSettingsCache.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/common/dto/RecurringHolidayTimeUnit.h"
#include "sarvik/db/PointerHash.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/DayType.h"
#include "sarvik/db/RecurringHoliday.h"

#include <QDate>
#include <QList>
#include <QSet>

#include <memory>

namespace calendartest {

using sarvik::db::WeekdayType;

constexpr WeekdayType Holiday = WeekdayType::CustomDay1;
constexpr WeekdayType Bridge = WeekdayType::CustomDay2;
constexpr WeekdayType Unknown = WeekdayType::CustomDay3;

inline QDate date(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// A company calendar of real entities in an entity manager, with the
// settings the calendar reads (Monday first, Monday to Friday working).
struct CalendarFixture
{
    std::shared_ptr<sarvik::client::EntityManager> manager = std::make_shared<sarvik::client::EntityManager>();
    std::shared_ptr<FakeSettingsCache> settings = std::make_shared<FakeSettingsCache>();
    int nextId = 1;

    CalendarFixture()
    {
        manager->setAsOwnerOfEntities(true);
        settings->values[sarvik::db::SettingsDataKey::FirstDayOfWeek] = 1;
        settings->values[sarvik::db::SettingsDataKey::WorkingDays] = 31;
    }

    template <typename T>
    std::shared_ptr<T> make()
    {
        auto entity = std::make_shared<T>(true, nullptr, nextId++);
        manager->add(int(entity->getType()), entity);
        return entity;
    }

    std::shared_ptr<sarvik::db::DayType> dayType(WeekdayType day, const QString& name, const QString& shortName)
    {
        auto type = make<sarvik::db::DayType>();
        type->setCustomWeekday(day);
        type->setName(name);
        type->setShortName(shortName);
        return type;
    }

    std::shared_ptr<sarvik::db::CalendarException> exception(const QDate& date, WeekdayType day)
    {
        auto exception = make<sarvik::db::CalendarException>();
        exception->setDate(date);
        exception->setExceptionType(day);
        return exception;
    }

    // Falls on the date every year; without a day type when none is given.
    std::shared_ptr<sarvik::db::RecurringHoliday> yearlyHoliday(const QDate& date,
                                                                const std::shared_ptr<sarvik::db::DayType>& type)
    {
        auto holiday = make<sarvik::db::RecurringHoliday>();
        holiday->setName(QStringLiteral("Holiday"));
        holiday->setDate(date);
        holiday->setTimeUnit(int(sarvik::common::RecurringHolidayTimeUnit::Year));
        holiday->setFrequency(1);
        if (type)
            holiday->setDayType(type);
        return holiday;
    }
};

// 2028, a leap year, as the company calendar holds it: Christmas and the
// first of May every year (the latter's day type deleted), Saturday 4 March
// worked as a Monday, leap day a bridge day, Christmas 2027 (a Saturday)
// worked as a Monday, a day moved to a custom day nobody defines, and a date
// with two exceptions (Monday first), and one the other way round. Monday to Friday and bridge days work.
struct Year2028 : CalendarFixture
{
    QList<std::shared_ptr<sarvik::db::CalendarException>> exceptions;
    QList<std::shared_ptr<sarvik::db::RecurringHoliday>> holidays;
    QList<WeekdayType> workdays{WeekdayType::Monday,   WeekdayType::Tuesday, WeekdayType::Wednesday,
                                WeekdayType::Thursday, WeekdayType::Friday,  Bridge};

    Year2028()
    {
        const auto holidayType = dayType(Holiday, QStringLiteral("Public holiday"), QStringLiteral("Hol"));
        dayType(Bridge, QStringLiteral("Bridge day"), QStringLiteral("Bri"));
        holidays << yearlyHoliday(date("2020-12-25"), holidayType) << yearlyHoliday(date("2020-05-01"), nullptr);
        exceptions << exception(date("2028-03-04"), WeekdayType::Monday) << exception(date("2028-02-29"), Bridge)
                   << exception(date("2027-12-25"), WeekdayType::Monday) << exception(date("2028-06-09"), Unknown)
                   << exception(date("2028-10-14"), WeekdayType::Monday)
                   << exception(date("2028-10-14"), WeekdayType::Tuesday)
                   << exception(date("2028-10-21"), WeekdayType::Tuesday)
                   << exception(date("2028-10-21"), WeekdayType::Monday);
    }

    QSet<std::shared_ptr<sarvik::db::CalendarException>> exceptionSet() const
    {
        return QSet<std::shared_ptr<sarvik::db::CalendarException>>(exceptions.cbegin(), exceptions.cend());
    }
};

} // namespace calendartest
