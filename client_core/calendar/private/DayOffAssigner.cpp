/*
 * Turns a day-off menu key into a map of users, dates and accounted minutes and opens the day-off
 * dialog on it. take parses the key, drops the user-days that cannot receive the type and has
 * isDialogValid check the rest. askCustomTime comes before that step: it puts the chosen minutes
 * into the key and passes the finished key on. The operation is only read here, so the entries to
 * keep must be settled before take runs.
 */
#include "calendar/private/DayOffAssigner.h"

#include "calendar/private/AssignmentKeys.h"
#include "calendar/private/AssignmentOperation.h"
#include "calendar/private/UserDayEntries.h"
#include "entitymanager/EntityManager.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/common/ui/IGetCustomTimeDialog.h"
#include "sarvik/common/ui/ITakeDayOffDialog.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/RecurringHoliday.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"

#include <QDateTime>

namespace sarvik::client {

namespace {

using Type = db::EntityType;
using M = AssignmentManager;

} // namespace

bool DayOffAssigner::take(const QString& data)
{
    const bool withShift = data.startsWith(M::DAYOFF_WITHSHIFT_MENU_PREFIX);
    const bool plain = data.startsWith(M::DAYOFF_MENU_PREFIX);
    if (!withShift && !plain && !data.startsWith(M::CUSTOM_ACCOUNTED_TIME_KEY))
        return true;
    // The shift form is tested first, so a key that matches both prefixes is split as a shift key.
    const QStringList fields = withShift ? AssignmentKeys::parts(data, M::DAYOFF_WITHSHIFT_MENU_PREFIX)
        : plain                          ? AssignmentKeys::parts(data, M::DAYOFF_MENU_PREFIX)
                                         : AssignmentKeys::parts(data, QString());
    const auto& entityManager = services.entityManager;
    const auto type = entityManager->getById<db::DayOffType>(AssignmentKeys::partAt(fields, 0));
    // A key whose first part finds no day-off type is answered like a key of another kind: true,
    // and no dialog.
    if (!type)
        return true;
    const auto keep = UserDayEntries::userDays(operation.entriesToKeep);
    const int workdayMask = services.settingsCache->getValue(db::SettingsDataKey::WorkingDays).toInt();
    const auto exceptions = entityManager->getAll<db::CalendarException>();
    const auto holidays = entityManager->getAll<db::RecurringHoliday>();
    QMap<std::shared_ptr<db::User>, QMap<QDate, int>> dayOffMap;
    const auto& selection = operation.selection;
    for (auto it = selection.cbegin(); it != selection.cend(); ++it) {
        const auto& user = it.key();
        if (!user->getCalendar())
            continue;
        for (const QDate& date : it.value()) {
            if (keep.value(user).contains(date))
                continue;
            int minutes = 0;
            if (withShift) {
                // In a shift key the second part is a shift's id. The minutes are that shift's
                // default, or 0 when the shift is not found, and the rest-day test below is not
                // applied.
                const auto shift = entityManager->getById<db::WorktimeShift>(AssignmentKeys::partAt(fields, 1));
                minutes = shift ? shift->getDayOffDefaultTime() : 0;
            } else {
                if (common::WorktimeHelper::isRestDay(date, user, workdayMask, UserDayEntries::on(user, date),
                                                      exceptions, holidays, {Type::CalendarDayOffEntry})
                    && !type->getIsAvailableOnRestDays())
                    continue;
                // Here the second part is the minutes themselves: 240 is used as given, while -1
                // asks for the default of this user and date.
                minutes = AssignmentKeys::partAt(fields, 1);
                if (minutes == -1)
                    minutes = UserDayEntries::defaultDayOffTime(user, date);
            }
            // A user's inner map is created only here, so a user whose dates were all skipped does
            // not appear, and an empty map means that no user-day is left.
            dayOffMap[user][date] = minutes;
        }
    }
    if (!isDialogValid(dayOffMap)) {
        dialogs.tellDayOffRefused(dayOffMap.isEmpty());
        return false;
    }
    AssignmentManager* m = &services.manager;
    dialogs.open<common::ITakeDayOffDialog>(
        m, common::ITakeDayOffDialog::Arguments(entityManager, dayOffMap, type),
        [m, data](common::ITakeDayOffDialog* dialog) {
            if (AssignmentDialogs::run(dialog, AssignmentManager::tr("Assign day-offs")))
                emit m->takeDayOffFinished(data);
        });
    return false;
}

bool DayOffAssigner::isDialogValid(const QMap<std::shared_ptr<db::User>, QMap<QDate, int>>& dayOffMap)
{
    if (dayOffMap.isEmpty() || dayOffMap.first().isEmpty())
        return false;
    // QMap keeps dates sorted, so this is the year of the first user's earliest date. 31 December
    // 2023 together with 1 January 2024 is refused.
    const int year = dayOffMap.first().firstKey().year();
    // A day without a profile counts as not hourly.
    const auto hourly = [](const std::shared_ptr<db::User>& user, const QDate& date) {
        const auto profile = common::WorktimeHelper::getWorktimeProfileOnDate(user, date);
        return profile && profile->getHourlyAbsenceAccounting();
    };
    for (auto it = dayOffMap.cbegin(); it != dayOffMap.cend(); ++it) {
        if (it->isEmpty())
            continue;
        // The reference is taken anew for each user, from the earliest date.
        const bool reference = hourly(it.key(), it->firstKey());
        for (auto dateIt = it->cbegin(); dateIt != it->cend(); ++dateIt) {
            if (dateIt.key().year() != year || hourly(it.key(), dateIt.key()) != reference)
                return false;
        }
    }
    return true;
}

void DayOffAssigner::askCustomTime(const QString& data, Continuation next)
{
    // Only the time is read back, so the date merely carries the 08:00 given to the dialog.
    dialogs.open<common::IGetCustomTimeDialog>(
        services.manager.parent(),
        common::IGetCustomTimeDialog::Arguments(common::IGetCustomTimeDialog::Time,
                                                AssignmentManager::tr("Custom accounted time"), QString(),
                                                QDateTime(QDate(2000, 1, 1), QTime(8, 0))),
        [next = std::move(next), data](common::IGetCustomTimeDialog* dialog) {
            if (!AssignmentDialogs::run(dialog, AssignmentManager::tr("Custom accounted time")))
                return;
            QString key = data;
            // Replaces every occurrence of the marker and leaves the key's other parts as they
            // were. A cancelled dialog never reaches next.
            key.replace(M::CUSTOM_ACCOUNTED_TIME_KEY,
                        QString::number(common::DateTimeHelper::timeToMinutes(dialog->time())));
            next(key);
        });
}

} // namespace sarvik::client
