/*
 * Turns the exception type of a calendar exception into a readable name, either from the day type
 * attached to it or from WeekdayHelper, which receives the entity manager kept here.
 */
#include "models/columns/ExceptionDayTypeColumn.h"

#include "entitymanager/EntityManager.h"
#include "helpers/WeekdayHelper.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/DayType.h"

namespace sarvik::client::core {

ExceptionDayTypeColumn::ExceptionDayTypeColumn(const QString& header, std::shared_ptr<EntityManager> entityManager,
                                               QObject* parent)
    : EntityModelColumn(header, parent), entityManager(std::move(entityManager))
{
}

QVariant ExceptionDayTypeColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto exception = std::dynamic_pointer_cast<db::CalendarException>(entity);
    if (role != Qt::DisplayRole || !exception)
        return {};
    const auto type = exception->getExceptionType();
    // From 128 up an attached day type supplies the name. A type of 130 without one goes to the
    // helper, just as 127 does.
    if (int(type) >= 128) {
        if (const auto dayType = exception->getDayType())
            return common::Localizer::localize(dayType->getName(), QStringLiteral("Calendar"), {});
    }
    return WeekdayHelper::weekdayToString(type, entityManager);
}

} // namespace sarvik::client::core
