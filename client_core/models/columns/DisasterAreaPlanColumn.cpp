/*
 * Serves two kinds of history row in one column: the entity's class decides whether the area of an
 * evacuation or the plan of an execution is read. Only the display role gets an answer.
 */
#include "models/columns/DisasterAreaPlanColumn.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/DisasterPlan.h"
#include "sarvik/db/DisasterPlanExecution.h"
#include "sarvik/db/Evacuation.h"
#include "sarvik/db/EvacuationArea.h"

namespace sarvik::client::core {

DisasterAreaPlanColumn::DisasterAreaPlanColumn(QString header, QObject* parent) : EntityModelColumn(header, parent) {}

QVariant DisasterAreaPlanColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    constexpr auto all = common::EntityQueryMethod::All;
    if (role != Qt::DisplayRole)
        return {};
    if (const auto evacuation = std::dynamic_pointer_cast<db::Evacuation>(entity)) {
        const auto area = evacuation->getArea(all);
        // Area names go through the "Evacuation" translations, while plan names below show as
        // stored. A missing area reads "None"; a missing plan leaves the cell without a value.
        return area ? common::Localizer::localize(area->getName(), QStringLiteral("Evacuation"), {}) : tr("None");
    }
    if (const auto execution = std::dynamic_pointer_cast<db::DisasterPlanExecution>(entity)) {
        if (const auto plan = execution->getPlan(all))
            return plan->getName();
    }
    return {};
}

} // namespace sarvik::client::core
