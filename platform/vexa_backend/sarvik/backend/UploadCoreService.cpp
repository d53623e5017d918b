#include "sarvik/backend/UploadCoreService.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/OperatorStore.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/backend/UploadHistoryQuery.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Administrator.h"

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

std::shared_ptr<db::Administrator> UploadCoreService::requireOperator(const common::CallerContext& context) const
{
    const auto userName = _sessions ? _sessions(context) : std::nullopt;
    if (!userName)
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    return OperatorStore(_store).findByName(*userName);
}

std::shared_ptr<
    qorb::common::AsyncFunction<common::ProjectionDataResponse<db::UploadLogQuery::getProjectionForUploadLogRow>>>
UploadCoreService::getDataForUploadHistoryPage(QDateTime from, QDateTime to, QList<db::UploadLogMethod> methods,
                                               QList<int> ids1, QList<int> ids2, common::CallerContext context,
                                               std::optional<QPair<int, int>> page,
                                               QList<db::UploadLogQuery::getProjectionForUploadLogOrdering> ordering,
                                               bool flag)
{
    const UploadHistoryQuery::Filter filter{from, to, methods, ids1, ids2};
    return makeCoreFunction<UploadHistoryQuery::Response>(*_taskService, [this, filter, context, page, ordering, flag] {
        return UploadHistoryQuery(*_store, requireOperator(context)).read(filter, page, ordering, flag);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
UploadCoreService::getDataForViewUploadChangesDialog(int id, common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, id, context] {
        return UploadHistoryQuery(*_store, requireOperator(context)).transactionData(id);
    });
}

} // namespace sarvik::backend
