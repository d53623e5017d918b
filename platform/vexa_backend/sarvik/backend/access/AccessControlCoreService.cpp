#include "sarvik/backend/access/AccessControlCoreService.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/access/private/AccessGroupStore.h"
#include "sarvik/backend/access/private/AccessMapStore.h"
#include "sarvik/backend/users/CardDeskStore.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/store/InvocationContext.h"
#include "sarvik/backend/access/private/ProfileEditorStore.h"
#include "sarvik/backend/access/ProfilePagesStore.h"
#include "sarvik/backend/access/private/PrivilegeStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/sheets/UserSheetColumns.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/EntityCacheService.h"

namespace sarvik::backend {

AccessControlCoreService::AccessControlCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                   std::shared_ptr<StoreEntityService> store,
                                                   std::shared_ptr<common::EntityCacheService> entityCache,
                                                   common::AuthorizationChecker::SessionLookup sessions)
    : AccessControlAPIServiceBase(std::move(taskService)), _store(std::move(store)),
      _entityCache(std::move(entityCache)), _sessions(std::move(sessions))
{
}

AccessControlCoreService::~AccessControlCoreService() = default;

// -- desk dialogs --

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
AccessControlCoreService::getDataForSpecialCardsDialog(common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, context] {
        const auto admin = requireOperator(context);
        return APIDataSanitizer::prepareForAPI(CardDeskStore(_store).readSpecialCards(), admin);
    });
}

std::shared_ptr<qorb::common::AsyncTask> AccessControlCoreService::saveDataForSpecialCardsDialog(
    std::shared_ptr<common::DataSet> changes, common::CallerContext context, bool uploadImmediately,
    std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback)
{
    return makeCoreTask(*_taskService, [this, changes, context, uploadImmediately, uploadCallback] {
        requireOperator(context);
        CardDeskStore(_store).saveSpecialCards(changes);
        uploadIfAsked(_immediateUpload, uploadImmediately, context, uploadCallback);
    });
}

std::shared_ptr<db::Administrator> AccessControlCoreService::requireOperator(const common::CallerContext& context) const
{
    const auto userName = _sessions ? _sessions(context) : std::nullopt;
    if (!userName)
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    return _entityCache ? _entityCache->getAdministrator(*userName) : nullptr;
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
AccessControlCoreService::getDataForAccessGroupsPage(common::CallerContext context, QList<int> accessGroupIds)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, context, accessGroupIds] {
        const auto admin = requireOperator(context);
        return APIDataSanitizer::prepareForAPI(AccessGroupStore(_store).read(accessGroupIds), admin);
    });
}

std::shared_ptr<qorb::common::AsyncTask> AccessControlCoreService::saveDataForAccessGroupsPage(
    std::shared_ptr<common::DataSet> changes, common::CallerContext context, bool uploadImmediately,
    std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback)
{
    return makeCoreTask(*_taskService, [this, changes, context, uploadImmediately, uploadCallback] {
        requireOperator(context);
        AccessGroupStore(_store).applyChanges(changes);
        uploadIfAsked(_immediateUpload, uploadImmediately, context, uploadCallback);
    });
}

// -- weekly profile editors --

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
AccessControlCoreService::getDataForEditTimeProfileDialog(std::optional<int> timeProfileId)
{
    Q_UNUSED(timeProfileId)
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(
        *_taskService, [this, caller = InvocationContext::caller()] {
            const auto admin = caller ? requireOperator(*caller) : nullptr;
            return APIDataSanitizer::prepareForAPI(ProfileEditorStore(_store, {}, {}).readTimeProfiles(), admin);
        });
}

std::shared_ptr<qorb::common::AsyncTask>
AccessControlCoreService::saveDataForEditTimeProfileDialog(std::shared_ptr<common::DataSet> changes,
                                                           common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, changes, context] {
        ProfileEditorStore(_store, context, operatorName(context)).saveTimeProfile(changes);
    });
}

// -- time and door profiles --

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
AccessControlCoreService::getDataForTimeProfilesPage()
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(
        *_taskService, [this] { return ProfilePagesStore(_store).readTimeProfiles(); });
}

std::shared_ptr<qorb::common::AsyncTask> AccessControlCoreService::removeTimeProfiles(QList<int> timeProfileIds,
                                                                                      common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, timeProfileIds, context] {
        requireOperator(context);
        ProfilePagesStore(_store).removeTimeProfiles(timeProfileIds);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
AccessControlCoreService::removeDoorProfiles(std::shared_ptr<common::DataSet> changes, common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, changes, context] {
        requireOperator(context);
        ProfilePagesStore(_store).removeDoorProfiles(changes);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
AccessControlCoreService::getDataForEditDoorProfileDialog(std::optional<int> doorProfileId)
{
    Q_UNUSED(doorProfileId)
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(
        *_taskService, [this, caller = InvocationContext::caller()] {
            const auto admin = caller ? requireOperator(*caller) : nullptr;
            return APIDataSanitizer::prepareForAPI(ProfileEditorStore(_store, {}, {}).readDoorProfiles(), admin);
        });
}

std::shared_ptr<qorb::common::AsyncTask>
AccessControlCoreService::saveDataForEditDoorProfileDialog(std::shared_ptr<common::DataSet> changes,
                                                           common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, changes, context] {
        ProfileEditorStore(_store, context, operatorName(context)).saveDoorProfile(changes);
    });
}

QString AccessControlCoreService::operatorName(const common::CallerContext& context) const
{
    const auto userName = _sessions ? _sessions(context) : std::nullopt;
    if (!userName)
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    return *userName;
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
AccessControlCoreService::getDataForDoorProfilesPage()
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(
        *_taskService, [this] { return ProfilePagesStore(_store).readDoorProfiles(); });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
AccessControlCoreService::getDataForAssignDoorProfileDialog()
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(
        *_taskService, [this] { return ProfilePagesStore(_store).readAssignment(); });
}

std::shared_ptr<qorb::common::AsyncTask>
AccessControlCoreService::saveDataForAssignDoorProfileDialog(std::shared_ptr<common::DataSet> changes,
                                                             common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, changes, context] {
        requireOperator(context);
        ProfilePagesStore(_store).saveAssignment(changes);
    });
}

// -- access privileges --

namespace {

PrivilegeStore privilegeStore(const std::shared_ptr<StoreEntityService>& store)
{
    return PrivilegeStore(store, [store] { return store->now(); });
}

} // namespace

std::shared_ptr<db::Administrator> AccessControlCoreService::requireCaller() const
{
    const auto caller = InvocationContext::caller();
    if (!caller)
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    return requireOperator(*caller);
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
AccessControlCoreService::getDataForAccessPrivilegeLocationsTab()
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this] {
        const auto admin = requireCaller();
        return APIDataSanitizer::prepareForAPI(privilegeStore(_store).read(), admin);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
AccessControlCoreService::getDataForDoorProfileHistoryDialog()
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(
        *_taskService, [this] { return ProfilePagesStore(_store).readHistory(); });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
AccessControlCoreService::getDataForAccessPrivilegeSubjectsTab()
{
    return getDataForAccessPrivilegeLocationsTab();
}

std::shared_ptr<qorb::common::AsyncTask> AccessControlCoreService::revokeAccessPrivilege(
    QList<int> accessPrivilegeIds, common::CallerContext context, bool uploadImmediately,
    std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback)
{
    return makeCoreTask(*_taskService, [this, accessPrivilegeIds, context, uploadImmediately, uploadCallback] {
        privilegeStore(_store).revoke(accessPrivilegeIds, {context, requireOperator(context)});
        uploadIfAsked(_immediateUpload, uploadImmediately, context, uploadCallback);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<common::UserDataResponse>>
AccessControlCoreService::getDataForAccessPrivilegeDialog(std::optional<int> readerId, std::optional<int> accessZoneId,
                                                          std::optional<int> accessGroupId, std::optional<int> userId,
                                                          std::optional<int> vehicleId,
                                                          std::optional<int> vehicleGroupId)
{
    return makeCoreFunction<common::UserDataResponse>(*_taskService, [=] {
        const auto admin = requireCaller();
        auto response =
            privilegeStore(_store).readDialog(readerId, accessZoneId, accessGroupId, userId, vehicleId, vehicleGroupId);
        response.dataSet_ = APIDataSanitizer::prepareForAPI(response.dataSet_, admin);
        return response;
    });
}

std::shared_ptr<qorb::common::AsyncTask> AccessControlCoreService::saveDataForAccessPrivilegeDialog(
    std::shared_ptr<common::DataSet> changes, common::CallerContext context, bool uploadImmediately,
    std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback)
{
    return makeCoreTask(*_taskService, [this, changes, context, uploadImmediately, uploadCallback] {
        privilegeStore(_store).applyChanges(changes, {context, requireOperator(context)});
        uploadIfAsked(_immediateUpload, uploadImmediately, context, uploadCallback);
    });
}

// -- access map --

std::shared_ptr<qorb::common::AsyncFunction<common::AccessMapResult>>
AccessControlCoreService::getDataForAccessMapPage(common::CallerContext context, QDateTime)
{
    return makeCoreFunction<common::AccessMapResult>(*_taskService, [this, context] {
        const auto admin = requireOperator(context);
        auto result = AccessMapStore(_store).read();
        // The read serves clones of its own: sanitised in place, not cloned once more.
        APIDataSanitizer::sanitizeDataSet(*result.dataSet, admin);
        return result;
    });
}

std::shared_ptr<qorb::common::AsyncTask> AccessControlCoreService::saveDataForAccessMapPage(
    std::shared_ptr<common::DataSet> changes, common::CallerContext context, bool uploadImmediately,
    std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback)
{
    return makeCoreTask(*_taskService, [this, changes, context, uploadImmediately, uploadCallback] {
        // The map's cells are privileges: saved, checked and granted as the dialog's are.
        privilegeStore(_store).applyChanges(changes, {context, requireOperator(context)});
        uploadIfAsked(_immediateUpload, uploadImmediately, context, uploadCallback);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>> AccessControlCoreService::exportAccessMap(
    QDateTime, common::ExportFormats formats, common::AccessMapHeaders subjectHeaders,
    common::AccessMapHeaders locationHeaders, common::XlsxExportTheme theme, common::CallerContext context)
{
    return makeCoreFunction<common::FileResult>(
        *_taskService, [this, formats, subjectHeaders, locationHeaders, theme, context] {
            requireOperator(context);
            common::FileResult file;
            file.name_ = QStringLiteral("AccessMapExport.xlsx");
            file.language_ = UserSheetColumns::exportLanguage(formats);
            file.data_ = AccessMapStore(_store).exportSheet(subjectHeaders, locationHeaders, formats, theme);
            return file;
        });
}

} // namespace sarvik::backend
