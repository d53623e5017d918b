#include "sarvik/backend/UploadCoreService.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/EntitySignalHub.h"
#include "sarvik/backend/OperatorStore.h"
#include "sarvik/backend/PendingChangeStore.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/backend/UploadHistoryQuery.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Administrator.h"

namespace sarvik::backend {

using db::RelationType;

namespace {

const QList<RelationType>& watchedRelations()
{
    static const QList<RelationType> types{RelationType::ReaderACURelation,
                                           RelationType::DoorReaderRelation,
                                           RelationType::DoorFirstCardUsersRelation,
                                           RelationType::ZoneDoorRelation,
                                           RelationType::ReaderPrivilegesRelation,
                                           RelationType::ZonePrivilegesRelation,
                                           RelationType::UserPrivilegesRelation,
                                           RelationType::AccessGroupPrivilegesRelation,
                                           RelationType::PrivilegesTimeProfileRelation,
                                           RelationType::AccessGroupUserRelation,
                                           RelationType::CardUserRelation,
                                           RelationType::CardCardTypeRelation,
                                           RelationType::CardStatusRelation,
                                           RelationType::DoorProfileDoorRelation,
                                           RelationType::TimeProfileTimelineRelation,
                                           RelationType::TimelineGroupTimelinesRelation,
                                           RelationType::DoorProfileDoorTimelineRelation};
    return types;
}

} // namespace

UploadCoreService::UploadCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     std::shared_ptr<StoreEntityService> store,
                                     common::AuthorizationChecker::SessionLookup sessions)
    : UploadAPIServiceBase(std::move(taskService)), _store(std::move(store)), _sessions(std::move(sessions)),
      _pending(std::make_shared<PendingChangeStore>(_store))
{
    EntitySignalHub* hub = _store->hub();
    if (!hub)
        return;
    // A commit only makes the cache stale: it is diffed again when asked,
    // so that a large import or a shutdown starts no refresh of its own.
    using Hub = EntitySignalHub;
    const std::weak_ptr<PendingChangeStore> weak = _pending;
    hub->subscribeTypes(_entityToken, PendingChangeStore::watchedEntities(),
                        Hub::Persisted | Hub::Updated | Hub::Removed | Hub::HistoricChanged,
                        [weak](int, db::EntityType, const QList<std::shared_ptr<db::Entity>>&) {
                            if (const auto pending = weak.lock())
                                pending->markStale();
                        });
    hub->subscribeRelations(_relationToken, watchedRelations(), common::ConstantPredicate::All,
                            Hub::Linked | Hub::Unlinked | Hub::RelationHistoricChanged | Hub::Moved,
                            [weak](int, RelationType, const QList<common::RelationWithKeys>&) {
                                if (const auto pending = weak.lock())
                                    pending->markStale();
                            });
}

UploadCoreService::~UploadCoreService()
{
    if (EntitySignalHub* hub = _store->hub()) {
        hub->unsubscribe(_entityToken);
        hub->unsubscribe(_relationToken);
    }
}

void UploadCoreService::setPendingChangesNotifier(std::function<void()> notify)
{
    _pending->setNotifier(std::move(notify));
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>> UploadCoreService::getDataForUploadPage()
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService,
                                                              [pending = _pending] { return pending->controllers(); });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
UploadCoreService::getDataForUploadDialog()
{
    return getDataForUploadPage();
}

std::shared_ptr<qorb::common::AsyncFunction<PendingChangeStore::PendingMap>> UploadCoreService::getPendingChangeData()
{
    return makeCoreFunction<PendingChangeStore::PendingMap>(*_taskService,
                                                            [pending = _pending] { return pending->pendingChanges(); });
}

std::shared_ptr<qorb::common::AsyncTask> UploadCoreService::resetPendingChangeCache()
{
    return makeCoreTask(*_taskService, [pending = _pending] { pending->resetCache(); });
}

std::shared_ptr<qorb::common::AsyncFunction<PendingChangeStore::CacheMap>> UploadCoreService::getPendingChangeCache()
{
    return makeCoreFunction<PendingChangeStore::CacheMap>(*_taskService,
                                                          [pending = _pending] { return pending->cache(); });
}

std::shared_ptr<qorb::common::AsyncFunction<common::UploadButtonInfo>> UploadCoreService::getDataForUploadButton()
{
    return makeCoreFunction<common::UploadButtonInfo>(*_taskService, [pending = _pending] {
        common::UploadButtonInfo info;
        info.hasPendingChanges_ = pending->hasPendingChanges();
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
