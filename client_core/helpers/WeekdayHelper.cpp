#include "helpers/WeekdayHelper.h"

#include "entitymanager/EntityManager.h"
#include "injection/InjectorHelper.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/DayType.h"

#include <QCoreApplication>
#include <QtAlgorithms>

#include <algorithm>
#include <stdexcept>

namespace sarvik::client {

using db::WeekdayType;

namespace {

constexpr unsigned normalDaysMask = 127;
constexpr int maskBits = 12;
const QList<WeekdayType> customDays = {WeekdayType::CustomDay1, WeekdayType::CustomDay2, WeekdayType::CustomDay3,
                                       WeekdayType::CustomDay4, WeekdayType::CustomDay5};

const char* const calendarContext = "Calendar";
const char* const longNames[] = {QT_TRANSLATE_NOOP("Calendar", "Monday"),    QT_TRANSLATE_NOOP("Calendar", "Tuesday"),
                                 QT_TRANSLATE_NOOP("Calendar", "Wednesday"), QT_TRANSLATE_NOOP("Calendar", "Thursday"),
                                 QT_TRANSLATE_NOOP("Calendar", "Friday"),    QT_TRANSLATE_NOOP("Calendar", "Saturday"),
                                 QT_TRANSLATE_NOOP("Calendar", "Sunday")};
const char* const shortNames[] = {QT_TRANSLATE_NOOP("Calendar", "Mon"), QT_TRANSLATE_NOOP("Calendar", "Tue"),
                                  QT_TRANSLATE_NOOP("Calendar", "Wed"), QT_TRANSLATE_NOOP("Calendar", "Thu"),
                                  QT_TRANSLATE_NOOP("Calendar", "Fri"), QT_TRANSLATE_NOOP("Calendar", "Sat"),
                                  QT_TRANSLATE_NOOP("Calendar", "Sun")};
const char* const ultraShortNames[] = {QT_TRANSLATE_NOOP("Calendar", "Mo"), QT_TRANSLATE_NOOP("Calendar", "Tu"),
                                       QT_TRANSLATE_NOOP("Calendar", "We"), QT_TRANSLATE_NOOP("Calendar", "Th"),
                                       QT_TRANSLATE_NOOP("Calendar", "Fr"), QT_TRANSLATE_NOOP("Calendar", "Sa"),
                                       QT_TRANSLATE_NOOP("Calendar", "Su")};

QString calendarText(const char* const names[], WeekdayType day)
{
    return QCoreApplication::translate(calendarContext, names[WeekdayHelper::weekdayToDayInWeek(day) - 1]);
}

WeekdayType firstDayFromSettings()
{
    const auto settings = InjectorHelper::getInstance()->get<core::ISettingsCache>();
    const int stored = settings->getValue(db::SettingsDataKey::FirstDayOfWeek).toInt();
    return WeekdayHelper::dayInWeekToWeekdayType(qBound(1, stored, 7));
}

// The day type's name (or short name) shown in the calendar's context; null
// when there is no service or no such day type.
QString dayTypeName(WeekdayType day, const WeekdayHelper::ES& service, bool shortName)
{
    if (!service)
        return QString();
    const auto dayType = WeekdayHelper::getDayTypeForWeekday(day, service);
    if (!dayType)
        return QString();
    return common::Localizer::localize(shortName ? dayType->getShortName() : dayType->getName(),
                                       QString::fromLatin1(calendarContext));
}

} // namespace

WeekdayType WeekdayHelper::dayInWeekToWeekdayType(int dayInWeek)
{
    if (dayInWeek < 1 || dayInWeek > 7)
        throw std::runtime_error("Not weekday index!");
    return WeekdayType(1 << (dayInWeek - 1));
}

int WeekdayHelper::weekdayToDayInWeek(WeekdayType day)
{
    if (!isNormalDay(day))
        throw std::runtime_error("Not normal weekday!");
    return qCountTrailingZeroBits(unsigned(day)) + 1;
}

bool WeekdayHelper::isNormalDay(WeekdayType day)
{
    const unsigned value = unsigned(day);
    return (value & normalDaysMask) == value && qPopulationCount(value) == 1;
}

bool WeekdayHelper::isCustomDay(WeekdayType day)
{
    return customDays.contains(day);
}

bool WeekdayHelper::isWeekdayInMask(WeekdayType day, unsigned mask)
{
    return (unsigned(day) & mask) != 0;
}

bool WeekdayHelper::isValidWeekday(WeekdayType day, const EM& manager)
{
    if (!isCustomDay(day))
        return true;
    return manager && getDayTypeForWeekday(day, manager);
}

std::shared_ptr<db::DayType> WeekdayHelper::getDayTypeForWeekday(WeekdayType day, const ES& service)
{
    if (!service)
        throw std::runtime_error("Can't get DayType without entityManager!");
    const common::Predicate sameDay(common::Predicate::Equal, db::DayType::CustomWeekday, QVariant::fromValue(day));
    return std::static_pointer_cast<db::DayType>(
        service->getOne(db::EntityType::DayType, sameDay, common::EntityQueryMethod::Current));
}

QList<WeekdayType> WeekdayHelper::getWeekdaysInOrder(const EM& manager, WeekdayType firstDay)
{
    if (firstDay == fromSettings)
        firstDay = firstDayFromSettings();
    if (isCustomDay(firstDay))
        throw std::runtime_error("A custom day cannot be the first day of the week");
    if (!isNormalDay(firstDay))
        throw std::runtime_error("Invalid weekday (use -1 for autoresolve to SettingsCache)");
    QList<WeekdayType> days;
    const int first = weekdayToDayInWeek(firstDay);
    for (int offset = 0; offset < 7; ++offset)
        days << dayInWeekToWeekdayType((first - 1 + offset) % 7 + 1);
    if (manager) {
        QList<WeekdayType> custom;
        for (const auto& dayType : manager->getAll<db::DayType>(common::EntityQueryMethod::Current))
            custom << dayType->getCustomWeekday();
        std::sort(custom.begin(), custom.end());
        days << custom;
    }
    return days;
}

QList<WeekdayType> WeekdayHelper::getAllPossibleWeekdaysInOrder(WeekdayType firstDay)
{
    return getWeekdaysInOrder(nullptr, firstDay) + customDays;
}

WeekdayType WeekdayHelper::getWeekdaysAsMask(const EM& manager)
{
    return WeekdayType(weekdaysToMask(getWeekdaysInOrder(manager)));
}

unsigned WeekdayHelper::sanitizeMask(unsigned mask, const EM& manager)
{
    return mask & unsigned(getWeekdaysAsMask(manager));
}

unsigned WeekdayHelper::weekdaysToMask(const QList<WeekdayType>& days)
{
    unsigned mask = 0;
    for (WeekdayType day : days)
        mask |= unsigned(day);
    return mask;
}

QList<WeekdayType> WeekdayHelper::weekdaysFromMask(unsigned mask)
{
    QList<WeekdayType> days;
    for (WeekdayType day : getAllPossibleWeekdaysInOrder())
        if (isWeekdayInMask(day, mask))
            days << day;
    return days;
}

QBitArray WeekdayHelper::maskToBitArray(unsigned mask)
{
    QBitArray bits(maskBits);
    for (int i = 0; i < maskBits; ++i)
        bits.setBit(i, (mask >> i) & 1u);
    return bits;
}

unsigned WeekdayHelper::maskFromBitArray(const QBitArray& bits)
{
    unsigned mask = 0;
    for (int i = 0; i < std::min(maskBits, int(bits.size())); ++i)
        if (bits.testBit(i))
            mask |= 1u << i;
    return mask;
}

QBitArray WeekdayHelper::weekdaysToBitArray(const QList<WeekdayType>& days)
{
    return maskToBitArray(weekdaysToMask(days));
}

QList<WeekdayType> WeekdayHelper::weekdaysFromBitArray(const QBitArray& bits)
{
    return weekdaysFromMask(maskFromBitArray(bits));
}

QString WeekdayHelper::weekdayToString(WeekdayType day, const ES& service)
{
    if (isNormalDay(day))
        return calendarText(longNames, day);
    const QString name = dayTypeName(day, service, false);
    return name.isNull() ? QStringLiteral("?!? Not day") : name;
}

QStringList WeekdayHelper::weekdayToString(const QList<WeekdayType>& days, const EM& manager)
{
    QStringList names;
    for (WeekdayType day : days)
        names << weekdayToString(day, manager);
    return names;
}

QString WeekdayHelper::weekdayToShortString(WeekdayType day, const EM& manager)
{
    if (isNormalDay(day))
        return calendarText(shortNames, day);
    const QString name = dayTypeName(day, manager, true);
    return name.isNull() ? QStringLiteral("?!?") : name;
}

QStringList WeekdayHelper::weekdayToShortString(const QList<WeekdayType>& days, const EM& manager)
{
    QStringList names;
    for (WeekdayType day : days)
        names << weekdayToShortString(day, manager);
    return names;
}

QString WeekdayHelper::weekdayToUltraShortString(WeekdayType day, const EM& manager)
{
    if (isNormalDay(day))
        return calendarText(ultraShortNames, day);
    const QString name = isCustomDay(day) ? dayTypeName(day, manager, true) : QString();
    return name.isNull() ? QStringLiteral("?!") : name.left(2);
}

QStringList WeekdayHelper::weekdayToUltraShortString(const QList<WeekdayType>& days, const EM& manager)
{
    QStringList names;
    for (WeekdayType day : days)
        names << weekdayToUltraShortString(day, manager);
    return names;
}

QString WeekdayHelper::weekdaysToNotation(const QList<WeekdayType>& days, const EM& manager, WeekdayType firstDay)
{
    if (days.isEmpty())
        return QStringLiteral("-");
    const QStringList names = weekdayToShortString(days, manager);
    if (isNormalDay(days.first())) {
        // The leading run of days that follow each other in the week.
        const QList<WeekdayType> week = getWeekdaysInOrder(nullptr, firstDay);
        const int start = week.indexOf(days.first());
        int taken = 0;
        bool broken = false;
        while (start + taken < week.size() && taken < days.size()) {
            if (days[taken] == week[start + taken]) {
                ++taken;
                continue;
            }
            broken = isNormalDay(days[taken]);
            break;
        }
        const bool weekdayLater =
            std::any_of(days.begin() + taken, days.end(), [](WeekdayType day) { return isNormalDay(day); });
        if (!broken && !weekdayLater && taken >= 2) {
            QString text = names.first() + QLatin1Char('-') + names[taken - 1];
            for (int i = taken; i < names.size(); ++i)
                text += QStringLiteral(", ") + names[i];
            return text;
        }
    }
    return names.join(QStringLiteral(", "));
}

} // namespace sarvik::client
