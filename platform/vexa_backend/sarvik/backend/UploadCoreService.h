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

class PendingChangeStore;
class StoreEntityService;

// Uploading the configuration to the controllers. So far the upload
// button's state and what waits for each controller (PendingChangeStore).
// Nothing uploads or is scheduled yet, so the button's other two members
// are always false and null. An immediate upload is answered Queued: the
// changes wait for an upload.
class UploadCoreService : public UploadAPIServiceBase
{
public:
    UploadCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<StoreEntityService> store, common::AuthorizationChecker::SessionLookup sessions);
    ~UploadCoreService() override;

    // Told after the waiting changes may have changed (a commit touching
    // them, a controller marked as having received its items).
    void setPendingChangesNotifier(std::function<void()> notify);
    const std::shared_ptr<PendingChangeStore>& pendingChangeStore() const { return _pending; }

    std::shared_ptr<qorb::common::AsyncFunction<common::UploadButtonInfo>> getDataForUploadButton() override;
    // ids1..3: cards, users and a list not read. Controller uploads do not
    // exist yet, so for a caller with a live session the callback is told
    // Queued: the stored changes wait for the upload that will carry them.
    std::shared_ptr<qorb::common::AsyncTask>
    immediateUpload(QList<int> ids1, QList<int> ids2, QList<int> ids3, common::CallerContext context,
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
    getDataForUploadHistoryPage(QDateTime from, QDateTime to, QList<db::UploadLogMethod> methods, QList<int> ids1,
                                QList<int> ids2, common::CallerContext context, std::optional<QPair<int, int>> page,
                                QList<db::UploadLogQuery::getProjectionForUploadLogOrdering> ordering,
                                bool flag) override;
    // One transaction with its controller and change logs.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForViewUploadChangesDialog(int id, common::CallerContext context) override;

private:
    std::shared_ptr<db::Administrator> requireOperator(const common::CallerContext& context) const;

    std::shared_ptr<StoreEntityService> _store;
    common::AuthorizationChecker::SessionLookup _sessions;
    std::shared_ptr<PendingChangeStore> _pending;
    QUuid _entityToken = QUuid::createUuid(), _relationToken = QUuid::createUuid();
};

} // namespace sarvik::backend
