#include "calendar/CalendarHelper.h"

#include "session/ISettingsCache.h"

#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/common/IEntityService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/RecurringHoliday.h"

#include <QCoreApplication>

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
    return db::WeekdayType(common::DateTimeHelper::effectiveWeekday(date, allOf<db::CalendarException>(service),
                                                                    allOf<db::RecurringHoliday>(service)));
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
    auto types = allOf<db::DayOffType>(service);
    const auto shown = [](const std::shared_ptr<db::DayOffType>& type) {
        return common::Localizer::localize(type->getName(), QStringLiteral("Calendar"));
    };
    std::sort(types.begin(), types.end(),
              [&](const auto& a, const auto& b) { return QString::localeAwareCompare(shown(a), shown(b)) < 0; });
    return types;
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
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("QObject", "January"),   QT_TRANSLATE_NOOP("QObject", "February"),
        QT_TRANSLATE_NOOP("QObject", "March"),     QT_TRANSLATE_NOOP("QObject", "April"),
        QT_TRANSLATE_NOOP("QObject", "May"),       QT_TRANSLATE_NOOP("QObject", "June"),
        QT_TRANSLATE_NOOP("QObject", "July"),      QT_TRANSLATE_NOOP("QObject", "August"),
        QT_TRANSLATE_NOOP("QObject", "September"), QT_TRANSLATE_NOOP("QObject", "October"),
        QT_TRANSLATE_NOOP("QObject", "November"),  QT_TRANSLATE_NOOP("QObject", "December")};
    if (month < 1 || month > 12)
        return QStringLiteral("<Not month>");
    return QCoreApplication::translate("QObject", names[month - 1]);
}

} // namespace sarvik::client
