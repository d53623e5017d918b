#include "sarvik/backend/UploadCoreService.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"

namespace sarvik::backend {

UploadCoreService::UploadCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     std::shared_ptr<StoreEntityService> store,
                                     common::AuthorizationChecker::SessionLookup sessions)
    : UploadAPIServiceBase(std::move(taskService)), _store(std::move(store)), _sessions(std::move(sessions))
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

std::shared_ptr<qorb::common::AsyncTask>
UploadCoreService::immediateUpload(QList<int>, QList<int>, QList<int>, common::CallerContext context,
                                   std::shared_ptr<common::Callback<common::UploadRequestResult>> callback)
{
    return makeCoreTask(*_taskService, [this, context, callback] {
        if (!_sessions || !_sessions(context))
            throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
        if (callback)
            callback->call(common::UploadRequestResult::Queued);
    });
}

} // namespace sarvik::backend
