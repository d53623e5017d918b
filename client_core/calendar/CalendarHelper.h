#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/EntityType.h"
#include "sarvik/db/WeekdayType.h"

#include <QBitArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>

namespace sarvik::common {
class IEntityService;
}
namespace sarvik::db {
class CalendarException;
class DayOffType;
} // namespace sarvik::db

namespace sarvik::client {

namespace core {
class ISettingsCache;
}

// What kind of day a date is in the company calendar: a calendar exception of
// the date wins, then the first recurring holiday on it (its day type's custom
// day), then the date's own weekday, which a holiday without a day type also
// leaves. Several exceptions on a date: the first the service gives. Stateless.
class PORVANE_CLIENT_CORE_EXPORT CalendarHelper
{
public:
    using ES = std::shared_ptr<common::IEntityService>;

    CalendarHelper() = delete;

    // Day off 3, shift 2, rest day 1; no other entry type has a priority.
    static const QMap<db::EntityType, int> calendarEntryPriorities;

    // Throws "Invalid date!" for an invalid date.
    static db::WeekdayType getWeekdayOnDate(const ES& service, const QDate& date);
    static QList<std::shared_ptr<db::CalendarException>> getCalendarExceptionsOnDate(const ES& service,
                                                                                     const QDate& date);
    // Sorted by their names as the calendar shows them.
    static QList<std::shared_ptr<db::DayOffType>> getDayOffTypeOrdered(const ES& service);
    // The company working days: eight bits, Monday..Sunday and the first custom day.
    static QBitArray decodeWorkingDaysMap(const std::shared_ptr<core::ISettingsCache>& settings);
    // "January".."December"; "<Not month>" for any other number.
    static QString monthToString(int month);
};

} // namespace sarvik::client
