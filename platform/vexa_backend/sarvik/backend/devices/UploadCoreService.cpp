#include "sarvik/backend/devices/UploadCoreService.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/sessions/OperatorStore.h"
#include "sarvik/backend/devices/PendingChangeStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/devices/UploadHistoryQuery.h"
#include "sarvik/backend/devices/UploadQueue.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Administrator.h"

namespace sarvik::backend {

using db::RelationType;

UploadCoreService::UploadCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     std::shared_ptr<StoreEntityService> store,
                                     common::AuthorizationChecker::SessionLookup sessions,
                                     std::shared_ptr<DeviceGateway> devices, std::shared_ptr<SimClock> clock)
    : UploadAPIServiceBase(std::move(taskService)), _store(std::move(store)), _sessions(std::move(sessions)),
      _pending(
          std::make_shared<PendingChangeStore>(_store, [this] { return _queue ? _queue->uploading() : QSet<int>(); }))
{
    _queue = std::make_shared<UploadQueue>(_store, _pending, std::move(devices), std::move(clock), getMeta());
    _queue->setStateNotifier([weak = std::weak_ptr<PendingChangeStore>(_pending)] {
        if (const auto pending = weak.lock())
            pending->notifyChanged();
    });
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
    hub->subscribeRelations(_relationToken, PendingChangeStore::watchedRelations(), common::ConstantPredicate::All,
                            Hub::Linked | Hub::Unlinked | Hub::RelationHistoricChanged | Hub::Moved,
                            [weak](int, RelationType, const QList<common::RelationWithKeys>&) {
                                if (const auto pending = weak.lock())
                                    pending->markStale();
                            });
}

UploadCoreService::~UploadCoreService()
{
    _queue.reset();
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
    return makeCoreFunction<common::UploadButtonInfo>(*_taskService, [pending = _pending, queue = _queue] {
        common::UploadButtonInfo info;
        info.hasPendingChanges_ = pending->hasPendingChanges();
        const auto planned = queue->schedule();
        info.scheduledUpload_ = planned ? planned->when : QDateTime();
        info.isUploading_ = !queue->uploading().isEmpty();
        return info;
    });
}

std::shared_ptr<qorb::common::AsyncTask>
UploadCoreService::initUpload(QList<int> acuIds, common::CallerContext context,
                              std::shared_ptr<common::Callback<std::optional<QUuid>>> callback)
{
    return makeCoreTask(*_taskService, [this, acuIds, context, callback] {
        const auto admin = requireOperator(context);
        const auto accepted = [callback](const QUuid& id) {
            if (callback)
                callback->call(id);
        };
        // No ids, as the main window's upload request sends: every controller, as cancelUpload reads it.
        const int operatorId = admin ? admin->getId() : 0;
        if (acuIds.isEmpty())
            _queue->requestAll(db::UploadLogMethod::Normal, operatorId, accepted);
        else
            _queue->request(acuIds, db::UploadLogMethod::Normal, operatorId, accepted);
    });
}

std::shared_ptr<qorb::common::AsyncTask> UploadCoreService::cancelUpload(QList<int> acuIds,
                                                                         common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, acuIds, context] {
        requireOperator(context);
        _queue->cancel(acuIds);
    });
}

std::shared_ptr<qorb::common::AsyncTask> UploadCoreService::cancelUploadRequest(common::CallerContext context,
                                                                                QUuid uploadRequest)
{
    return makeCoreTask(*_taskService, [this, context, uploadRequest] {
        requireOperator(context);
        _queue->cancelRequest(uploadRequest);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<bool>> UploadCoreService::isUploading()
{
    return makeCoreFunction<bool>(*_taskService, [queue = _queue] { return !queue->uploading().isEmpty(); });
}

std::shared_ptr<qorb::common::AsyncFunction<bool>> UploadCoreService::isAcuUploading(int acuId)
{
    return makeCoreFunction<bool>(*_taskService,
                                  [queue = _queue, acuId] { return queue->uploading().contains(acuId); });
}

std::shared_ptr<qorb::common::AsyncFunction<QList<int>>> UploadCoreService::getUploadingAcuIds()
{
    return makeCoreFunction<QList<int>>(*_taskService, [queue = _queue] {
        const QSet<int> ids = queue->uploading();
        QList<int> sorted(ids.begin(), ids.end());
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QMap<int, common::ACUUploadStatus>>>
UploadCoreService::getUploadStatus(QList<int> acuIds)
{
    return makeCoreFunction<QMap<int, common::ACUUploadStatus>>(
        *_taskService, [queue = _queue, acuIds] { return queue->statuses(acuIds); });
}

std::shared_ptr<qorb::common::AsyncFunction<QDateTime>> UploadCoreService::getUploadSchedule()
{
    return makeCoreFunction<QDateTime>(*_taskService, [queue = _queue] {
        const auto planned = queue->schedule();
        return planned ? planned->when : QDateTime();
    });
}

std::shared_ptr<qorb::common::AsyncTask> UploadCoreService::scheduleUpload(QDateTime when,
                                                                           common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, when, context] {
        const auto admin = requireOperator(context);
        if (when.isNull())
            _queue->setSchedule(std::nullopt);
        else
            _queue->setSchedule(UploadSchedule::Planned{when.toUTC(), admin ? admin->getId() : 0});
    });
}

void UploadCoreService::uploadImmediately(
    const common::CallerContext& context,
    const std::shared_ptr<common::Callback<common::UploadRequestResult>>& callback)
{
    const auto admin = requireOperator(context);
    try {
        _queue->requestAll(db::UploadLogMethod::Automatic, admin ? admin->getId() : 0, {}, callback);
    } catch (const common::APIException& error) {
        if (error.getCode() != common::APIException::ResourceNotAvailable)
            throw;
        // Nothing waits for any controller: what was saved is where it belongs.
        if (callback)
            callback->call(common::UploadRequestResult::Finished);
    }
}

std::shared_ptr<qorb::common::AsyncTask>
UploadCoreService::immediateUpload(QList<int>, QList<int>, QList<int>, common::CallerContext context,
                                   std::shared_ptr<common::Callback<common::UploadRequestResult>> callback)
{
    return makeCoreTask(*_taskService, [this, context, callback] { uploadImmediately(context, callback); });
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
                                               QList<int> acuIds, QList<int> operatorIds, common::CallerContext context,
                                               std::optional<QPair<int, int>> page,
                                               QList<db::UploadLogQuery::getProjectionForUploadLogOrdering> ordering,
                                               bool withFilterData)
{
    const UploadHistoryQuery::Filter filter{from, to, methods, acuIds, operatorIds};
    return makeCoreFunction<UploadHistoryQuery::Response>(
        *_taskService, [this, filter, context, page, ordering, withFilterData] {
            return UploadHistoryQuery(*_store, requireOperator(context)).read(filter, page, ordering, withFilterData);
        });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
UploadCoreService::getDataForViewUploadChangesDialog(int transactionId, common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, transactionId, context] {
        return UploadHistoryQuery(*_store, requireOperator(context)).transactionData(transactionId);
    });
}

} // namespace sarvik::backend
