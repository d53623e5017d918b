#pragma once

#include "pages/FilterBoxBase.h"
#include "pages/PageBase.h"

#include "sarvik/common/ui/ITypedPageBase.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPair>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QVector>

#include <memory>
#include <optional>

class QDialog;
class QToolButton;

namespace sarvik::common {
class DataSet;
class IAddUserDialog;
class IBatchCardAssignDialog;
class ICardHistoryDialog;
class IDepartmentHistoryDialog;
class IEntitySignalService;
class IExportFormatSelectorDialog;
class IUsersAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class Entity;
class User;
} // namespace sarvik::db

namespace sarvik::client {

class AdditionalToolButton;
class DepartmentsPane;
class EditorComponent;
class PlaceholderTutorial;
class SmartToolBar;
class UserFlagActions;
class UsersImportExport;
class UsersPageDragHint;
class UsersPageMembers;
class UsersPageSelectors;
class UsersPageUserLocks;

namespace core {
class EntityModel;
class IFileDialogHandler;
} // namespace core

namespace Ui {
class UsersAndDepartmentsPage;
}

// The users of the installation beside the departments tree. The members
// table follows the three selectors of the filter box; the tree and the
// members change only while the editor is open (a write lock on the whole
// user set) and go back in one save. A save, a revert or a change made
// elsewhere reloads the page and keeps its filters, expanded departments,
// selection and scroll positions.
class UsersAndDepartmentsPage : public PageBase,
                                public FilterBoxBase<UsersAndDepartmentsPage>,
                                public common::ITypedPageBase<common::IUsersAndDepartmentsPage>
{
    Q_OBJECT

public:
    UsersAndDepartmentsPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                            std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                            std::shared_ptr<common::IUsersAPIService> usersService,
                            std::shared_ptr<common::IEntitySignalService> entitySignals,
                            std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                            const QMap<QString, QVariant>& args);
    ~UsersAndDepartmentsPage() override;

    // IPageBase
    TaskPtr loadData() override;
    TaskPtr persist() override;
    TaskPtr reloadData() override;
    void updateToolBar() override;

    db::SavedPage serializeImpl() override;

    // FilterBoxBase
    QPushButton* getLoadFilterButton() override;
    QPushButton* getSaveFilterButton() override;
    QPushButton* getResetFiltersButton() override;
    QPushButton* getHideFiltersButton() override;
    QFrame* getFilterManagementWrapper() override;
    QFrame* getFilterWrapper() override;
    void resetFilters(const db::SavedFilterFilter& filter) override;
    UsersAndDepartmentsPage* getContext() override;

    // The departments among the tree's selected rows, each once.
    QList<int> getSelectedDepartmentIds() const;

Q_SIGNALS:
    void importFailed();

public Q_SLOTS:
    void onSaveRequested();

protected:
    void initModels() override;
    void initUi(const db::SavedPage& savedPage) override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;
    bool saving() override;

private:
    using FilterBoxBase<UsersAndDepartmentsPage>::resetFilters;

    bool hasFullAccess() const;
    bool isEditorOpen() const;
    void initMembersModel();
    void initMembersView(const db::SavedPage& savedPage);
    void reloadModels();
    // Takes a loaded pair into both entity managers and the card counts.
    void takeLoadedData(const QPair<std::shared_ptr<common::DataSet>, QMap<int, int>>& data);
    std::optional<QString> exactlyOneUserSelected() const;
    std::optional<QString> usersSelectedWhileClosed() const;
    // Runs one of the page's dialogs modally; false when it was not accepted or the page went meanwhile.
    bool runAccepted(QDialog* window, const QString& title);

    Ui::UsersAndDepartmentsPage* ui;
    // Made by initUi, above the page's content.
    EditorComponent* editorComponent = nullptr;
    const std::shared_ptr<common::IUsersAPIService> usersService;
    const std::shared_ptr<common::IEntitySignalService> entitySignals;
    const std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;

    UsersPageMembers* members = nullptr;
    UserFlagActions* flags = nullptr;
    core::EntityModel* membersModel = nullptr;
    UsersPageSelectors* selectors = nullptr;
    DepartmentsPane* departmentsPane = nullptr;
    UsersImportExport* transfers = nullptr;
    PlaceholderTutorial* placeholder = nullptr;
    AdditionalToolButton* additionalOperationsButton = nullptr;
    QToolButton* permanentDeletionButton = nullptr;
    SmartToolBar* userToolBar = nullptr;
    bool reloadingModels = false;
    int dialogsRunning = 0;
    // Shared with the card count column; every load refills it in place.
    const std::shared_ptr<QMap<int, int>> cardCounts;
    std::unique_ptr<UsersPageUserLocks> userLocks;
    // Made by initUi.
    std::unique_ptr<UsersPageDragHint> dragHint;

    // Department actions
public Q_SLOTS:
    void onDepartmentAddButtonClicked();
    void onDeleteDepartmentButtonClicked();
    void onEditDepartmentClicked();
    void onDepartmentContextMenu(const QPoint& pos);
    void onAssignResponsibleUsersClicked();
    void onEditDepartmentHistoryDialogInitialized(common::IDepartmentHistoryDialog* dialog);

private:
    // The history of the members' departments, from the tree's context menu.
    void openDepartmentHistory();

private:
    // User actions
public Q_SLOTS:
    void onUserAddButtonClicked();
    void openAddUserDialog();
    void onAddUserDialogInitialized(common::IAddUserDialog* dialog);
    void onEditUserDialogInitialized(common::IAddUserDialog* dialog);
    void onUserDeleteButtonClicked();
    void onUnassigneButtonClicked();
    void onBatchCardButtonClicked();
    void onBatchCardAssignDialogInitialized(common::IBatchCardAssignDialog* dialog);
    void onMarkAsObservedClicked();
    void onActivateClicked();
    void onMemberEditing();
    void onUserProfileButtonClicked(const QModelIndex& index);
    void onCardHistoryClicked();
    void onCardHistoryDialogInitialized(common::ICardHistoryDialog* dialog);
    void updateUserCountLabel();

private:
    QList<std::shared_ptr<db::User>> getSelectedUsers() const;
    // The texts of the actions that toggle with the selected users' state;
    // updateToolBar calls it before the rules run.
    void updateUserActionTexts();

    // Drag and drop
public Q_SLOTS:
    void onDepartmentsRowClicked(const QModelIndex& sourceIndex);
    void onEntityUpdated(std::shared_ptr<db::Entity> entity);
    void onEditingStarted();
    void onEditingFinished();
    void onDepartmentEditing(const QModelIndex& index);
    void updateUsersOnDepartmentsDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                             const QVector<int>& roles);
    void updateUsersOnDepartmentsRowChanged(const QModelIndex& parent, int first, int last);
    void updateSelectorOnDepartmentsRowRemoved(const QModelIndex& parent, int first, int last);
    void updateSelectorOnDepartmentsRowInserted(const QModelIndex& parent, int first, int last);
    void assertUserAlreadyInDepartment(QList<QPair<QString, QString>> usersAlreadyInDepartment);

private:
    // Import and export
public Q_SLOTS:
    void onExportUsersClicked();
    void onExportFormatSelectorDialogInitialized(common::IExportFormatSelectorDialog* dialog);
    void onImportUsersClicked();
    void onImportFormatSelectorDialogInitialized(common::IExportFormatSelectorDialog* dialog);

    // Photo import
public Q_SLOTS:
    void onImportPhotosClicked();

    // Permanent deletion and bans
public Q_SLOTS:
    void onPermanentDeletionClicked();
    void updatePermanentDeletionButton();

private:
    // The "Banned users" button of the page's tool bar.
    void openBannedUsersDialog();
};

} // namespace sarvik::client
