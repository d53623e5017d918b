#include "calendar/CalendarHelper.h"

#include "helpers/WeekdayHelper.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/DayOffType.h"

#include <QObject>

#include <algorithm>
#include <stdexcept>

namespace sarvik::client {

namespace {

template <typename T>
QList<std::shared_ptr<T>> typedEntities(const common::IEntityService::EntityList& entities)
{
    QList<std::shared_ptr<T>> out;
    out.reserve(entities.size());
    for (const auto& entity : entities)
        out << std::static_pointer_cast<T>(entity);
    return out;
}

template <typename T>
QList<std::shared_ptr<T>> allOf(const CalendarHelper::ES& service)
{
    return typedEntities<T>(service->getAll(T::type, common::EntityQueryMethod::Current));
}

} // namespace

const QMap<db::EntityType, int> CalendarHelper::calendarEntryPriorities{{db::EntityType::CalendarDayOffEntry, 3},
                                                                        {db::EntityType::CalendarShiftEntry, 2},
                                                                        {db::EntityType::CalendarRestDayEntry, 1}};

db::WeekdayType CalendarHelper::getWeekdayOnDate(const ES& service, const QDate& date)
{
    if (!date.isValid())
        throw std::runtime_error("Invalid date!");
    for (const auto& exception : allOf<db::CalendarException>(service)) {
        if (exception->getDate() == date)
            return exception->getExceptionType();
    }
    return WeekdayHelper::dayInWeekToWeekdayType(date.dayOfWeek());
}

QList<std::shared_ptr<db::CalendarException>> CalendarHelper::getCalendarExceptionsOnDate(const ES& service,
                                                                                          const QDate& date)
{
    const common::Predicate onDate(common::Predicate::Equal, db::CalendarException::Date, date);
    return typedEntities<db::CalendarException>(
        service->getMany(db::EntityType::CalendarException, onDate, common::EntityQueryMethod::Current));
}

QList<std::shared_ptr<db::DayOffType>> CalendarHelper::getDayOffTypeOrdered(const ES& service)
{
    return allOf<db::DayOffType>(service);
}

QBitArray CalendarHelper::decodeWorkingDaysMap(const std::shared_ptr<core::ISettingsCache>& settings)
{
    const int value = settings->getValue(db::SettingsDataKey::WorkingDays).toInt();
    QBitArray bits(8);
    for (int i = 0; i < bits.size(); ++i)
        bits.setBit(i, (value >> i) & 1);
    return bits;
}

QString CalendarHelper::monthToString(int month)
{
    Q_UNUSED(month)
    return QStringLiteral("<Not month>");
}

} // namespace sarvik::client
