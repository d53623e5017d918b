#pragma once

#include "sarvik/backend/UploadAPIServiceBase.h"
#include "sarvik/common/AuthorizationChecker.h"

#include <QUuid>

#include <functional>
#include <memory>

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class DeviceGateway;
class PendingChangeStore;
class SimClock;
class StoreEntityService;
class UploadQueue;

// Uploading the configuration to the controllers: what waits for each
// (PendingChangeStore), the upload queue with its schedule (UploadQueue),
// the upload button's state and the upload history.
class UploadCoreService : public UploadAPIServiceBase
{
public:
    UploadCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<StoreEntityService> store, common::AuthorizationChecker::SessionLookup sessions,
                      std::shared_ptr<DeviceGateway> devices, std::shared_ptr<SimClock> clock);
    ~UploadCoreService() override;

    // Told after the waiting changes may have changed (a commit touching
    // them, a controller marked as having received its items).
    void setPendingChangesNotifier(std::function<void()> notify);
    const std::shared_ptr<PendingChangeStore>& pendingChangeStore() const { return _pending; }
    const std::shared_ptr<UploadQueue>& queue() const { return _queue; }
    // "Upload immediately" of a save: every controller something waits for,
    // in the caller's name; the callback hears Finished at once when
    // nothing does.
    void uploadImmediately(const common::CallerContext& context,
                           const std::shared_ptr<common::Callback<common::UploadRequestResult>>& callback);

    // No ids: every current controller something waits for.
    std::shared_ptr<qorb::common::AsyncTask>
    initUpload(QList<int> acuIds, common::CallerContext context,
               std::shared_ptr<common::Callback<std::optional<QUuid>>> callback) override;
    std::shared_ptr<qorb::common::AsyncTask> cancelUpload(QList<int> acuIds, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> cancelUploadRequest(common::CallerContext context,
                                                                 QUuid uploadRequest) override;
    std::shared_ptr<qorb::common::AsyncFunction<bool>> isUploading() override;
    std::shared_ptr<qorb::common::AsyncFunction<bool>> isAcuUploading(int acuId) override;
    std::shared_ptr<qorb::common::AsyncFunction<QList<int>>> getUploadingAcuIds() override;
    std::shared_ptr<qorb::common::AsyncFunction<QMap<int, common::ACUUploadStatus>>>
    getUploadStatus(QList<int> acuIds) override;
    std::shared_ptr<qorb::common::AsyncFunction<QDateTime>> getUploadSchedule() override;
    // A null time clears the schedule; a time before now is refused.
    std::shared_ptr<qorb::common::AsyncTask> scheduleUpload(QDateTime when, common::CallerContext context) override;

    std::shared_ptr<qorb::common::AsyncFunction<common::UploadButtonInfo>> getDataForUploadButton() override;
    // The three lists are not read: what a save changed waits
    // among the pending changes, and every controller that waits is
    // uploaded.
    std::shared_ptr<qorb::common::AsyncTask>
    immediateUpload(QList<int> cardIds, QList<int> userIds, QList<int> ids3, common::CallerContext context,
                    std::shared_ptr<common::Callback<common::UploadRequestResult>> callback) override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>> getDataForUploadPage() override;
    std::shared_ptr<qorb::common::AsyncFunction<QMap<
        std::shared_ptr<db::ACU>,
        QMap<db::EntityType,
             QMap<QString, QList<QPair<db::PendingChangeDataChangeType, db::PendingChangeDataChangedParameter>>>>>>>
    getPendingChangeData() override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>> getDataForUploadDialog() override;
    std::shared_ptr<qorb::common::AsyncTask> resetPendingChangeCache() override;
    std::shared_ptr<qorb::common::AsyncFunction<
        QMap<QString,
             QMap<db::PendingChangeDataRelatedEntityType, QMap<int, QSet<std::shared_ptr<db::PendingChangeData>>>>>>>
    getPendingChangeCache() override;

    // The upload log, one page of transactions (window: row count, offset).
    std::shared_ptr<
        qorb::common::AsyncFunction<common::ProjectionDataResponse<db::UploadLogQuery::getProjectionForUploadLogRow>>>
    getDataForUploadHistoryPage(QDateTime from, QDateTime to, QList<db::UploadLogMethod> methods, QList<int> acuIds,
                                QList<int> operatorIds, common::CallerContext context,
                                std::optional<QPair<int, int>> page,
                                QList<db::UploadLogQuery::getProjectionForUploadLogOrdering> ordering,
                                bool withFilterData) override;
    // One transaction with its controller and change logs.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForViewUploadChangesDialog(int transactionId, common::CallerContext context) override;

private:
    std::shared_ptr<db::Administrator> requireOperator(const common::CallerContext& context) const;

    std::shared_ptr<StoreEntityService> _store;
    common::AuthorizationChecker::SessionLookup _sessions;
    std::shared_ptr<PendingChangeStore> _pending;
    QUuid _entityToken = QUuid::createUuid(), _relationToken = QUuid::createUuid();
    std::shared_ptr<UploadQueue> _queue; // last: its thread ends first
};

} // namespace sarvik::backend
