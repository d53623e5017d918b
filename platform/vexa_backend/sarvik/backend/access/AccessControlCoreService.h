#pragma once

#include "sarvik/backend/AccessControlAPIServiceBase.h"
#include "sarvik/backend/upload/ImmediateUpload.h"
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

    void setImmediateUpload(ImmediateUpload upload) { _immediateUpload = std::move(upload); }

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
    getDataForAccessGroupsPage(common::CallerContext context, QList<int> accessGroupIds) override;
    // Stores the changes. Nothing reaches the controllers yet: an immediate
    // upload asked for is answered Failed once the changes are stored, or
    // Finished when there is no controller to upload to.
    std::shared_ptr<qorb::common::AsyncTask>
    saveDataForAccessGroupsPage(std::shared_ptr<common::DataSet> changes, common::CallerContext context,
                                bool uploadImmediately,
                                std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback) override;

    // -- weekly profile editors (ProfileEditorStore) --
    // Every profile of the kind with its week, whichever the editor opens.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForEditTimeProfileDialog(std::optional<int> timeProfileId) override;
    std::shared_ptr<qorb::common::AsyncTask> saveDataForEditTimeProfileDialog(std::shared_ptr<common::DataSet> changes,
                                                                              common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForEditDoorProfileDialog(std::optional<int> doorProfileId) override;
    std::shared_ptr<qorb::common::AsyncTask> saveDataForEditDoorProfileDialog(std::shared_ptr<common::DataSet> changes,
                                                                              common::CallerContext context) override;
    // -- time and door profiles (ProfilePagesStore) --
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForTimeProfilesPage() override;
    std::shared_ptr<qorb::common::AsyncTask> removeTimeProfiles(QList<int> timeProfileIds,
                                                                common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> removeDoorProfiles(std::shared_ptr<common::DataSet> changes,
                                                                common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForDoorProfilesPage() override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForAssignDoorProfileDialog() override;
    std::shared_ptr<qorb::common::AsyncTask>
    saveDataForAssignDoorProfileDialog(std::shared_ptr<common::DataSet> changes,
                                       common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForDoorProfileHistoryDialog() override;
    // -- access privileges (PrivilegeStore) --
    // An immediate upload asked for is answered Queued once the changes are stored.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForAccessPrivilegeLocationsTab() override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForAccessPrivilegeSubjectsTab() override;
    std::shared_ptr<qorb::common::AsyncTask>
    revokeAccessPrivilege(QList<int> accessPrivilegeIds, common::CallerContext context, bool uploadImmediately,
                          std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback) override;
    std::shared_ptr<qorb::common::AsyncFunction<common::UserDataResponse>>
    getDataForAccessPrivilegeDialog(std::optional<int> readerId, std::optional<int> accessZoneId,
                                    std::optional<int> accessGroupId, std::optional<int> userId,
                                    std::optional<int> vehicleId, std::optional<int> vehicleGroupId) override;
    std::shared_ptr<qorb::common::AsyncTask> saveDataForAccessPrivilegeDialog(
        std::shared_ptr<common::DataSet> changes, common::CallerContext context, bool uploadImmediately,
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
    // The operator of the call being served (the reads take no context).
    std::shared_ptr<db::Administrator> requireCaller() const;
    // The caller's operator; throws without a live session.
    std::shared_ptr<db::Administrator> requireOperator(const common::CallerContext& context) const;
    // The caller's operator's name; throws without a live session.
    QString operatorName(const common::CallerContext& context) const;

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<common::EntityCacheService> _entityCache;
    common::AuthorizationChecker::SessionLookup _sessions;
    ImmediateUpload _immediateUpload;
};

} // namespace sarvik::backend
