#include "sarvik/backend/UsersCoreService.h"

#include "sarvik/backend/APIDataSanitizer.h"
#include "sarvik/backend/CardListQuery.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/backend/UserSheetExport.h"
#include "sarvik/backend/UserSheetImport.h"
#include "sarvik/backend/UsersPageStore.h"
#include "sarvik/backend/VisitorListQuery.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/EntityCacheService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/Administrator.h"

namespace sarvik::backend {

UsersCoreService::UsersCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                   std::shared_ptr<StoreEntityService> store,
                                   std::shared_ptr<common::EntityCacheService> entityCache,
                                   common::AuthorizationChecker::SessionLookup sessions)
    : UsersAPIServiceBase(std::move(taskService)), _store(std::move(store)), _entityCache(std::move(entityCache)),
      _sessions(std::move(sessions))
{
}

UsersCoreService::~UsersCoreService() = default;

std::shared_ptr<db::Administrator> UsersCoreService::requireOperator(const common::CallerContext& context) const
{
    const auto userName = _sessions ? _sessions(context) : std::nullopt;
    if (!userName)
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    return _entityCache ? _entityCache->getAdministrator(*userName) : nullptr;
}

std::shared_ptr<qorb::common::AsyncFunction<
    common::ProjectionDataResponseWithAuxUserItems<db::UserQuery::getProjectionForVisitorsRow>>>
UsersCoreService::getDataForVisitorsTab(QList<int> ids1, QList<int> ids2, QList<int> ids3, QString text1, QString text2,
                                        common::CardDisplayFormat, std::optional<bool> flag1, std::optional<bool> flag2,
                                        std::optional<bool>, common::CallerContext context,
                                        std::optional<QPair<int, int>> page,
                                        QList<db::UserQuery::getProjectionForVisitorsOrdering> ordering, bool, bool)
{
    const VisitorListQuery::Filter filter{ids1, ids2, ids3, text1, text2, flag1, flag2};
    return makeCoreFunction<VisitorListQuery::Response>(*_taskService, [this, filter, context, page, ordering] {
        return VisitorListQuery(*_store, requireOperator(context)).read(filter, page, ordering);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<common::ProjectionDataResponse<db::CardQuery::getProjectionForCardListRow>>>
UsersCoreService::getDataForCardListPage(QList<int> ids1, QList<int> ids2, QList<int> ids3, QList<int> ids4,
                                         QList<db::CardTypeKind> cardTypeKinds,
                                         QList<db::CardTypeFunction> cardTypeFunctions, QString text,
                                         common::CardDisplayFormat, QList<db::CardStatusState> cardStates,
                                         common::CallerContext context, bool flag1, bool flag2,
                                         std::optional<QPair<int, int>> page,
                                         QList<db::CardQuery::getProjectionForCardListOrdering> ordering, bool flag3)
{
    const CardListQuery::Filter filter{ids1, ids2,       ids3,  ids4, cardTypeKinds, cardTypeFunctions,
                                       text, cardStates, flag1, flag2};
    return makeCoreFunction<CardListQuery::Response>(*_taskService, [this, filter, context, page, ordering, flag3] {
        return CardListQuery(*_store, requireOperator(context)).read(filter, page, ordering, flag3);
    });
}

UserSheetColumns::Viewer UsersCoreService::viewerOf(const std::shared_ptr<db::Administrator>& admin) const
{
    const auto privileges = admin && _entityCache ? _entityCache->getPrivileges(admin->getUsername()) : std::nullopt;
    const auto holds = [&privileges](const common::SpecialPrivilege& special) {
        return privileges && int(common::getAccessLevel(*privileges, common::Privilege::to(special))) >= 1;
    };
    return {holds(common::SpecialPrivilege::ViewCardNumbers), holds(common::SpecialPrivilege::ViewUserPin)};
}

std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>>
UsersCoreService::exportUsers(QList<int> userIds, common::ExportFormats formats, common::XlsxExportTheme theme,
                              common::CallerContext context)
{
    return makeCoreFunction<common::FileResult>(*_taskService, [this, userIds, formats, theme, context] {
        common::FileResult file;
        file.name_ = QStringLiteral("users.xlsx");
        file.language_ = UserSheetColumns::exportLanguage(formats);
        file.data_ = UserSheetExport::write(*_store, userIds, formats, theme, viewerOf(requireOperator(context)));
        return file;
    });
}

std::shared_ptr<qorb::common::AsyncFunction<common::ImportError>>
UsersCoreService::canImportUsers(QByteArray content, common::ExportFormats formats, common::CallerContext context)
{
    return makeCoreFunction<common::ImportError>(*_taskService, [this, content, formats, context] {
        return UserSheetImport::check(*_store, viewerOf(requireOperator(context)), formats, content);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
UsersCoreService::importUsers(QByteArray content, common::ExportFormats formats, common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, content, formats, context] {
        UserSheetImport::apply(*_store, viewerOf(requireOperator(context)), formats, content);
    });
}

void UsersCoreService::answerUpload(
    bool uploadImmediately, const std::shared_ptr<common::Callback<common::UploadRequestResult>>& callback) const
{
    if (!uploadImmediately || !callback)
        return;
    const bool anyController =
        _store->getCount(db::EntityType::ACU, common::ConstantPredicate::All, common::EntityQueryMethod::Current) > 0;
    callback->call(anyController ? common::UploadRequestResult::Queued : common::UploadRequestResult::Finished);
}

std::shared_ptr<qorb::common::AsyncFunction<QPair<std::shared_ptr<common::DataSet>, QMap<int, int>>>>
UsersCoreService::getDataForUsersAndDepartmentsPage(common::CallerContext context, QList<int>)
{
    using Result = QPair<std::shared_ptr<common::DataSet>, QMap<int, int>>;
    return makeCoreFunction<Result>(*_taskService, [this, context] {
        const auto admin = requireOperator(context);
        const UsersPageStore page(_store);
        return Result(APIDataSanitizer::prepareForAPI(page.read(), admin), page.cardCounts());
    });
}

std::shared_ptr<qorb::common::AsyncTask> UsersCoreService::saveDataForUsersAndDepartmentsPage(
    std::shared_ptr<common::DataSet> changes, common::CallerContext context, bool uploadImmediately,
    std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback)
{
    return makeCoreTask(*_taskService, [this, changes, context, uploadImmediately, uploadCallback] {
        requireOperator(context);
        UsersPageStore(_store).applyChanges(changes);
        answerUpload(uploadImmediately, uploadCallback);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
UsersCoreService::activateUsers(QList<int> userIds, bool active, common::CallerContext context, bool uploadImmediately,
                                std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback)
{
    return makeCoreTask(*_taskService, [this, userIds, active, context, uploadImmediately, uploadCallback] {
        requireOperator(context);
        UsersPageStore(_store).setActive(userIds, active);
        answerUpload(uploadImmediately, uploadCallback);
    });
}

std::shared_ptr<qorb::common::AsyncTask> UsersCoreService::watchUsers(QList<int> userIds, bool watched,
                                                                      common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, userIds, watched, context] {
        requireOperator(context);
        UsersPageStore(_store).setWatched(userIds, watched);
    });
}

} // namespace sarvik::backend
