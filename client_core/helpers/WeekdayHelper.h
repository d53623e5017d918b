#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/WeekdayType.h"

#include <QBitArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace sarvik::common {
class IEntityService;
}
namespace sarvik::db {
class DayType;
}

namespace sarvik::client {

class EntityManager;

// The weekday mask: Monday..Sunday are the bits 1..64, the five custom day
// types 128..2048; every other bit is ignored. Converts between masks, day
// lists, bit arrays and day-in-week numbers, orders days by the configured
// first day of the week and names them. Operations that take -1 as first
// day read that setting from the session's settings cache. Stateless.
class PORVANE_CLIENT_CORE_EXPORT WeekdayHelper
{
public:
    using WeekdayType = db::WeekdayType;
    using EM = std::shared_ptr<EntityManager>;
    using ES = std::shared_ptr<common::IEntityService>;

    // The first day of the week from the settings.
    static constexpr WeekdayType fromSettings = WeekdayType(-1);

    // 1..7 (Monday..Sunday) to the day's bit; throws "Not weekday index!".
    static WeekdayType dayInWeekToWeekdayType(int dayInWeek);
    // The inverse; throws "Not normal weekday!" for anything else.
    static int weekdayToDayInWeek(WeekdayType day);
    static bool isNormalDay(WeekdayType day);
    static bool isCustomDay(WeekdayType day);
    static bool isWeekdayInMask(WeekdayType day, unsigned mask);
    // A custom day is valid only when the manager holds its day type.
    static bool isValidWeekday(WeekdayType day, const EM& manager);
    // Throws "Can't get DayType without entityManager!" without a service.
    static std::shared_ptr<db::DayType> getDayTypeForWeekday(WeekdayType day, const ES& service);

    // The seven weekdays from the first day, then the custom values of the
    // manager's day types ascending.
    static QList<WeekdayType> getWeekdaysInOrder(const EM& manager, WeekdayType firstDay = fromSettings);
    // The seven weekdays from the first day and all five custom days.
    static QList<WeekdayType> getAllPossibleWeekdaysInOrder(WeekdayType firstDay = fromSettings);
    static WeekdayType getWeekdaysAsMask(const EM& manager);
    // Keeps the weekdays and the custom days the manager has day types for.
    static unsigned sanitizeMask(unsigned mask, const EM& manager);

    static unsigned weekdaysToMask(const QList<WeekdayType>& days);
    static QList<WeekdayType> weekdaysFromMask(unsigned mask);
    // Twelve bits indexed by mask bit (bit 0 Monday, bit 7 the first custom day).
    static QBitArray maskToBitArray(unsigned mask);
    static unsigned maskFromBitArray(const QBitArray& bits);
    static QBitArray weekdaysToBitArray(const QList<WeekdayType>& days);
    static QList<WeekdayType> weekdaysFromBitArray(const QBitArray& bits);

    static QString weekdayToString(WeekdayType day, const ES& service);
    static QStringList weekdayToString(const QList<WeekdayType>& days, const EM& manager);
    static QString weekdayToShortString(WeekdayType day, const EM& manager);
    static QStringList weekdayToShortString(const QList<WeekdayType>& days, const EM& manager);
    static QString weekdayToUltraShortString(WeekdayType day, const EM& manager);
    static QStringList weekdayToUltraShortString(const QList<WeekdayType>& days, const EM& manager);

    // "Mon-Fri", "Mon-Wed, Sat", "Mon, Wed, Fri" or "-" for no day.
    static QString weekdaysToNotation(const QList<WeekdayType>& days, const EM& manager,
                                      WeekdayType firstDay = fromSettings);
};

} // namespace sarvik::client
