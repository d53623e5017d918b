#pragma once

#include "sarvik/backend/users/CardPublishStore.h"
#include "sarvik/backend/sheets/UserSheetColumns.h"
#include "sarvik/backend/upload/ImmediateUpload.h"
#include "sarvik/backend/UsersAPIServiceBase.h"
#include "sarvik/common/AuthorizationChecker.h"
#include "sarvik/common/dto/EmailAddress.h"
#include "sarvik/common/dto/EmailMessage.h"

#include <functional>
#include <memory>

namespace sarvik::common {
class EntityCacheService;
}

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;
class StoredFileStore;

// Users, visitors and cards: the users-and-departments page with its
// dialogs, the two paged lists (the visitors tab and the card list page)
// and the users' spreadsheet export and import, for callers with a live
// session. Card numbers, PINs and the records served go out as the
// caller's privileges allow. No change reaches a controller from here yet:
// an immediate upload asked for is answered Queued once the change is
// stored, or Finished when there is no controller to upload to.
class UsersCoreService : public UsersAPIServiceBase
{
public:
    UsersCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                     std::shared_ptr<StoreEntityService> store, std::shared_ptr<common::EntityCacheService> entityCache,
                     common::AuthorizationChecker::SessionLookup sessions);
    ~UsersCoreService() override;

    // -- desk dialogs --
    // The recycle desk and the batch card assignment (CardDeskStore). Without
    // a caller context: the facade lets only operators with the privilege
    // through, and the data go out as to one without the view privileges.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>> getDataForRecycleDialog() override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForBatchCardAssignDialog(QList<int> userIds) override;

    // cardNumber: part of the card number; extraFilterText: part of the name,
    // company, escort or licence plate. The display format, flag3 and the
    // trailing flags do not change the rows: the client formats the numbers.
    std::shared_ptr<qorb::common::AsyncFunction<
        common::ProjectionDataResponseWithAuxUserItems<db::UserQuery::getProjectionForVisitorsRow>>>
    getDataForVisitorsTab(QList<int> visitorTypeIds, QList<int> companyIds, QList<int> visitorIds, QString cardNumber,
                          QString extraFilterText, common::CardDisplayFormat cardDisplayFormat,
                          std::optional<bool> active, std::optional<bool> anonymous, std::optional<bool> flag3,
                          common::CallerContext context, std::optional<QPair<int, int>> page,
                          QList<db::UserQuery::getProjectionForVisitorsOrdering> ordering, bool flag4,
                          bool flag5) override;
    // card query: a card with its type, status, issuer and current or last
    // owner (CardQueryLookup); the owner's personal fields need the users
    // page at level 1.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getUserForCardQueryDialog(int cardId, common::CallerContext context) override;

    // visitor publishing: the publish card dialog's visitors (CardPublishStore)
    // Where welcome mails go (the mail service's delivery, answering whether
    // the mail went out); without it no welcome mail is sent.
    using MailDelivery = std::function<bool(const common::EmailAddress&, const common::EmailMessage&)>;
    void setImmediateUpload(ImmediateUpload upload) { _immediateUpload = std::move(upload); }
    void setMailDelivery(MailDelivery delivery);
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForEditVisitorDialog(std::optional<int> userId, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<QList<db::UserQuery::getProjectionForEscortsRow>>>
    getEscortsForPublishCardDialog(common::CallerContext context) override;
    // escortId below 1: none.
    std::shared_ptr<qorb::common::AsyncTask> saveEscortForVisitor(int visitorId, int escortId,
                                                                  common::CallerContext context) override;
    // hasNewCard is not read: the set says it. licensePlate: standardised;
    // sendQrCode: the welcome mail carries the card's QR code. The answer: the
    // ids of the cards the save touched, and whether the welcome mail went out.
    std::shared_ptr<qorb::common::AsyncFunction<QPair<QSet<int>, bool>>>
    saveDataForEditVisitorDialog(std::shared_ptr<common::DataSet> changes, std::optional<QByteArray> image,
                                 bool hasNewCard, QString licensePlate, common::CallerContext context, bool sendEmail,
                                 bool sendQrCode, bool activateUser) override;
    // The ids select owners, their access groups, departments and visitor
    // types; withoutGroup/withoutDepartment: owners in no group / department
    // match too; withFilterData: the response also carries the entities the
    // filters offer.
    std::shared_ptr<
        qorb::common::AsyncFunction<common::ProjectionDataResponse<db::CardQuery::getProjectionForCardListRow>>>
    getDataForCardListPage(QList<int> userIds, QList<int> accessGroupIds, QList<int> departmentIds,
                           QList<int> visitorTypeIds, QList<db::CardTypeKind> cardTypeKinds,
                           QList<db::CardTypeFunction> cardTypeFunctions, QString cardNumber,
                           common::CardDisplayFormat cardDisplayFormat, QList<db::CardStatusState> cardStates,
                           common::CallerContext context, bool withoutGroup, bool withoutDepartment,
                           std::optional<QPair<int, int>> page,
                           QList<db::CardQuery::getProjectionForCardListOrdering> ordering,
                           bool withFilterData) override;

    // card export
    // The card list's spreadsheet (CardSheetExport): every card the filters
    // of getDataForCardListPage match, in its order; refused without
    // ViewCardNumbers at level 2.
    std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>>
    exportCards(QList<int> userIds, QList<int> accessGroupIds, QList<int> departmentIds, QList<int> visitorTypeIds,
                QList<db::CardTypeKind> cardTypeKinds, QList<db::CardTypeFunction> cardTypeFunctions,
                QString cardNumber, common::CardDisplayFormat cardDisplayFormat, QList<db::CardStatusState> cardStates,
                bool withoutGroup, bool withoutDepartment,
                QList<db::CardQuery::getProjectionForCardListOrdering> ordering, common::ExportFormats formats,
                common::XlsxExportTheme theme, common::CallerContext context) override;

    // The users' spreadsheet of the ids (UserSheetExport); the task runs
    // once started.
    std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>>
    exportUsers(QList<int> userIds, common::ExportFormats formats, common::XlsxExportTheme theme,
                common::CallerContext context) override;
    // What importing the spreadsheet would do (UserSheetImport); stores nothing.
    std::shared_ptr<qorb::common::AsyncFunction<common::ImportError>>
    canImportUsers(QByteArray content, common::ExportFormats formats, common::CallerContext context) override;
    // Stores the spreadsheet, or nothing when it has a critical finding.
    std::shared_ptr<qorb::common::AsyncTask> importUsers(QByteArray content, common::ExportFormats formats,
                                                         common::CallerContext context) override;

    // The page's users, departments, access groups and their links, with the
    // card count of every user (UsersPageStore); the ids are not used.
    std::shared_ptr<qorb::common::AsyncFunction<QPair<std::shared_ptr<common::DataSet>, QMap<int, int>>>>
    getDataForUsersAndDepartmentsPage(common::CallerContext context, QList<int> ids) override;
    std::shared_ptr<qorb::common::AsyncTask> saveDataForUsersAndDepartmentsPage(
        std::shared_ptr<common::DataSet> changes, common::CallerContext context, bool uploadImmediately,
        std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback) override;

    // -- card history --
    // Exactly one id (CardHistoryQuery); numbers as the caller may see them.
    std::shared_ptr<
        qorb::common::AsyncFunction<common::ProjectionDataResponse<db::CardQuery::getProjectionForCardHistoryRow>>>
    getDataForCardHistoryDialog(std::optional<int> cardId, std::optional<int> userId,
                                common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask>
    activateUsers(QList<int> userIds, bool active, common::CallerContext context, bool uploadImmediately,
                  std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback) override;
    std::shared_ptr<qorb::common::AsyncTask> watchUsers(QList<int> userIds, bool watched,
                                                        common::CallerContext context) override;

    // The user dialog (UserDialogStore); flag, the dialog variant's, changes nothing.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForEditUserDialog(std::optional<int> userId, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask>
    saveDataForEditUserDialog(std::shared_ptr<common::DataSet> changes, std::optional<QByteArray> image,
                              common::CallerContext context, bool uploadImmediately,
                              std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback,
                              bool variantSaveFlag) override;

    // The department, responsible users and department history dialogs
    // (DepartmentDialogsStore).
    // The user datasheet (UserDatasheetReader); an unknown user: an empty set.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForUserDatasheet(int userId, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForDepartmentDialog(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForAssignResponsibleUsersDialog(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask>
    saveDataForAssignResponsibleUsersDialog(std::shared_ptr<common::DataSet> changes,
                                            common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForDepartmentHistoryDialog(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask>
    saveDataForDepartmentHistoryDialog(std::shared_ptr<common::DataSet> changes,
                                       common::CallerContext context) override;

    // Users marked as deleted and their deletion for good (PermanentUserDeletion).
    std::shared_ptr<qorb::common::AsyncFunction<bool>> usersForPermanentDeletionExist(bool guestMode) override;
    std::shared_ptr<qorb::common::AsyncFunction<QPair<std::shared_ptr<common::DataSet>, QMap<int, bool>>>>
    getDataForPermanentUserDeletionDialog(bool guestMode) override;
    std::shared_ptr<qorb::common::AsyncTask>
    saveDataForPermanentUserDeletionDialog(QList<int> userIds, common::CallerContext context) override;

    // Users banned by the password-cracking protection (UserBans).
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForBruteforceBannedUsersDialog(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> forgiveBannedUsers(QList<int> bannedUserIds,
                                                                common::CallerContext context) override;

    // Photos from a zip archive (UserPhotoImport); the answer lists the files
    // not used under "NoUser", "MultipleUsers", "MultipleImages" and
    // "ImageFileError".
    std::shared_ptr<qorb::common::AsyncFunction<QMap<QString, QList<QString>>>>
    importPhotos(QByteArray archive, common::CallerContext context) override;

    // card list actions (CardListActions)
    std::shared_ptr<qorb::common::AsyncTask>
    activateCards(QList<int> cardIds, bool active, common::CallerContext context, bool uploadImmediately,
                  std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback) override;
    std::shared_ptr<qorb::common::AsyncTask>
    markCardsLost(QList<int> cardIds, bool lost, common::CallerContext context, bool uploadImmediately,
                  std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback) override;
    // Refused with InvalidData, naming the numbers, when a card is replaced by a temporary card.
    std::shared_ptr<qorb::common::AsyncTask>
    removeCards(QList<int> cardIds, common::CallerContext context, bool uploadImmediately,
                std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback) override;

    // -- guest settings and visitors (VisitorSettingsStore, UsersPageStore) --
    // Without a caller context: the facade lets only operators with the
    // privilege through, and the data go out as to one without the view privileges.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>> getDataForGuestTypesTab() override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForEditGuestTypeDialog(std::optional<int> guestTypeId) override;
    std::shared_ptr<qorb::common::AsyncTask> saveDataForEditGuestTypeDialog(
        std::shared_ptr<common::DataSet> changes, common::CallerContext context, bool uploadImmediately,
        std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback) override;
    std::shared_ptr<qorb::common::AsyncTask> removeGuestTypes(QList<int> guestTypeIds,
                                                              common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask>
    removeGuests(QList<int> visitorIds, common::CallerContext context, bool uploadImmediately,
                 std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback) override;
    // The anonymous publish card dialog's data (CardPublishStore).
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForAnonymousPublisCardDialog(std::optional<int> userId, common::CallerContext context) override;
    // The companies with the number of current visitors of each.
    std::shared_ptr<qorb::common::AsyncFunction<QPair<std::shared_ptr<common::DataSet>, QMap<int, int>>>>
    getVisitorCompanies(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> saveVisitorCompanies(common::CallerContext context,
                                                                  std::shared_ptr<common::DataSet> changes) override;

    // Sanitised copies of the users the predicate matches.
    std::shared_ptr<qorb::common::AsyncFunction<QList<std::shared_ptr<db::User>>>>
    getUsers(common::CallerContext context, common::Predicate filter, common::EntityQueryMethod queryMethod) override;
    // How many current users have exactly this display name.
    std::shared_ptr<qorb::common::AsyncFunction<int>> getDisplayNameUseCount(QString displayName) override;

private:
    // The data set read, sanitised for the caller.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    serveData(const common::CallerContext& context, std::function<std::shared_ptr<common::DataSet>()> read);
    // The PIN and card-number columns follow the caller's right to see them.
    UserSheetColumns::Viewer viewerOf(const std::shared_ptr<db::Administrator>& admin) const;
    // The caller's operator; throws without a live session.
    std::shared_ptr<db::Administrator> requireOperator(const common::CallerContext& context) const;
    // The publish card dialog's store, with the operator's privileges.
    CardPublishStore publisherFor(const std::shared_ptr<db::Administrator>& admin) const;
    bool sendWelcomeMail(int visitorId, bool withQrCode) const;

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<StoredFileStore> _files;
    std::shared_ptr<common::EntityCacheService> _entityCache;
    common::AuthorizationChecker::SessionLookup _sessions;
    ImmediateUpload _immediateUpload;
    MailDelivery _mail;
};

} // namespace sarvik::backend
