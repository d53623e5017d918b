/*
 * Answers the base model's cell queries and, as a side effect of a display query, signals the
 * title the view should put on that cell. The title is worked out from the model's own roles for
 * exception, holiday and kind of day, so it follows the same rules as the cells. Short names of
 * days come through the entity manager, which the constructor therefore demands.
 */
#include "calendar/CompanyCalendarModel.h"

#include "entitymanager/EntityManager.h"
#include "helpers/WeekdayHelper.h"

#include "sarvik/common/CalendarIcon.h"

#include <stdexcept>

namespace sarvik::client {

const QString CompanyCalendarModel::swapDateIconName = QStringLiteral("swapdate");

CompanyCalendarModel::CompanyCalendarModel(std::shared_ptr<EntityManager> manager,
                                           std::shared_ptr<core::ISettingsCache> settingsCache, QObject* parent)
    : CalendarModelBase(std::move(settingsCache), parent), entityManager(std::move(manager))
{
    if (!entityManager)
        throw std::invalid_argument("Can't get DayType without entityManager!");
}

QVariant CompanyCalendarModel::data(const QModelIndex& index, int role) const
{
    // Only the display role announces: announceTitle asks for other roles through this same
    // method, so reacting to those as well would recurse without end.
    if (role == Qt::DisplayRole && index.isValid())
        announceTitle(index);
    return CalendarModelBase::data(index, role);
}

void CompanyCalendarModel::announceTitle(const QModelIndex& index) const
{
    const bool hasException = data(index, HasExceptionRole).toBool();
    if (!hasException && !data(index, IsRecurringHolidayRole).toBool()) {
        emit removeTitle(index);
        return;
    }
    const auto day = db::WeekdayType(data(index, WeekdayTypeRole).toInt());
    if (WeekdayHelper::isNormalDay(day)) {
        const QString icon = hasException ? swapDateIconName : common::CalendarIcon::dayTypeIconName;
        emit setItemTitle(index, icon, WeekdayHelper::weekdayToShortString(day, entityManager));
        return;
    }
    const bool known = WeekdayHelper::getDayTypeForWeekday(day, entityManager) != nullptr;
    emit setItemTitle(index, common::CalendarIcon::dayTypeIconName,
                      known ? WeekdayHelper::weekdayToShortString(day, entityManager) : QString());
}

} // namespace sarvik::client
