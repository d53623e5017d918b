/*
 * Passes the ticked violations between the check list's model and the report parameters, as
 * auxiliary items of that model.
 */
#include "reports/params/ViolationFilterProvider.h"

#include "calendar/BasicReportsHelper.h"
#include "models/CheckableEntityModel.h"

#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/CheckedItemArray.h"

namespace sarvik::client {

ViolationFilterProvider::ViolationFilterProvider(std::shared_ptr<EntityManager> manager, QWidget* parent)
    : WithHandledCategory(BasicReportsHelper::initViolationsModel(manager, parent), tr("Violations filter"), parent)
{
}

void ViolationFilterProvider::updateParams(common::WorktimeReportParams& params)
{
    params.violationFilter_ = filterModel->getCheckedAuxItems();
}

void ViolationFilterProvider::updateWidget(const common::WorktimeReportParams& params)
{
    // Parameters without a column choice leave the present ticks alone, while updateParams above
    // writes the filter in every case.
    if (params.hasColumnChoice())
        filterModel->setCheckedItemsFromArray(common::WorktimeReportParams::toAuxItems(params.violationFilter_));
}

} // namespace sarvik::client
