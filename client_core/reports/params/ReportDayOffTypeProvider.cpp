/*
 * Lists the current day-off types as tickable entities and exchanges the ticked ones with the
 * report parameters as ids.
 */
#include "reports/params/ReportDayOffTypeProvider.h"

#include "entitymanager/EntityManager.h"
#include "models/CheckableEntityModel.h"

#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/DayOffType.h"

namespace sarvik::client {

// The manager is copied, not moved, because the member and the constructor body still need it
// after the model is built.
ReportDayOffTypeProvider::ReportDayOffTypeProvider(std::shared_ptr<EntityManager> manager, QWidget* parent)
    : WithHandledCategory(new core::CheckableEntityModel(manager, parent), tr("Day off type"), parent),
      entityManager(manager)
{
    setEmptyText(tr("All"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    filterModel->addEntities(manager->getAll<db::DayOffType>(common::EntityQueryMethod::Current));
}

void ReportDayOffTypeProvider::updateParams(common::WorktimeReportParams& params)
{
    params.dayOffTypeIds_ = filterModel->getCheckedEntityIds();
}

void ReportDayOffTypeProvider::updateWidget(const common::WorktimeReportParams& params)
{
    // Ticks left from earlier parameters would otherwise mix with the new ones.
    filterModel->clearChecked();
    for (const int id : params.dayOffTypeIds_) {
        const QModelIndex index =
            filterModel->indexOfEntity(entityManager->getById<db::DayOffType>(id, common::EntityQueryMethod::Current));
        // An id without a valid index is skipped: with ids 3 and 8 and no entry for 8, just 3 is
        // ticked.
        if (index.isValid())
            filterModel->setChecked(index, true);
    }
}

} // namespace sarvik::client
