#include "users/UsersAndDepartmentsPage.h"

#include "ui_UsersAndDepartmentsPage.h"

#include "entitymanager/EntityManager.h"
#include "helpers/uihelper.h"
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
#include "ui/UIFactory.h"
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
#include "sarvik/common/ui/IBruteforceBannedUsersDialog.h"
#include "sarvik/common/ui/IPermanentUserDeletionDialog.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sarvik/db/User.h"

#include <QDialog>
#include <QPointer>
#include <QToolButton>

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

void UsersAndDepartmentsPage::onExportUsersClicked() {}

void UsersAndDepartmentsPage::onExportFormatSelectorDialogInitialized(common::IExportFormatSelectorDialog*) {}

void UsersAndDepartmentsPage::onImportUsersClicked() {}

void UsersAndDepartmentsPage::onImportFormatSelectorDialogInitialized(common::IExportFormatSelectorDialog*) {}

// Photo import

void UsersAndDepartmentsPage::onImportPhotosClicked() {}

void UsersAndDepartmentsPage::onPhotoImportFinished(const QMap<QString, QList<QString>>&) {}

void UsersAndDepartmentsPage::onPhotoImportFailed(TaskPtr) {}

// Permanent deletion and bans

void UsersAndDepartmentsPage::onPermanentDeletionClicked()
{
    const QMap<QString, QVariant> args{{QStringLiteral("guestMode"), false}};
    const QString title = tr("Permanently delete users");
    UIFactory::openDialogAfterSaveOrDiscard<common::IPermanentUserDeletionDialog>(
        this, qorb::any(std::make_tuple(args)), [this, title](common::IPermanentUserDeletionDialog* dialog) {
            QDialog* window = dialog->dialog();
            window->setWindowTitle(title);
            if (window->exec() == QDialog::Accepted)
                revert();
        });
}

// Highlights the button while users marked as deleted wait for their
// permanent deletion.
void UsersAndDepartmentsPage::updatePermanentDeletionButton()
{
    if (!permanentDeletionButton)
        return;
    const QPointer<QToolButton> button(permanentDeletionButton);
    const auto task = usersService->usersForPermanentDeletionExist(false);
    task->onFinished(this, [button](bool exist) {
        if (button)
            uihelper::setStyleProperty(button, "context", exist ? QStringLiteral("highlighted") : QString(), true);
    });
    task->runManaged(this);
}

void UsersAndDepartmentsPage::openBannedUsersDialog()
{
    const QString title = tr("Password protection banned users");
    UIFactory::openDialogAfterSaveOrDiscard<common::IBruteforceBannedUsersDialog>(
        this, qorb::any(std::tuple<>()), [title](common::IBruteforceBannedUsersDialog* dialog) {
            QDialog* window = dialog->dialog();
            window->setWindowTitle(title);
            window->exec();
        });
}

} // namespace sarvik::client

template class sarvik::client::FilterBoxBase<sarvik::client::UsersAndDepartmentsPage>;
