#include "sarvik/backend/UploadCoreService.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/ConstantPredicate.h"

namespace sarvik::backend {

UploadCoreService::UploadCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     std::shared_ptr<StoreEntityService> store)
    : UploadAPIServiceBase(std::move(taskService)), _store(std::move(store))
{
}

UploadCoreService::~UploadCoreService() = default;

std::shared_ptr<qorb::common::AsyncFunction<common::UploadButtonInfo>> UploadCoreService::getDataForUploadButton()
{
    return makeCoreFunction<common::UploadButtonInfo>(*_taskService, [store = _store] {
        common::UploadButtonInfo info;
        info.hasPendingChanges_ = store->getCount(db::EntityType::PendingChangeData, common::ConstantPredicate::All,
                                                  common::EntityQueryMethod::Current)
            > 0;
        return info;
    });
}

} // namespace sarvik::backend
