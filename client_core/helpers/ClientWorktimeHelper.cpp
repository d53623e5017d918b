#include "helpers/ClientWorktimeHelper.h"

#include "CoreLogging.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorktimeProfile.h"

#include <QObject>

namespace sarvik::client {

namespace {

QList<int> thresholdsFor(int unit)
{
    if (unit <= 5)
        return {4, 3, 2, 1};
    if (unit <= 10)
        return {8, 6, 5, 4, 2};
    QList<int> thresholds;
    for (int minutes = unit - 5; minutes > 0; minutes -= 5)
        thresholds.append(minutes);
    return thresholds;
}

int settingOf(const ClientWorktimeHelper::ProfilePtr& profile)
{
    return int(profile->getWorkdaySettings());
}

// A relation without a start counts its cycle from a fixed Monday, as the
// common worktime helper does.
const QDate periodicAnchor(2000, 1, 3);

// Rest day of a periodic cycle; a cycle of no days makes every day a workday.
bool isPeriodicRestDay(const ClientWorktimeHelper::ProfileRelation& pair, const QDate& date)
{
    const qint64 work = qMax(0, pair.first->getPeriodWorkdays());
    const qint64 cycle = work + qMax(0, pair.first->getPeriodRestdays());
    if (cycle == 0)
        return false;
    const QDate start = pair.second->getValidFrom();
    const qint64 position = (start.isValid() ? start : periodicAnchor).daysTo(date) + pair.second->getPeriodicIndex();
    return (position % cycle + cycle) % cycle >= work;
}

} // namespace

QBitArray ClientWorktimeHelper::decodeWorkingDaysMap(int value)
{
    QBitArray bits(32);
    for (int i = 0; i < 32; ++i)
        bits.setBit(i, (quint32(value) >> i) & 1u);
    return bits;
}

QList<std::shared_ptr<db::CalendarException>> ClientWorktimeHelper::getCalendarExceptionsOnDate(const ES& service,
                                                                                                const QDate& date)
{
    qCDebug(lcPorvaneCore) << "ClientWorktimeHelper::getCalendarExceptionsOnDate";
    const common::Predicate onDate(common::Predicate::Equal, db::CalendarException::Date, date);
    QList<std::shared_ptr<db::CalendarException>> out;
    for (const auto& entity :
         service->getMany(db::EntityType::CalendarException, onDate, common::EntityQueryMethod::Current))
        out << std::static_pointer_cast<db::CalendarException>(entity);
    return out;
}

ClientWorktimeHelper::ProfileRelation ClientWorktimeHelper::getWorktimeProfileRelationOnDate(const UserPtr& user,
                                                                                             const QDate& date)
{
    return common::WorktimeHelper::getWorktimeProfileRelationOnDate(user, date);
}

ClientWorktimeHelper::ProfileRelation ClientWorktimeHelper::getCurrentWorktimeProfileRelation(const UserPtr& user)
{
    if (!user)
        return {};
    const QDate today = QDate::currentDate();
    if (const auto current = getWorktimeProfileRelationOnDate(user, today); current.first)
        return current;
    ProfileRelation next;
    for (const auto& pair : user->getWorktimeProfiles<1>(common::EntityQueryMethod::Current)) {
        const QDate from = pair.second ? pair.second->getValidFrom() : QDate();
        if (pair.first && from > today && (!next.second || from < next.second->getValidFrom()))
            next = pair;
    }
    return next;
}

bool ClientWorktimeHelper::isRestDay(int workingDays, int dayIndex, const ProfilePtr& profile)
{
    if (!profile)
        return false;
    switch (settingOf(profile)) {
    case 0:
        return dayIndex < 0 || dayIndex > 31 || !((quint32(workingDays) >> dayIndex) & 1u);
    case 1:
        return !((quint32(profile->getWorkdayMask()) >> (((dayIndex % 32) + 32) % 32)) & 1u);
    default:
        return true;
    }
}

bool ClientWorktimeHelper::isWorkday(int workingDays, int dayIndex, const ProfilePtr& profile)
{
    return !isRestDay(workingDays, dayIndex, profile);
}

int ClientWorktimeHelper::getProfileWorkdaysMask(int workingDays, const ProfilePtr& profile)
{
    quint32 mask = 0;
    for (int i = 0; i < 32; ++i) {
        if (isWorkday(workingDays, i, profile))
            mask |= 1u << i;
    }
    return int(mask);
}

bool ClientWorktimeHelper::isRestDay(int workingDays, const ES& service, const QDate& date, const UserPtr& user)
{
    const auto relation = getWorktimeProfileRelationOnDate(user, date);
    const int setting = relation.first ? settingOf(relation.first) : 0;
    if (setting == 2)
        return isPeriodicRestDay(relation, date);
    if (setting >= 3)
        return false;
    return common::WorktimeHelper::isRestDayByProfile(date, user, workingDays, service);
}

bool ClientWorktimeHelper::isWorkday(int workingDays, const ES& service, const QDate& date, const UserPtr& user)
{
    return !isRestDay(workingDays, service, date, user);
}

bool ClientWorktimeHelper::isWorkday(db::WeekdayType day, const std::shared_ptr<core::ISettingsCache>& settings)
{
    return isWorkday(int(day), settings->getValue(db::SettingsDataKey::WorkingDays).toInt());
}

bool ClientWorktimeHelper::isWorkday(int a, int b)
{
    return (a & b) > 0;
}

QList<QPair<QString, int>> ClientWorktimeHelper::getWorktimeRoundingChoices()
{
    return {{QObject::tr("1 min"), 1},    {QObject::tr("5 mins"), 5},   {QObject::tr("10 mins"), 10},
            {QObject::tr("15 mins"), 15}, {QObject::tr("20 mins"), 20}, {QObject::tr("30 mins"), 30},
            {QObject::tr("1 hours"), 60}};
}

QList<QPair<QString, int>> ClientWorktimeHelper::getRoundUpChoices(int unit)
{
    if (unit == 1)
        return {};
    QList<QPair<QString, int>> choices{{QObject::tr("Always round down"), unit}};
    for (const int minutes : thresholdsFor(unit))
        choices.append({QObject::tr("Round up from %1 mins").arg(minutes), minutes});
    choices.append({QObject::tr("Always round up"), 0});
    return choices;
}

QList<QPair<QString, int>> ClientWorktimeHelper::getWeekdaySelectionOptions(int workdaysMask, int excludedMask)
{
    const int a = workdaysMask;
    const int b = excludedMask;
    QList<QPair<QString, int>> options;
    if (a > 0 && (a & b) == 0)
        options.append({QStringLiteral("Workdays"), a});
    if (a < 127 && (b & (127 - a)) == 0)
        options.append({QStringLiteral("Weekend"), 127 - a});
    if (a < 127 && (b & (255 - a)) == 0)
        options.append({QStringLiteral("Weekend and holidays"), 255 - a});
    if ((b & 255) == 0)
        options.append({QStringLiteral("Everyday"), 255});
    if ((b & 127) == 0)
        options.append({QStringLiteral("Everyday exc. holidays"), 127});
    return options;
}

} // namespace sarvik::client
