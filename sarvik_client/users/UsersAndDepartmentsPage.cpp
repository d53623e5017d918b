#include "users/UsersAndDepartmentsPage.h"

#include "ui_UsersAndDepartmentsPage.h"

#include "entitymanager/EntityManager.h"
#include "locks/LockManager.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModel.h"
#include "models/filters/DepartmentUserFilter.h"
#include "models/filters/EntitySelectorFilter.h"
#include "pages/FilterBoxBaseImpl.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"
#include "session/IFileDialogHandler.h"
#include "session/SessionServiceBundle.h"
#include "users/DepartmentsTreeModel.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/EditorComponent.h"
#include "widgets/PlaceholderTutorial.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sarvik/db/User.h"

#include <QToolButton>

// import and export, photo import
#include "helpers/ImportExportHelper.h"
#include "helpers/ModalMessageBox.h"
#include "session/ITaskRegistry.h"
#include "ui/UIFactory.h"
#include "widgets/OverlayWaitingSpinner.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/ImportError.h"
#include "sarvik/common/dto/XlsxExportTheme.h"
#include "sarvik/common/ui/IExportFormatSelectorDialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace sarvik::client {

UsersAndDepartmentsPage::UsersAndDepartmentsPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                 std::shared_ptr<common::IUsersAPIService> usersService,
                                                 std::shared_ptr<common::IEntitySignalService> entitySignals,
                                                 std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                                                 const QMap<QString, QVariant>& args)
    : PageBase(std::move(bundle), std::move(taskService), args),
      FilterBoxBase(
          entityManager, db::SavedFilterFilterType::UsersAndDepartments,
          [this] { return common::PageShortcut(typeid(common::IUsersAndDepartmentsPage), serializeImpl()); },
          tr("Users and departments")),
      ui(new Ui::UsersAndDepartmentsPage), usersService(std::move(usersService)),
      entitySignals(std::move(entitySignals)), fileDialogHandler(std::move(fileDialogHandler)),
      cardCounts(std::make_shared<QMap<int, int>>())
{
    Q_ASSERT(this->usersService && this->entitySignals);
    if (!authContext->requirePrivilege(common::Privilege::of<common::IUsersAndDepartmentsPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
    // The reload continuation empties both managers once the new data are in.
    clearEntityManagerOnRevert = false;
}

UsersAndDepartmentsPage::~UsersAndDepartmentsPage()
{
    delete ui;
}

PageBase::TaskPtr UsersAndDepartmentsPage::loadData()
{
    const auto task = usersService->getDataForUsersAndDepartmentsPage(authContext->getCallerContext(), {});
    task->onFinished(
        this, [this](const QPair<std::shared_ptr<common::DataSet>, QMap<int, int>>& data) { takeLoadedData(data); });
    return task;
}

void UsersAndDepartmentsPage::takeLoadedData(const QPair<std::shared_ptr<common::DataSet>, QMap<int, int>>& data)
{
    entityManager->loadData(data.first);
    *cardCounts = data.second;
}

PageBase::TaskPtr UsersAndDepartmentsPage::persist()
{
    return nullptr;
}

PageBase::TaskPtr UsersAndDepartmentsPage::reloadData()
{
    return loadData();
}

db::SavedPage UsersAndDepartmentsPage::serializeImpl()
{
    return db::SavedPage(0);
}

void UsersAndDepartmentsPage::initModels() {}

void UsersAndDepartmentsPage::initUi(const db::SavedPage&)
{
    ui->setupUi(this);
}

void UsersAndDepartmentsPage::initToolBar() {}

QHBoxLayout* UsersAndDepartmentsPage::getToolbarLayout()
{
    return ui->toolBar;
}

bool UsersAndDepartmentsPage::saving()
{
    return PageBase::saving();
}

void UsersAndDepartmentsPage::updateToolBar()
{
    updateUserActionTexts();
    PageBase::updateToolBar();
    if (userToolBar)
        userToolBar->updateToolBar();
    if (departmentToolBar)
        departmentToolBar->updateToolBar();
}

QPushButton* UsersAndDepartmentsPage::getLoadFilterButton()
{
    return ui->manageFiltersButton;
}

QPushButton* UsersAndDepartmentsPage::getSaveFilterButton()
{
    return ui->saveFiltersButton;
}

QPushButton* UsersAndDepartmentsPage::getResetFiltersButton()
{
    return ui->resetFiltersButton;
}

QPushButton* UsersAndDepartmentsPage::getHideFiltersButton()
{
    return ui->hideFilterButton;
}

QFrame* UsersAndDepartmentsPage::getFilterManagementWrapper()
{
    return ui->filterWrapper;
}

QFrame* UsersAndDepartmentsPage::getFilterWrapper()
{
    return ui->filterFrame;
}

void UsersAndDepartmentsPage::resetFilters(const db::SavedFilterFilter&) {}

UsersAndDepartmentsPage* UsersAndDepartmentsPage::getContext()
{
    return this;
}

QList<int> UsersAndDepartmentsPage::getSelectedDepartmentIds() const
{
    return {};
}

void UsersAndDepartmentsPage::onSaveRequested()
{
    save();
}

// Department actions

void UsersAndDepartmentsPage::onDepartmentAddButtonClicked() {}

void UsersAndDepartmentsPage::onDeleteDepartmentButtonClicked() {}

void UsersAndDepartmentsPage::onEditDepartmentClicked() {}

void UsersAndDepartmentsPage::onDepartmentContextMenu(const QPoint&) {}

void UsersAndDepartmentsPage::onAssignResponsibleUsersClicked() {}

void UsersAndDepartmentsPage::onEditDepartmentHistoryDialogInitialized(common::IDepartmentHistoryDialog*) {}

// User actions

void UsersAndDepartmentsPage::onUserAddButtonClicked() {}

void UsersAndDepartmentsPage::openAddUserDialog() {}

void UsersAndDepartmentsPage::onAddUserDialogInitialized(common::IAddUserDialog*) {}

void UsersAndDepartmentsPage::onEditUserDialogInitialized(common::IAddUserDialog*) {}

void UsersAndDepartmentsPage::onUserDeleteButtonClicked() {}

void UsersAndDepartmentsPage::onUnassigneButtonClicked() {}

void UsersAndDepartmentsPage::onBatchCardButtonClicked() {}

void UsersAndDepartmentsPage::onBatchCardAssignDialogInitialized(common::IBatchCardAssignDialog*) {}

void UsersAndDepartmentsPage::onMarkAsObservedClicked() {}

void UsersAndDepartmentsPage::onActivateClicked() {}

void UsersAndDepartmentsPage::onMemberEditing() {}

void UsersAndDepartmentsPage::onUserProfileButtonClicked(const QModelIndex&) {}

void UsersAndDepartmentsPage::onCardHistoryClicked() {}

void UsersAndDepartmentsPage::onCardHistoryDialogInitialized(common::ICardHistoryDialog*) {}

void UsersAndDepartmentsPage::updateUserCountLabel() {}

QList<std::shared_ptr<db::User>> UsersAndDepartmentsPage::getSelectedUsers() const
{
    return {};
}

void UsersAndDepartmentsPage::updateUserActionTexts() {}

// Drag and drop

void UsersAndDepartmentsPage::onDepartmentsRowClicked(const QModelIndex&) {}

void UsersAndDepartmentsPage::onEntityUpdated(std::shared_ptr<db::Entity>) {}

void UsersAndDepartmentsPage::onEditingStarted() {}

void UsersAndDepartmentsPage::onEditingFinished() {}

void UsersAndDepartmentsPage::onDepartmentEditing(const QModelIndex&) {}

void UsersAndDepartmentsPage::updateUsersOnDepartmentsDataChanged(const QModelIndex&, const QModelIndex&,
                                                                  const QVector<int>&)
{
}

void UsersAndDepartmentsPage::updateUsersOnDepartmentsRowChanged(const QModelIndex&, int, int) {}

void UsersAndDepartmentsPage::updateSelectorOnDepartmentsRowRemoved(const QModelIndex&, int, int) {}

void UsersAndDepartmentsPage::updateSelectorOnDepartmentsRowInserted(const QModelIndex&, int, int) {}

void UsersAndDepartmentsPage::assertUserAlreadyInDepartment(QList<QPair<QString, QString>>) {}

// Import and export

namespace {

using Codes = common::ImportExportErrorCodes;
using Format = common::IExportFormatSelectorDialog;

// Every format of a user list but the decimal point.
const auto UserListFormats =
    Format::ExportContext(Format::NameFormatField | Format::DateFormatField | Format::CardFormatField
                          | Format::SeparatorField | Format::LanguageField);

QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    ModalMessageBox::Request request;
    request.icon = icon;
    request.parent = parent;
    request.title = title;
    request.text = text;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return ModalMessageBox::exec(request);
}

QString documentsFolder()
{
    return QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
}

// The whole file, or nothing after the operator was told that it cannot be read.
std::optional<QByteArray> readChosenFile(QWidget* parent, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ask(parent, QMessageBox::Warning, UsersAndDepartmentsPage::tr("Error"),
            UsersAndDepartmentsPage::tr("Unable to open the selected file. Try another location or file."),
            QMessageBox::Ok);
        return std::nullopt;
    }
    return file.readAll();
}

// The first critical finding of the check, in the order the operator is told.
QString criticalImportMessage(const common::ImportError& result)
{
    const QList<QPair<Codes, QString>> messages{
        {Codes::NoEndOfDocument, UsersAndDepartmentsPage::tr("Can't find the end of the document")},
        {Codes::DuplicatedItem, UsersAndDepartmentsPage::tr("There are duplicated numbers in the Id column")},
        {Codes::DuplicatedEmailAddress,
         UsersAndDepartmentsPage::tr(
             "Tried to import a user with an e-mail address that is already used by another user.")},
        {Codes::DuplicatedExternalId,
         UsersAndDepartmentsPage::tr("There are duplicated external ids in the external id column")},
        {Codes::DuplicatedColumn, UsersAndDepartmentsPage::tr("The first name or the last name column is duplicated!")},
        {Codes::MoreThenOneCreatorColumns, UsersAndDepartmentsPage::tr("There are more than one Id columns!")},
        {Codes::MandatoryColumnMissing,
         UsersAndDepartmentsPage::tr("The First name and Last name columns are mandatory")},
    };
    for (const auto& message : messages) {
        if (result.findError(message.first))
            return message.second;
    }
    if (result.findError(Codes::InvalidData))
        return UsersAndDepartmentsPage::tr("Invalid data in some cells: ")
            + ImportExportHelper::cellList(result, Codes::InvalidData);
    const Codes first = result.errors_.isEmpty() ? Codes::NoError : result.errors_.first().code_;
    const QByteArray description = ImportExportHelper::ImportExportErrorCodeDescription.value(first).toUtf8();
    return UsersAndDepartmentsPage::tr("Error: %1")
        .arg(description.isEmpty() ? QString()
                                   : QCoreApplication::translate("ImportExportErrorCodes", description.constData()));
}

} // namespace

struct UsersAndDepartmentsPage::ImportCheck
{
    common::ExportFormats formats;
    QByteArray content;
    QString fileName;
    common::ImportError result;
};

void UsersAndDepartmentsPage::onExportUsersClicked()
{
    UIFactory::openDialogAfterSaveOrDiscard<common::IExportFormatSelectorDialog>(
        this, qorb::any(std::make_tuple(false, UserListFormats)),
        [this](common::IExportFormatSelectorDialog* dialog) { onExportFormatSelectorDialogInitialized(dialog); });
}

void UsersAndDepartmentsPage::onExportFormatSelectorDialogInitialized(common::IExportFormatSelectorDialog* dialog)
{
    QDialog* window = dialog->dialog();
    window->setWindowTitle(tr("Export users"));
    dialog->setMessage(tr("All users matching the current filter will be exported to an Excel document. Select data "
                          "formatting for the fields."));
    window->setModal(true);
    if (window->exec() != QDialog::Accepted)
        return;
    const common::ExportFormats formats = dialog->getFormat();

    QList<int> userIds;
    for (int row = 0; membersModel && row < membersModel->rowCount(); ++row) {
        if (const auto user = membersModel->getEntity(membersModel->index(row, 0)))
            userIds << user->getId();
    }
    const common::XlsxExportTheme theme{QStringLiteral("Porvane"), QStringLiteral("#5473B5"),
                                        QCoreApplication::organizationName()};
    const auto task = usersService->exportUsers(userIds, formats, theme, authContext->getCallerContext());
    const QString path = fileDialogHandler->getSaveFileName(this, QStringLiteral("xlsx"), QString());
    ImportExportHelper::exportToXlsxInBackground(this, taskRegistry, task, path);
}

void UsersAndDepartmentsPage::onImportUsersClicked()
{
    UIFactory::openDialogAfterSaveOrDiscard<common::IExportFormatSelectorDialog>(
        this, qorb::any(std::make_tuple(true, UserListFormats)),
        [this](common::IExportFormatSelectorDialog* dialog) { onImportFormatSelectorDialogInitialized(dialog); });
}

void UsersAndDepartmentsPage::onImportFormatSelectorDialogInitialized(common::IExportFormatSelectorDialog* dialog)
{
    QDialog* window = dialog->dialog();
    window->setWindowTitle(tr("Import users"));
    window->setModal(true);
    if (window->exec() != QDialog::Accepted)
        return;
    ImportCheck check;
    check.formats = dialog->getFormat();

    const QString path = fileDialogHandler->getOpenFileName(this, tr("Open Excel Document"), documentsFolder(),
                                                            QStringLiteral("*.xlsx"), nullptr, {});
    if (path.isEmpty())
        return;
    const std::optional<QByteArray> content = readChosenFile(this, path);
    if (!content) {
        emit importFailed();
        return;
    }
    check.content = *content;
    check.fileName = QFileInfo(path).fileName();

    const auto task = usersService->canImportUsers(check.content, check.formats, authContext->getCallerContext());
    task->onFinished(this, [this, check](common::ImportError result) mutable {
        check.result = std::move(result);
        onImportCheckFinished(check);
    });
    task->addMaintainedObject(makeOverlaySpinnerOnMainWindow(true, tr("Please wait..."), false), true);
    task->runManaged(taskManager());
}

void UsersAndDepartmentsPage::onImportCheckFinished(const ImportCheck& check)
{
    const common::ImportError& result = check.result;
    ImportCheck settled = check;
    settled.formats.language = ImportExportHelper::handleLanguageError(check.formats.language, result.language_, this);
    if (settled.formats.language == common::ImportError::notDetected) {
        emit importFailed();
        return;
    }
    const int unknownIds = result.findErrors(Codes::CreatorFoundNonexistantEntity).size();
    if (result.hasCriticalError()) {
        ask(this, QMessageBox::Warning, tr("Import error"), criticalImportMessage(result), QMessageBox::Ok);
        emit importFailed();
        return;
    }

    const QList<common::ImportErrorErrors> unknownColumns = result.getErrorsByCode(Codes::UnknownColumn);
    if (!unknownColumns.isEmpty()) {
        QString columns;
        for (const auto& column : unknownColumns)
            columns += column.InvalidValue_ + QLatin1Char('\t')
                + ImportExportHelper::rc2AnNotation(column.row_, column.column_) + QLatin1Char('\n');
        ask(this, QMessageBox::Information, tr("Import warning"),
            tr("The following column names were not recognized:\n%1").arg(columns), QMessageBox::Ok);
    }
    if (unknownIds > 0) {
        const QString text =
            tr("There are some (%1) users in the import file with and ID that does not exists in the database. Some of "
               "the faulty cells:\n\n")
                .arg(unknownIds)
            + ImportExportHelper::cellList(result, Codes::CreatorFoundNonexistantEntity) + QStringLiteral("\n\n")
            + tr("Are you sure you wanted to create these users instead of updating them?");
        if (ask(this, QMessageBox::Warning, tr("Import warning"), text, QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
    }
    if (ask(this, QMessageBox::Information, tr("Import"),
            tr("%1 Users will be updated and %2 users will be created.")
                .arg(result.updateCount_)
                .arg(result.createCount_ + unknownIds),
            QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    runImport(settled);
}

void UsersAndDepartmentsPage::runImport(const ImportCheck& check)
{
    const auto task = usersService->importUsers(check.content, check.formats, authContext->getCallerContext());
    // The import outlives the page in the task list; a closed page is not reloaded.
    task->onEnded(this, [this](TaskPtr, bool) { revert(); });
    taskRegistry->addTask(task, tr("Import: %1").arg(check.fileName), tr("Users successfully imported."),
                          tr("Error occurred during importing."), tr("Users are being imported."), {}, true, true,
                          std::nullopt);
}

// Photo import

void UsersAndDepartmentsPage::onImportPhotosClicked()
{
    const QString path = fileDialogHandler->getOpenFileName(this, QStringLiteral("Import photos from zip file"),
                                                            documentsFolder(), QStringLiteral("*.zip"), nullptr, {});
    if (path.isEmpty())
        return;
    if (ask(this, QMessageBox::Question, tr("Import users"),
            tr("In the selected ZIP file all JPG and PNG images with filename matching exactly one user's display name "
               "will be imported. If more filenames are matching the same username, only the first image will be "
               "imported."),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        != QMessageBox::Ok)
        return;
    qDebug().noquote() << "\nImport photos from: " << path << "\n";
    const std::optional<QByteArray> archive = readChosenFile(this, path);
    if (!archive)
        return;

    const auto task = usersService->importPhotos(*archive, authContext->getCallerContext());
    // Both run only while the page lives: the import itself goes on in the task list.
    task->onFinished(this, [this](QMap<QString, QList<QString>> unused) { onPhotoImportFinished(unused); });
    task->onFailed(this, [this](TaskPtr failed) { onPhotoImportFailed(failed); });
    taskRegistry->addTask(task, tr("Import: %1").arg(QFileInfo(path).fileName()), tr("Photos successfully imported."),
                          tr("Error occurred during importing."), tr("Photos are being imported."), {}, true, true,
                          std::nullopt);
}

void UsersAndDepartmentsPage::onPhotoImportFinished(const QMap<QString, QList<QString>>& unused)
{
    if (unused.isEmpty()) {
        ask(this, QMessageBox::Information, tr("Import completed"), tr("Photos successfully imported."),
            QMessageBox::Ok);
    } else {
        const QList<QPair<QString, QString>> sections{
            {QStringLiteral("NoUser"), tr("\nUser not found for the image: ")},
            {QStringLiteral("MultipleUsers"), tr("\nMultiple users matches the images: ")},
            {QStringLiteral("MultipleImages"), tr("\nDuplicated images: ")},
            {QStringLiteral("ImageFileError"), tr("\nCorrupted image files: ")},
        };
        QString text = tr("There were some images which can't be matched to users.");
        for (const auto& section : sections) {
            if (unused.contains(section.first))
                text += section.second + QStringList(unused.value(section.first)).join(QStringLiteral(", "))
                    + QLatin1Char('.');
        }
        ask(this, QMessageBox::Warning, tr("Unmatched images"), text, QMessageBox::Ok);
    }
    revert();
}

void UsersAndDepartmentsPage::onPhotoImportFailed(TaskPtr task)
{
    const auto failure = common::APIException::extractFromExceptionPtrWithDetails(task->getStoredException());
    QString title = tr("Unexpected error");
    QString text = tr("There were some errors during importing the images.");
    if (failure && failure->first == common::APIException::ResourceNotAvailable.first) {
        if (failure->second.second == QLatin1String("Can't open temp dir!")) {
            title = tr("Resource not available");
            text = tr("Can't create temporary directory on the server!");
        } else if (failure->second.second == QLatin1String("Can't extract zip file!")) {
            title = tr("Resource not available");
            text = tr("Can't extract the zip file!");
        }
    }
    ask(this, QMessageBox::Critical, title, text, QMessageBox::Ok);
}

// Permanent deletion and bans

void UsersAndDepartmentsPage::onPermanentDeletionClicked() {}

void UsersAndDepartmentsPage::updatePermanentDeletionButton() {}

void UsersAndDepartmentsPage::openBannedUsersDialog() {}

} // namespace sarvik::client

template class sarvik::client::FilterBoxBase<sarvik::client::UsersAndDepartmentsPage>;
