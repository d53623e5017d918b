#pragma once

#include "sarvik/backend/AccessControlAPIServiceBase.h"
#include "sarvik/common/AuthorizationChecker.h"

#include <memory>

namespace sarvik::common {
class EntityCacheService;
}

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// The access-control pages' services. So far the access groups page and the
// access group dialog (AccessGroupStore), for callers with a live session;
// the records served go out as the caller's privileges allow.
class AccessControlCoreService : public AccessControlAPIServiceBase
{
public:
    AccessControlCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                             std::shared_ptr<StoreEntityService> store,
                             std::shared_ptr<common::EntityCacheService> entityCache,
                             common::AuthorizationChecker::SessionLookup sessions);
    ~AccessControlCoreService() override;

    // -- desk dialogs --
    // The special cards dialog (CardDeskStore); an immediate upload asked for
    // is answered as for the access groups.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForSpecialCardsDialog(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> saveDataForSpecialCardsDialog(
        std::shared_ptr<common::DataSet> changes, common::CallerContext context, bool uploadImmediately,
        std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback) override;

    // Every access group, or those of the ids, with every user and department.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForAccessGroupsPage(common::CallerContext context, QList<int> ids) override;
    // Stores the changes. Nothing reaches the controllers yet: an immediate
    // upload asked for is answered Failed once the changes are stored, or
    // Finished when there is no controller to upload to.
    std::shared_ptr<qorb::common::AsyncTask>
    saveDataForAccessGroupsPage(std::shared_ptr<common::DataSet> changes, common::CallerContext context,
                                bool uploadImmediately,
                                std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback) override;

    // -- access map (AccessMapStore) --
    std::shared_ptr<qorb::common::AsyncFunction<common::AccessMapResult>>
    getDataForAccessMapPage(common::CallerContext context, QDateTime dateTime) override;
    // Stored at once; an immediate upload asked for waits among the pending changes (Queued).
    std::shared_ptr<qorb::common::AsyncTask>
    saveDataForAccessMapPage(std::shared_ptr<common::DataSet> changes, common::CallerContext context,
                             bool uploadImmediately,
                             std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback) override;
    std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>>
    exportAccessMap(QDateTime dateTime, common::ExportFormats formats, common::AccessMapHeaders subjectHeaders,
                    common::AccessMapHeaders locationHeaders, common::XlsxExportTheme theme,
                    common::CallerContext context) override;

private:
    // What an upload asked for with stored special cards is told: Finished
    // without a controller, otherwise Failed, since none is reached yet.
    void answerUpload(bool uploadImmediately,
                      const std::shared_ptr<common::Callback<common::UploadRequestResult>>& callback) const;
    // The caller's operator; throws without a live session.
    std::shared_ptr<db::Administrator> requireOperator(const common::CallerContext& context) const;

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<common::EntityCacheService> _entityCache;
    common::AuthorizationChecker::SessionLookup _sessions;
};

} // namespace sarvik::backend
