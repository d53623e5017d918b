#pragma once

#include "sarvik/backend/UploadAPIServiceBase.h"
#include "sarvik/common/AuthorizationChecker.h"

#include <memory>

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// Uploading the configuration to the controllers. So far only the upload
// button's state: whether changes wait to be uploaded. Nothing uploads or
// is scheduled yet, so the other two members are always false and null.
// An immediate upload is answered Queued: the changes wait for an upload.
class UploadCoreService : public UploadAPIServiceBase
{
public:
    UploadCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<StoreEntityService> store, common::AuthorizationChecker::SessionLookup sessions);
    ~UploadCoreService() override;

    std::shared_ptr<qorb::common::AsyncFunction<common::UploadButtonInfo>> getDataForUploadButton() override;
    // ids1..3: cards, users and a list not read. Controller uploads do not
    // exist yet, so for a caller with a live session the callback is told
    // Queued: the stored changes wait for the upload that will carry them.
    std::shared_ptr<qorb::common::AsyncTask>
    immediateUpload(QList<int> ids1, QList<int> ids2, QList<int> ids3, common::CallerContext context,
                    std::shared_ptr<common::Callback<common::UploadRequestResult>> callback) override;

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
};

} // namespace sarvik::backend
