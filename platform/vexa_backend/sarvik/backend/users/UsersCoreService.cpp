/*
 * Serves the user, card and visitor pages by wrapping each request in a task and handing the work
 * to a store, query or export object built inside that task over the shared _store. Where a caller
 * context is given, the task calls requireOperator, which throws when no session names a user.
 * Data sets that are read go through APIDataSanitizer for that administrator, and saves that can
 * trigger an upload call uploadIfAsked after the change is written. viewerOf and publisherFor turn
 * the administrator into the rights that lists, sheets and card publishing work with.
 */
#include "sarvik/backend/users/UsersCoreService.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/users/private/CardHistoryQuery.h"
#include "sarvik/backend/users/CardDeskStore.h"
#include "sarvik/backend/users/private/CardListActions.h"
#include "sarvik/backend/users/private/CardListQuery.h"
#include "sarvik/backend/users/private/CardSheetExport.h"
#include "sarvik/backend/users/private/CardQueryLookup.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/users/private/DepartmentDialogsStore.h"
#include "sarvik/backend/users/private/PermanentUserDeletion.h"
#include "sarvik/backend/records/StoredFileStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/users/private/UserBans.h"
#include "sarvik/backend/users/private/UserDatasheetReader.h"
#include "sarvik/backend/users/private/UserDialogStore.h"
#include "sarvik/backend/users/private/UserPhotoImport.h"
#include "sarvik/backend/sheets/UserSheetExport.h"
#include "sarvik/backend/users/private/UserSheetImport.h"
#include "sarvik/backend/users/UsersPageStore.h"
#include "sarvik/backend/visitors/VisitorListQuery.h"
#include "sarvik/backend/visitors/VisitorSettingsStore.h"
#include "sarvik/backend/users/private/WelcomeMail.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/EntityCacheService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/User.h"

#include <QDebug>

namespace sarvik::backend {

// _files is built from the member _store because the parameter store has already been moved from.
// Members are initialised in the order of their declaration, so _store has to stay declared before
// _files.
UsersCoreService::UsersCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                   std::shared_ptr<StoreEntityService> store,
                                   std::shared_ptr<common::EntityCacheService> entityCache,
                                   common::AuthorizationChecker::SessionLookup sessions)
    : UsersAPIServiceBase(std::move(taskService)), _store(std::move(store)),
      _files(std::make_shared<StoredFileStore>(_store)), _entityCache(std::move(entityCache)),
      _sessions(std::move(sessions))
{
}

UsersCoreService::~UsersCoreService() = default;

// -- desk dialogs --

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
UsersCoreService::getDataForRecycleDialog()
{
    // The task holds a plain this, as do the other tasks of this class, so the service has to
    // outlive the tasks it has handed out. No caller is named for this dialog, hence the null
    // administrator for the sanitizer.
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this] {
        return APIDataSanitizer::prepareForAPI(CardDeskStore(_store).readForRecycling(), nullptr);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
UsersCoreService::getDataForBatchCardAssignDialog(QList<int> userIds)
{
    // userIds is captured by value because the body can run after this method has returned and its
    // parameters are gone.
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, userIds] {
        return APIDataSanitizer::prepareForAPI(CardDeskStore(_store).readForBatchAssignment(userIds), nullptr);
    });
}

// Turns a caller context into the administrator behind it, with two different kinds of failure. No
// session lookup, or a session without a user name, throws AuthenticationRequired. A known user
// name without an entity cache gives null instead, so callers have to cope with a null
// administrator; viewerOf and publisherFor treat it as having no privileges.
std::shared_ptr<db::Administrator> UsersCoreService::requireOperator(const common::CallerContext& context) const
{
    // The lookup is tested first because calling an empty std::function throws
    // std::bad_function_call, which would hide the plain answer that nobody is signed in.
    const auto userName = _sessions ? _sessions(context) : std::nullopt;
    if (!userName)
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    return _entityCache ? _entityCache->getAdministrator(*userName) : nullptr;
}

std::shared_ptr<qorb::common::AsyncFunction<
    common::ProjectionDataResponseWithAuxUserItems<db::UserQuery::getProjectionForVisitorsRow>>>
UsersCoreService::getDataForVisitorsTab(QList<int> visitorTypeIds, QList<int> companyIds, QList<int> visitorIds,
                                        QString cardNumber, QString extraFilterText, common::CardDisplayFormat,
                                        std::optional<bool> active, std::optional<bool> anonymous, std::optional<bool>,
                                        common::CallerContext context, std::optional<QPair<int, int>> page,
                                        QList<db::UserQuery::getProjectionForVisitorsOrdering> ordering, bool, bool)
{
    // The filter is filled by position. active and anonymous have the same type, as do the three
    // id lists, so swapping two of them would still compile and quietly filter by the wrong thing.
    const VisitorListQuery::Filter filter{visitorTypeIds,  companyIds, visitorIds, cardNumber,
                                          extraFilterText, active,     anonymous};
    return makeCoreFunction<VisitorListQuery::Response>(*_taskService, [this, filter, context, page, ordering] {
        // The session is looked up in the task body, so an AccessDeniedException arises when the
        // body runs. Of the viewer's rights only the one for card numbers matters to this list.
        return VisitorListQuery(*_store, viewerOf(requireOperator(context)).cardNumbers).read(filter, page, ordering);
    });
}

// card query
std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
UsersCoreService::getUserForCardQueryDialog(int cardId, common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, cardId, context] {
        const auto admin = requireOperator(context);
        // Stays empty without an administrator or a cache, which makes personal false below.
        const auto privileges =
            admin && _entityCache ? _entityCache->getPrivileges(admin->getUsername()) : std::nullopt;
        // Lacking read access to the users page does not refuse the query. The lookup still runs,
        // with personal set to false, so this flag is the only thing that carries the operator's
        // right to it.
        const bool personal = privileges
            && common::requirePrivilege(*privileges, common::Privilege::of<common::IUsersAndDepartmentsPage>(),
                                        db::AdminPrivilegeAccessLevel::ReadAccess);
        return APIDataSanitizer::prepareForAPI(CardQueryLookup(_store).read(cardId, personal), admin);
    });
}

// visitor publishing

void UsersCoreService::setMailDelivery(MailDelivery delivery)
{
    // Until a delivery is set here, _mail is empty and sendWelcomeMail logs a warning and answers
    // false.
    _mail = std::move(delivery);
}

// Builds a new publishing store for each request, with the privileges the cache holds at that
// moment, so nothing about one operator carries over to the next. Without an administrator or a
// cache the privileges are an empty optional, which is different from a privilege set that grants
// nothing.
CardPublishStore UsersCoreService::publisherFor(const std::shared_ptr<db::Administrator>& admin) const
{
    return CardPublishStore(_store, _files,
                            admin && _entityCache ? _entityCache->getPrivileges(admin->getUsername()) : std::nullopt);
}

// The save is stored whatever happens to the mail: a mail that cannot go out
// is logged and answered false.
bool UsersCoreService::sendWelcomeMail(int visitorId, bool withQrCode) const
{
    // The letter is composed before the delivery is checked, so the log can tell the two reasons
    // apart.
    const auto letter = WelcomeMail::compose(*_store, visitorId, withQrCode);
    if (!letter || !_mail) {
        // When there is neither a letter nor a delivery, the absent e-mail address is the reason
        // that gets logged, because the letter is what the message tests.
        qCWarning(lcVexaBackend) << "No welcome mail was sent to the visitor" << visitorId
                                 << (letter ? "- no mail service is set." : "- the visitor has no e-mail address.");
        return false;
    }
    // By now the visitor is stored. An exception let out of here would fail the whole save task,
    // and the caller would not get the card ids that saveVisitor returned.
    try {
        return _mail(letter->to, letter->message);
    } catch (const std::exception& error) {
        qCWarning(lcVexaBackend).noquote()
            << "The welcome mail of the visitor" << visitorId << "was not sent:" << error.what();
        return false;
    }
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
UsersCoreService::getDataForEditVisitorDialog(std::optional<int> userId, common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, userId, context] {
        const auto admin = requireOperator(context);
        // The same administrator decides twice: the publishing store reads with that operator's
        // privileges, and the sanitizer then works on the set in place, which is why data itself
        // is returned.
        const auto data = publisherFor(admin).readForVisitor(userId);
        // The read set holds clones of its own.
        APIDataSanitizer::sanitizeDataSet(*data, admin);
        return data;
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QList<db::UserQuery::getProjectionForEscortsRow>>>
UsersCoreService::getEscortsForPublishCardDialog(common::CallerContext context)
{
    // The operator is resolved before the store is built, so without a session no escort is read.
    return makeCoreFunction<QList<db::UserQuery::getProjectionForEscortsRow>>(
        *_taskService, [this, context] { return publisherFor(requireOperator(context)).escorts(); });
}

std::shared_ptr<qorb::common::AsyncTask> UsersCoreService::saveEscortForVisitor(int visitorId, int escortId,
                                                                                common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, visitorId, escortId, context] {
        publisherFor(requireOperator(context)).saveEscort(visitorId, escortId);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QPair<QSet<int>, bool>>> UsersCoreService::saveDataForEditVisitorDialog(
    std::shared_ptr<common::DataSet> changes, std::optional<QByteArray> image, bool, QString licensePlate,
    common::CallerContext context, bool sendEmail, bool sendQrCode, bool activateUser)
{
    using Result = QPair<QSet<int>, bool>;
    // The answer pairs the ids of the cards with whether the welcome mail went out.
    return makeCoreFunction<Result>(
        *_taskService, [this, changes, image, licensePlate, context, sendEmail, sendQrCode, activateUser] {
            // The save has to come first: the mail is composed from the store by the visitor id
            // that only saveVisitor returns, which for a new visitor does not exist earlier.
            const auto saved =
                publisherFor(requireOperator(context)).saveVisitor(changes, image, licensePlate, activateUser);
            // && skips the mail entirely when sendEmail is false, so nothing is logged then. A
            // false in the answer therefore means either not asked for or not sent: with sendEmail
            // true and a visitor without an address, the card ids come back with false and a
            // warning is logged.
            return Result(saved.cardIds, sendEmail && sendWelcomeMail(saved.visitorId, sendQrCode));
        });
}

std::shared_ptr<qorb::common::AsyncFunction<common::ProjectionDataResponse<db::CardQuery::getProjectionForCardListRow>>>
UsersCoreService::getDataForCardListPage(QList<int> userIds, QList<int> accessGroupIds, QList<int> departmentIds,
                                         QList<int> visitorTypeIds, QList<db::CardTypeKind> cardTypeKinds,
                                         QList<db::CardTypeFunction> cardTypeFunctions, QString cardNumber,
                                         common::CardDisplayFormat, QList<db::CardStatusState> cardStates,
                                         common::CallerContext context, bool withoutGroup, bool withoutDepartment,
                                         std::optional<QPair<int, int>> page,
                                         QList<db::CardQuery::getProjectionForCardListOrdering> ordering,
                                         bool withFilterData)
{
    // Filled by position, with four id lists of one type at the front and two bools at the end, so
    // the order has to follow the fields of Filter. exportCards fills it in the same order; a new
    // field needs a value in both places.
    const CardListQuery::Filter filter{userIds,       accessGroupIds,    departmentIds, visitorTypeIds,
                                       cardTypeKinds, cardTypeFunctions, cardNumber,    cardStates,
                                       withoutGroup,  withoutDepartment};
    return makeCoreFunction<CardListQuery::Response>(
        *_taskService, [this, filter, context, page, ordering, withFilterData] {
            // Kept in a variable because it is needed twice: the query takes the administrator
            // and, separately, whether card numbers may be shown.
            const auto admin = requireOperator(context);
            return CardListQuery(*_store, admin, viewerOf(admin).cardNumbers)
                .read(filter, page, ordering, withFilterData);
        });
}

// card export
std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>> UsersCoreService::exportCards(
    QList<int> userIds, QList<int> accessGroupIds, QList<int> departmentIds, QList<int> visitorTypeIds,
    QList<db::CardTypeKind> cardTypeKinds, QList<db::CardTypeFunction> cardTypeFunctions, QString cardNumber,
    common::CardDisplayFormat, QList<db::CardStatusState> cardStates, bool withoutGroup, bool withoutDepartment,
    QList<db::CardQuery::getProjectionForCardListOrdering> ordering, common::ExportFormats formats,
    common::XlsxExportTheme theme, common::CallerContext context)
{
    // Built exactly as in getDataForCardListPage, so the same choices select the same cards for
    // the sheet as for the page.
    const CardListQuery::Filter filter{userIds,       accessGroupIds,    departmentIds, visitorTypeIds,
                                       cardTypeKinds, cardTypeFunctions, cardNumber,    cardStates,
                                       withoutGroup,  withoutDepartment};
    return makeCoreFunction<common::FileResult>(*_taskService, [this, filter, ordering, formats, theme, context] {
        const auto admin = requireOperator(context);
        // The sheet is all about the numbers: without the right to write
        // them out there is nothing to export.
        const auto privileges =
            admin && _entityCache ? _entityCache->getPrivileges(admin->getUsername()) : std::nullopt;
        // The optional is tested first, so it is never dereferenced while empty. The level needed
        // here is 2, while viewerOf is content with 1: an operator at level 1 has card numbers in
        // the list, yet gets AccessDenied for the export.
        if (!privileges
            || int(common::getAccessLevel(*privileges,
                                          common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers)))
                < 2)
            throw common::AccessDeniedException(common::AccessDeniedException::AccessDenied);
        // Nothing has been read from the store for the sheet up to this point, so a refused caller
        // costs no query of the cards.
        common::FileResult file;
        file.name_ = QStringLiteral("cards.xlsx");
        file.language_ = UserSheetColumns::exportLanguage(formats);
        // The fixed true stands for the right to card numbers, which the test above has just
        // established; moving or loosening that test would put numbers into the sheet for
        // operators without the right. allRows takes no page, so the export covers the whole
        // filtered list in the order asked for.
        file.data_ =
            CardSheetExport::write(CardListQuery(*_store, admin, true).allRows(filter, ordering), formats, theme);
        return file;
    });
}

// Reduces an administrator to the two view rights that the lists and sheets ask about. It does not
// throw: a null administrator, an absent cache or an unknown privilege set all give a viewer with
// both rights off.
UserSheetColumns::Viewer UsersCoreService::viewerOf(const std::shared_ptr<db::Administrator>& admin) const
{
    const auto privileges = admin && _entityCache ? _entityCache->getPrivileges(admin->getUsername()) : std::nullopt;
    // The lambda refers to the local privileges, so it must not leave this method. An access level
    // of 1 or more counts as holding the right.
    const auto holds = [&privileges](const common::SpecialPrivilege& special) {
        return privileges && int(common::getAccessLevel(*privileges, common::Privilege::to(special))) >= 1;
    };
    // Both values are bools given by position, card numbers first and PIN second. Swapped, they
    // would still compile and show PINs to those who may only see card numbers.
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
        // Arguments are evaluated before the call, so requireOperator can throw before any user is
        // read. The viewer decides which of the restricted values the sheet may carry, instead of
        // refusing the export as exportCards does.
        file.data_ = UserSheetExport::write(*_store, userIds, formats, theme, viewerOf(requireOperator(context)));
        return file;
    });
}

std::shared_ptr<qorb::common::AsyncFunction<common::ImportError>>
UsersCoreService::canImportUsers(QByteArray content, common::ExportFormats formats, common::CallerContext context)
{
    return makeCoreFunction<common::ImportError>(*_taskService, [this, content, formats, context] {
        // Only answers whether the sheet can be imported; importUsers is a separate request that
        // carries the content again.
        return UserSheetImport::check(*_store, viewerOf(requireOperator(context)), formats, content);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
UsersCoreService::importUsers(QByteArray content, common::ExportFormats formats, common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, content, formats, context] {
        // Takes the same viewer, formats and bytes as the check in canImportUsers. Keep the two
        // calls alike, or a sheet could be judged under other rights than it is imported with.
        UserSheetImport::apply(_store, viewerOf(requireOperator(context)), formats, content);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QPair<std::shared_ptr<common::DataSet>, QMap<int, int>>>>
UsersCoreService::getDataForUsersAndDepartmentsPage(common::CallerContext context, QList<int>)
{
    using Result = QPair<std::shared_ptr<common::DataSet>, QMap<int, int>>;
    // The page's list of ids is not used, so the whole page is read whatever the caller passes
    // there.
    return makeCoreFunction<Result>(*_taskService, [this, context] {
        const auto admin = requireOperator(context);
        const UsersPageStore page(_store);
        // The read set holds clones of its own.
        const auto data = page.read();
        APIDataSanitizer::sanitizeDataSet(*data, admin);
        // The counts are plain numbers by id and go out beside the data set without passing the
        // sanitizer.
        return Result(data, page.cardCounts());
    });
}

std::shared_ptr<qorb::common::AsyncTask> UsersCoreService::saveDataForUsersAndDepartmentsPage(
    std::shared_ptr<common::DataSet> changes, common::CallerContext context, bool uploadImmediately,
    std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback)
{
    return makeCoreTask(*_taskService, [this, changes, context, uploadImmediately, uploadCallback] {
        // Called for its exception alone: the administrator is not needed, but a caller without a
        // session must be stopped before anything is written. The other saves below that drop the
        // result do it for the same reason.
        requireOperator(context);
        UsersPageStore(_store).applyChanges(changes);
        // Comes last so that the upload finds the new state in the store. If applyChanges throws,
        // this line is not reached and no upload is asked for.
        uploadIfAsked(_immediateUpload, uploadImmediately, context, uploadCallback);
    });
}

// -- card history --
std::shared_ptr<
    qorb::common::AsyncFunction<common::ProjectionDataResponse<db::CardQuery::getProjectionForCardHistoryRow>>>
UsersCoreService::getDataForCardHistoryDialog(std::optional<int> cardId, std::optional<int> userId,
                                              common::CallerContext context)
{
    // Either id may be absent. Both are passed on as they came, so what a combination means is
    // decided in CardHistoryQuery alone.
    return makeCoreFunction<CardHistoryQuery::Response>(*_taskService, [this, cardId, userId, context] {
        return CardHistoryQuery(*_store, requireOperator(context)).read(cardId, userId);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
UsersCoreService::activateUsers(QList<int> userIds, bool active, common::CallerContext context, bool uploadImmediately,
                                std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback)
{
    // One method serves both directions: active true switches the listed users on, false switches
    // them off, and either way an upload can follow.
    return makeCoreTask(*_taskService, [this, userIds, active, context, uploadImmediately, uploadCallback] {
        requireOperator(context);
        UsersPageStore(_store).setActive(userIds, active);
        uploadIfAsked(_immediateUpload, uploadImmediately, context, uploadCallback);
    });
}

std::shared_ptr<qorb::common::AsyncTask> UsersCoreService::watchUsers(QList<int> userIds, bool watched,
                                                                      common::CallerContext context)
{
    // Unlike activateUsers, this change has no upload step, so the mark is only written to the
    // store.
    return makeCoreTask(*_taskService, [this, userIds, watched, context] {
        requireOperator(context);
        UsersPageStore(_store).setWatched(userIds, watched);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
UsersCoreService::getDataForEditUserDialog(std::optional<int> userId, common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, userId, context] {
        const auto admin = requireOperator(context);
        // An absent user id is passed on to the store unchanged. The set to serve is the one
        // prepareForAPI returns, not the one that was read.
        return APIDataSanitizer::prepareForAPI(UserDialogStore(_store, _files).read(userId), admin);
    });
}

std::shared_ptr<qorb::common::AsyncTask> UsersCoreService::saveDataForEditUserDialog(
    std::shared_ptr<common::DataSet> changes, std::optional<QByteArray> image, common::CallerContext context,
    bool uploadImmediately, std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback, bool)
{
    // image stays optional all the way to the store, which keeps "no image was sent" distinct from
    // "an empty image was sent".
    return makeCoreTask(*_taskService, [this, changes, image, context, uploadImmediately, uploadCallback] {
        requireOperator(context);
        UserDialogStore(_store, _files).save(changes, image);
        uploadIfAsked(_immediateUpload, uploadImmediately, context, uploadCallback);
    });
}

// The common path of reads that need a signed-in operator: check the session, run read, sanitize
// what it returned. Using it keeps a new dialog from skipping the check or the sanitizer. It suits
// reads that give a single data set; those that return a pair or need the administrator while
// reading build their own task.
std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
UsersCoreService::serveData(const common::CallerContext& context,
                            std::function<std::shared_ptr<common::DataSet>()> read)
{
    // context comes in by reference but is captured as a copy, as is read, because both are used
    // after the caller's own variables may be gone.
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, context, read] {
        const auto admin = requireOperator(context);
        // read is called only after requireOperator has returned, so a refused caller never causes
        // the query.
        return APIDataSanitizer::prepareForAPI(read(), admin);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
UsersCoreService::getDataForUserDatasheet(int userId, common::CallerContext context)
{
    // The inner lambda is kept until the task runs, so it has to take userId by value; a reference
    // to the parameter would dangle by then.
    return serveData(context, [this, userId] { return UserDatasheetReader(*_store).read(userId); });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
UsersCoreService::getDataForDepartmentDialog(common::CallerContext context)
{
    return serveData(context, [this] { return DepartmentDialogsStore(_store).readForDepartmentDialog(); });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
UsersCoreService::getDataForAssignResponsibleUsersDialog(common::CallerContext context)
{
    return serveData(context, [this] { return DepartmentDialogsStore(_store).readForResponsibleUsers(); });
}

std::shared_ptr<qorb::common::AsyncTask>
UsersCoreService::saveDataForAssignResponsibleUsersDialog(std::shared_ptr<common::DataSet> changes,
                                                          common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, changes, context] {
        requireOperator(context);
        // Responsible users are written without an upload step, and the signature offers no flag
        // for one.
        DepartmentDialogsStore(_store).saveResponsibleUsers(changes);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
UsersCoreService::getDataForDepartmentHistoryDialog(common::CallerContext context)
{
    return serveData(context, [this] { return DepartmentDialogsStore(_store).readHistory(); });
}

std::shared_ptr<qorb::common::AsyncTask>
UsersCoreService::saveDataForDepartmentHistoryDialog(std::shared_ptr<common::DataSet> changes,
                                                     common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, changes, context] {
        requireOperator(context);
        DepartmentDialogsStore(_store).saveHistory(changes);
    });
}

// Without a caller context: the facade lets only operators with the privilege through.
std::shared_ptr<qorb::common::AsyncFunction<bool>> UsersCoreService::usersForPermanentDeletionExist(bool guestMode)
{
    // Takes the same guestMode as the dialog's read, so both have to be asked with the same value
    // if the answer is to fit the list shown.
    return makeCoreFunction<bool>(
        *_taskService, [this, guestMode] { return PermanentUserDeletion(_store, _files).anyMarked(guestMode); });
}

std::shared_ptr<qorb::common::AsyncFunction<QPair<std::shared_ptr<common::DataSet>, QMap<int, bool>>>>
UsersCoreService::getDataForPermanentUserDeletionDialog(bool guestMode)
{
    using Result = QPair<std::shared_ptr<common::DataSet>, QMap<int, bool>>;
    return makeCoreFunction<Result>(*_taskService, [this, guestMode] {
        // Not const, because the data set in the pair is replaced by the prepared one while the
        // map beside it goes out as it was read.
        auto result = PermanentUserDeletion(_store, _files).read(guestMode);
        // No operator is named here: served as to one without the special view privileges.
        result.first = APIDataSanitizer::prepareForAPI(result.first, nullptr);
        return result;
    });
}

std::shared_ptr<qorb::common::AsyncTask>
UsersCoreService::saveDataForPermanentUserDeletionDialog(QList<int> userIds, common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, userIds, context] {
        // The two reads above work without a caller; the deletion itself needs a session, since
        // this is the step that cannot be taken back by closing the dialog.
        requireOperator(context);
        PermanentUserDeletion(_store, _files).remove(userIds);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
UsersCoreService::getDataForBruteforceBannedUsersDialog(common::CallerContext context)
{
    // Goes through serveData, so the banned users are sanitized for the operator like other user
    // data.
    return serveData(context, [this] { return UserBans(_store).banned(); });
}

std::shared_ptr<qorb::common::AsyncTask> UsersCoreService::forgiveBannedUsers(QList<int> bannedUserIds,
                                                                              common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, bannedUserIds, context] {
        requireOperator(context);
        UserBans(_store).forgive(bannedUserIds);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QMap<QString, QList<QString>>>>
UsersCoreService::importPhotos(QByteArray archive, common::CallerContext context)
{
    // QByteArray is implicitly shared, so capturing the archive by value copies no photo data.
    // Photos are written to the same file store that the user dialog and the permanent deletion
    // use.
    return makeCoreFunction<QMap<QString, QList<QString>>>(*_taskService, [this, archive, context] {
        requireOperator(context);
        return UserPhotoImport(_store, _files).import(archive);
    });
}

// card list actions

std::shared_ptr<qorb::common::AsyncTask>
UsersCoreService::activateCards(QList<int> cardIds, bool active, common::CallerContext context, bool uploadImmediately,
                                std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback)
{
    return makeCoreTask(*_taskService, [this, cardIds, active, context, uploadImmediately, uploadCallback] {
        requireOperator(context);
        // The same flag pattern as for users: true activates and false deactivates, with the cards
        // changed before any upload is asked for.
        CardListActions(_store).setActive(cardIds, active);
        uploadIfAsked(_immediateUpload, uploadImmediately, context, uploadCallback);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
UsersCoreService::markCardsLost(QList<int> cardIds, bool lost, common::CallerContext context, bool uploadImmediately,
                                std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback)
{
    // Reporting a card lost and taking that report back are one method; lost false undoes the
    // mark.
    return makeCoreTask(*_taskService, [this, cardIds, lost, context, uploadImmediately, uploadCallback] {
        requireOperator(context);
        CardListActions(_store).setLost(cardIds, lost);
        uploadIfAsked(_immediateUpload, uploadImmediately, context, uploadCallback);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
UsersCoreService::removeCards(QList<int> cardIds, common::CallerContext context, bool uploadImmediately,
                              std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback)
{
    return makeCoreTask(*_taskService, [this, cardIds, context, uploadImmediately, uploadCallback] {
        requireOperator(context);
        // Has to run before the upload below, which would otherwise go out while the store still
        // holds the removed cards.
        CardListActions(_store).remove(cardIds);
        uploadIfAsked(_immediateUpload, uploadImmediately, context, uploadCallback);
    });
}

// guest settings and visitors

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
UsersCoreService::getDataForGuestTypesTab()
{
    // No context is passed in, so there is no session check in this task and the guest types are
    // prepared for a null administrator.
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this] {
        return APIDataSanitizer::prepareForAPI(VisitorSettingsStore(_store).readGuestTypes(), nullptr);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
UsersCoreService::getDataForEditGuestTypeDialog(std::optional<int> guestTypeId)
{
    // The id may be absent, and is handed on like that for readGuestType to decide what to give.
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, guestTypeId] {
        return APIDataSanitizer::prepareForAPI(VisitorSettingsStore(_store).readGuestType(guestTypeId), nullptr);
    });
}

std::shared_ptr<qorb::common::AsyncTask> UsersCoreService::saveDataForEditGuestTypeDialog(
    std::shared_ptr<common::DataSet> changes, common::CallerContext context, bool uploadImmediately,
    std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback)
{
    return makeCoreTask(*_taskService, [this, changes, context, uploadImmediately, uploadCallback] {
        requireOperator(context);
        VisitorSettingsStore(_store).saveGuestTypes(changes);
        // The guest types are stored by now, so a failure in this step does not mean that they
        // still have to be saved.
        uploadIfAsked(_immediateUpload, uploadImmediately, context, uploadCallback);
    });
}

std::shared_ptr<qorb::common::AsyncTask> UsersCoreService::removeGuestTypes(QList<int> guestTypeIds,
                                                                            common::CallerContext context)
{
    // Removing guest types has no upload step, whereas saving them above and removing guests below
    // do.
    return makeCoreTask(*_taskService, [this, guestTypeIds, context] {
        requireOperator(context);
        VisitorSettingsStore(_store).removeGuestTypes(guestTypeIds);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
UsersCoreService::removeGuests(QList<int> visitorIds, common::CallerContext context, bool uploadImmediately,
                               std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback)
{
    return makeCoreTask(*_taskService, [this, visitorIds, context, uploadImmediately, uploadCallback] {
        requireOperator(context);
        // Guests are removed through the store class that also applies the changes of the users
        // page, so a change to that class affects visitors too.
        UsersPageStore(_store).removeGuests(visitorIds);
        uploadIfAsked(_immediateUpload, uploadImmediately, context, uploadCallback);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
UsersCoreService::getDataForAnonymousPublisCardDialog(std::optional<int> userId, common::CallerContext context)
{
    // Follows getDataForEditVisitorDialog step by step with the other read method of the same
    // publishing store; a change to the rights or the sanitizing there most likely belongs here as
    // well.
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, userId, context] {
        const auto admin = requireOperator(context);
        const auto data = publisherFor(admin).readForAnonymousVisitor(userId);
        // The read set holds clones of its own.
        APIDataSanitizer::sanitizeDataSet(*data, admin);
        return data;
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QPair<std::shared_ptr<common::DataSet>, QMap<int, int>>>>
UsersCoreService::getVisitorCompanies(common::CallerContext context)
{
    using Result = QPair<std::shared_ptr<common::DataSet>, QMap<int, int>>;
    // The map of numbers by id is returned beside the companies and is left as it was read.
    // Because the data set is sanitized in place, the pair needs no reassignment, unlike in
    // getDataForPermanentUserDeletionDialog.
    return makeCoreFunction<Result>(*_taskService, [this, context] {
        const auto admin = requireOperator(context);
        auto result = VisitorSettingsStore(_store).readCompanies();
        // The read set holds clones of its own.
        APIDataSanitizer::sanitizeDataSet(*result.first, admin);
        return result;
    });
}

std::shared_ptr<qorb::common::AsyncTask>
UsersCoreService::saveVisitorCompanies(common::CallerContext context, std::shared_ptr<common::DataSet> changes)
{
    return makeCoreTask(*_taskService, [this, context, changes] {
        // Comes before the save, so a caller without a session leaves the companies as they were.
        requireOperator(context);
        VisitorSettingsStore(_store).saveCompanies(changes);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QList<std::shared_ptr<db::User>>>>
UsersCoreService::getUsers(common::CallerContext context, common::Predicate filter,
                           common::EntityQueryMethod queryMethod)
{
    using Result = QList<std::shared_ptr<db::User>>;
    return makeCoreFunction<Result>(*_taskService, [this, context, filter, queryMethod] {
        const auto admin = requireOperator(context);
        // The clones matter: the sanitizer changes entities in place, and without them it would
        // work on the objects that the store handed out.
        const auto found = StoreEntityService::cloned(_store->getMany(db::EntityType::User, filter, queryMethod));
        // This set exists only to feed the sanitizer, which takes a data set and not a list. The
        // result relies on it holding the same objects as found, so that what is blanked through
        // served is blanked in found too.
        common::DataSet served;
        served.addEntities(common::DataSet::EntitySet(found.begin(), found.end()));
        APIDataSanitizer::sanitizeDataSet(served, admin);
        // Filled from found and not from served, so the users keep the order in which getMany gave
        // them. The static cast holds because only entities of type User were asked for.
        Result users;
        for (const auto& entity : found)
            users << std::static_pointer_cast<db::User>(entity);
        return users;
    });
}

std::shared_ptr<qorb::common::AsyncFunction<int>> UsersCoreService::getDisplayNameUseCount(QString displayName)
{
    return makeCoreFunction<int>(*_taskService, [this, displayName] {
        // Counts users with exactly this display name among the current ones only, so a user whose
        // validity has ended does not hold on to a name. No user is left out of the count: for a
        // current user who already bears the name, an answer of 1 can mean just that user.
        return _store->getCount(db::EntityType::User,
                                common::Predicate(common::Predicate::Equal, db::User::DisplayName, displayName),
                                common::EntityQueryMethod::Current);
    });
}

} // namespace sarvik::backend
