/*
 * Names the kind of disaster event by the class of the row's entity alone, reading none of its
 * fields; other entities get no value.
 */
#include "models/columns/DisasterTypeColumn.h"

#include "sarvik/db/DisasterPlanExecution.h"
#include "sarvik/db/Evacuation.h"

namespace sarvik::client::core {

DisasterTypeColumn::DisasterTypeColumn(QString header, QObject* parent) : EntityModelColumn(header, parent) {}

QVariant DisasterTypeColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    if (role != Qt::DisplayRole)
        return {};
    // The cast serves only as a type test, and its result is dropped.
    if (std::dynamic_pointer_cast<db::Evacuation>(entity))
        return tr("Evacuation");
    if (std::dynamic_pointer_cast<db::DisasterPlanExecution>(entity))
        return tr("Disaster plan");
    return {};
}

} // namespace sarvik::client::core
