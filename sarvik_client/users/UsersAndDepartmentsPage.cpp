/*
 * Shows a table of users beside the tree of departments, with filters, toolbars and an editor mode
 * in which users and departments can be changed. One service call fills the entity store and the
 * card counts; the table, the tree and the selectors are filled from the store by reloadModels(),
 * so the load comes before initModels(), and initModels() before initUi(). Edits change the
 * entities in the store until persist() gathers and sends them, after which the page reads
 * everything anew. Change notices lead to the same reload, which waits while the editor is open or
 * runAccepted() has a dialog running. Most of the work on users, departments, locks and files is
 * done by helper objects, which this page creates and connects.
 */
#include "users/UsersAndDepartmentsPage.h"

#include "ClientLogging.h"

#include "ui_UsersAndDepartmentsPage.h"

#include "users/private/DepartmentsPane.h"
#include "users/DepartmentsTreeModel.h"
#include "users/DepartmentsTreeView.h"
#include "users/private/UserFlagActions.h"
#include "users/UsersPageChanges.h"
#include "users/private/UsersPageMembers.h"
#include "users/private/UsersImportExport.h"
#include "users/private/UsersPageSelectors.h"
#include "users/private/UsersPageDragHint.h"
#include "users/private/UsersPageState.h"
#include "users/private/UsersPageUserLocks.h"
#include "widgets/RowSelection.h"

#include "ui/PageContainerWidget.h"
#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "pages/FilterBoxBaseImpl.h"
#include "session/FileDialogHandler.h"
#include "session/IAuthContext.h"
#include "session/IFileDialogHandler.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"
#include "session/SessionServiceBundle.h"
#include "ui/ReloadOnChange.h"
#include "ui/UIFactory.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/EditorComponent.h"
#include "widgets/InfoBar.h"
#include "widgets/PlaceholderTutorial.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IAddUserDialog.h"
#include "sarvik/common/ui/IAssignResponsibleUsersDialog.h"
#include "sarvik/common/ui/IBatchCardAssignDialog.h"
#include "sarvik/common/ui/IBruteforceBannedUsersDialog.h"
#include "sarvik/common/ui/ICardHistoryDialog.h"
#include "sarvik/common/ui/IDepartmentDialog.h"
#include "sarvik/common/ui/IDepartmentHistoryDialog.h"
#include "sarvik/common/ui/IExportFormatSelectorDialog.h"
#include "sarvik/common/ui/IPermanentUserDeletionDialog.h"
#include "sarvik/common/ui/IUserDatasheet.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/User.h"

#include <QDebug>
#include <QDialog>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include <functional>

namespace sarvik::client {

using common::EntityQueryMethod;

constexpr int NameColumn = UsersPageMembers::NameColumn;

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
    // The members are meant here, hence this->: the parameters of the same names were moved from
    // in the initializer list and are null by now.
    Q_ASSERT(this->usersService && this->entitySignals);
    // Qt has to know these types by name before it can copy them as arguments of a queued signal
    // or of a call made by name.
    qRegisterMetaType<QPair<QString, QString>>();
    qRegisterMetaType<QList<QPair<QString, QString>>>();
    // Without read access the page is only marked; the construction goes on, so the lifecycle
    // below is set up in either case.
    if (!authContext->requirePrivilege(common::Privilege::of<common::IUsersAndDepartmentsPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
    // Unsaved is what the save would take: opening the editor changes nothing.
    lifecycle.trackChangesBy([this] { return UsersPageChanges::any(*entityManager); });
    // What the page shows, changed here or on another workstation, is read anew once the operator neither edits nor
    // runs one of the page's dialogs (those that change something read anew afterwards); users marked deleted may be
    // the first or the last waiting for their permanent deletion.
    lifecycle
        .reloadOnChange(*this->entitySignals,
                        [this] {
                            // The state of this button comes from a query of its own. reloadData()
                            // does not touch it, so revert() alone would leave the old highlight.
                            updatePermanentDeletionButton();
                            revert();
                        })
        .setDelay(0)
        .setEditing([this] { return isEditorOpen() || dialogsRunning > 0; })
        .follow({db::EntityType::User, db::EntityType::Department, db::EntityType::AccessGroup})
        .followRelation({db::RelationType::DepartmentUserRelation, db::RelationType::DepartmentParentRelation,
                         db::RelationType::AccessGroupUserRelation, db::RelationType::CardUserRelation});
}

UsersAndDepartmentsPage::~UsersAndDepartmentsPage()
{
    // The form struct is no QObject, so no parent frees it. The widgets it points to are children
    // of the page and go with the page.
    delete ui;
}

// The write level, above the read level the constructor asks for. It decides whether the editor is
// shown, which toolbar is built, whether the departments pane may edit and whether a double click
// on a department does anything.
bool UsersAndDepartmentsPage::hasFullAccess() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IUsersAndDepartmentsPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

bool UsersAndDepartmentsPage::isEditorOpen() const
{
    // The pane made in initModels() gets a callback to this method before initUi() has created the
    // editor, so a null pointer counts as closed.
    return editorComponent && editorComponent->isEditorOpen();
}

// Fills only the store and the card counts. The models take their content from the store at the
// end of initModels(), so this task has to be finished by then or they start without rows.
PageBase::TaskPtr UsersAndDepartmentsPage::loadData()
{
    const auto task = usersService->getDataForUsersAndDepartmentsPage(authContext->getCallerContext(), {});
    task->onFinished(
        this, [this](const QPair<std::shared_ptr<common::DataSet>, QMap<int, int>>& data) { takeLoadedData(data); });
    return lifecycle.reloads()->listenThenRead(task);
}

// The base has the next load replace what the store holds, so the views keep
// the old entities until the new ones are in; the snapshot follows it.
void UsersAndDepartmentsPage::takeLoadedData(const QPair<std::shared_ptr<common::DataSet>, QMap<int, int>>& data)
{
    // The counts below are assigned into the existing map, not put into a new one:
    // initMembersModel() has handed out the pointer to that map, and a new map would leave its
    // holders with the old counts.
    entityManager->loadData(data.first);
    *cardCounts = data.second;
}

// Reads the same data as loadData(), but for a page that is already on show: the filter, the open
// branches, the selection and the scroll positions are put back once the models are refilled.
PageBase::TaskPtr UsersAndDepartmentsPage::reloadData()
{
    const auto task = usersService->getDataForUsersAndDepartmentsPage(authContext->getCallerContext(), {});
    task->onFinished(this, [this](const QPair<std::shared_ptr<common::DataSet>, QMap<int, int>>& data) {
        // Before initModels() there is no view state to keep and no model to refill. Filling the
        // store is enough then, since initModels() reads it.
        if (!membersModel) {
            takeLoadedData(data);
            return;
        }
        // What the operator sees is taken when the data are in, not when the read began: meanwhile the operator may
        // have selected other users or scrolled.
        const db::SavedPage kept = serializeImpl();
        // Selection and scroll positions have to be taken before reloadModels(), which clears the
        // rows they refer to.
        const core::RowSelection selectedUsers(ui->members);
        const core::RowSelection selectedDepartments(departmentsPane->tree());
        const int membersScrolled = ui->members->verticalScrollBar()->value();
        const int treeScrolled = departmentsPane->tree()->verticalScrollBar()->value();
        takeLoadedData(data);
        reloadModels();
        if (placeholder)
            placeholder->notifyDataChanged();
        // The order matters from here on. The filter decides which rows there are and the
        // expansion which branches are open, so the selection follows both. Scrolling comes last
        // because a scroll bar cuts a value to its current range: 400 set while the range still
        // ends at 100 becomes 100.
        resetFilters(getPageFilter(kept));
        departmentsPane->expand(UsersPageState::expandedDepartments(kept));
        selectedDepartments.restore(departmentsPane->tree());
        selectedUsers.restore(ui->members);
        UsersPageState::scrollTo(ui->members, membersScrolled);
        UsersPageState::scrollTo(departmentsPane->tree(), treeScrolled);
        // Called outright instead of relying on the model signals: the label counts the users in
        // the store, and that number can change without a row signal reaching the label.
        updateUserCountLabel();
        updateToolBar();
    });
    return task;
}

// Sends what UsersPageChanges::gather() finds in the store. The constructor uses any() of the same
// class to tell whether something is unsaved, so the two have to agree: an edit that gather()
// takes but any() misses would not mark the page as changed.
PageBase::TaskPtr UsersAndDepartmentsPage::persist()
{
    const auto changes = UsersPageChanges::gather(*entityManager);
    const auto task =
        usersService->saveDataForUsersAndDepartmentsPage(changes, authContext->getCallerContext(), false, nullptr);
    // What the backend made of the changes (ids, names) shows at once.
    task->onFinished(this, [this](TaskPtr) { revert(); });
    return task;
}

// Describes the current view for saved filters, for shortcuts and for reloadData(). Before the
// page is initialized there are no views to read from, and the caller gets a SavedPage(0) without
// any view state.
db::SavedPage UsersAndDepartmentsPage::serializeImpl()
{
    if (!isInitialized() || !membersModel)
        return db::SavedPage(0);
    return UsersPageState::save(*selectors, *departmentsPane, ui->members);
}

void UsersAndDepartmentsPage::resetFilters(const db::SavedFilterFilter& filter)
{
    // The selectors and the pane are created in initModels() together with the members model, so
    // this one test stands for all three. Without them the call does nothing.
    if (membersModel)
        UsersPageState::restoreFilter(filter, *entityManager, *selectors, *departmentsPane);
}

// The order is fixed by what each part takes: the selectors need the members model, the
// connections need the departments model and the user locks need the members helper. The models
// are filled last, when everything that reads them exists.
void UsersAndDepartmentsPage::initModels()
{
    initMembersModel();
    departmentsPane = new DepartmentsPane(
        entityManager, hasFullAccess(), [this] { return isEditorOpen(); }, this);
    DepartmentsTreeModel* departmentsModel = departmentsPane->model();
    selectors = new UsersPageSelectors(entityManager, membersModel, NameColumn, UsersPageMembers::DepartmentColumn,
                                       UsersPageMembers::GroupColumn, this);
    // This only allows the drag in the model. The table itself gives nothing away until
    // onEditingStarted() switches it to DragOnly.
    membersModel->setEntityTypeDraggable(db::EntityType::User, true);

    connect(departmentsModel, &QAbstractItemModel::dataChanged, this,
            &UsersAndDepartmentsPage::updateUsersOnDepartmentsDataChanged);
    // The signal before the removal is used, not the one after it: the handlers look up
    // departments by row, which works only while the rows are still in the model.
    connect(departmentsModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &UsersAndDepartmentsPage::updateSelectorOnDepartmentsRowRemoved);
    connect(departmentsModel, &QAbstractItemModel::rowsInserted, this,
            &UsersAndDepartmentsPage::updateSelectorOnDepartmentsRowInserted);
    // Inserting and removing rows has two handlers each. Qt calls them in the order of connection,
    // so the selectors have learned of the departments themselves before the memberships and the
    // users' rows are refreshed.
    connect(departmentsModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &UsersAndDepartmentsPage::updateUsersOnDepartmentsRowChanged);
    connect(departmentsModel, &QAbstractItemModel::rowsInserted, this,
            &UsersAndDepartmentsPage::updateUsersOnDepartmentsRowChanged);

    // Made here because it needs the members helper. It gets the lock manager to follow only in
    // initUi(), once there is an editor.
    userLocks = std::make_unique<UsersPageUserLocks>(*this, *members);
    reloadModels();
}

void UsersAndDepartmentsPage::initMembersModel()
{
    // The helper gets the shared pointer to the card counts, not a finished set of numbers: at
    // every load takeLoadedData() writes the new counts into that same map.
    members = new UsersPageMembers(entityManager, cardCounts, this);
    membersModel = members->model();
    // The hooks let the flag actions run tasks, report refused locks and refresh the buttons
    // through the page without knowing its class. They capture the page, so the actions must not
    // outlive it.
    UserFlagActions::Hooks hooks;
    hooks.run = [this](const TaskPtr& task) { runManaged(*this, task, this, qorb::common::CancelOnExit); };
    hooks.lockRefused = [this](const TaskPtr& task) { onFailedLockHandler()(task); };
    // The wording of the flag actions depends on the selected users, so a changed flag has to
    // bring the toolbar up to date.
    hooks.changed = [this] { updateToolBar(); };
    flags = new UserFlagActions(*this, usersService, authContext, membersModel, std::move(hooks));
}

// Empties the selectors, the table and the tree and fills them from the store. It reads nothing
// from the server, so the new data must be in the store before the call.
void UsersAndDepartmentsPage::reloadModels()
{
    // While this is set, the handlers of the departments model return at once. Filling the tree
    // fires their signals as well, and they would then refresh selectors and users piecemeal from
    // a half filled tree, although everything is filled here anyway.
    reloadingModels = true;
    const auto users = entityManager->getAll<db::User>(EntityQueryMethod::Current);
    const auto departments = entityManager->getAll<db::Department>(EntityQueryMethod::Current);
    selectors->fill(users, departments, entityManager->getAll<db::AccessGroup>(EntityQueryMethod::Current));
    membersModel->clearItems();
    membersModel->addEntities(users);
    departmentsPane->fill(departments);
    reloadingModels = false;
}

// Puts the parts made in initModels() on show, and so uses them without a null check. The saved
// page is applied at the end, when the views and selectors it changes are complete.
void UsersAndDepartmentsPage::initUi(const db::SavedPage& savedPage)
{
    ui->setupUi(this);
    editorComponent = new EditorComponent(this, true, false);
    editorComponent->setObjectName(QStringLiteral("editorComponent"));
    // Never squeezed below its buttons by the tutorial above it.
    editorComponent->setMinimumSize(10, editorComponent->sizeHint().height());
    ui->verticalLayout_2->insertWidget(1, editorComponent);
    // This call has to stay before the disconnect below, which cuts every connection from the save
    // request to the page. For the same reason the connection to onSaveRequested() is made after
    // it, or it would be cut too.
    registerEditorComponent(editorComponent);
    // Save checks the department names first.
    disconnect(editorComponent, &EditorComponent::saveRequested, this, nullptr);
    // The editor asks for a write lock on the users as a set, not for a lock on a single user.
    editorComponent->addLock({common::LockableResource::EntitySetKind, db::EntityType::User, -1},
                             common::ResourceLockType::Write);
    // The editor is hidden, not left out: later steps here and in initToolBar() take its lock
    // manager and connect its signals without asking whether it exists.
    if (!hasFullAccess())
        editorComponent->hide();

    // The placeholder decides by the row count of the members model. It is told through
    // notifyDataChanged() when that may have changed: after a reload, a new user or a removal.
    placeholder = new PlaceholderTutorial(
        this, tr("Create users first"), QStringLiteral(":images/menu_icons/03_users/301.png"), ui->members,
        [this] { return membersModel->rowCount() == 0; }, true);
    ui->tableToolbarLayout->insertWidget(0, placeholder);

    // The getters that give the filter box its buttons and frames return widgets of the form, so
    // setupUi() must have run before this.
    initFilterBox();
    uihelper::setStyleProperty(ui->filterWrapper, "border", QStringLiteral("filterWrapper"), true);
    userLocks->follow(editorComponent->getLockManager(), authContext->getLoggedInAdminToken());
    InfoBar::createFor<common::IUsersAndDepartmentsPage>(adminPreferenceCache, mainWindow, layout(), this,
                                                         QStringLiteral("default"), 1, 0);
    // Only prepared here. The hint opens when editing starts and closes when it ends, as users can
    // be dragged only in between.
    dragHint = std::make_unique<UsersPageDragHint>(ui->imageWrapper, ui->verticalLayout_3);

    uihelper::setStyleProperty({ui->usersHeader}, "dialog-header", QStringLiteral("h1"));
    uihelper::setStyleProperty({ui->userSelectorFrame, ui->accessGroupSelectorFrame, ui->departmentSelectorFrame},
                               "usersanddepartmentspage", QStringLiteral("selector-box"));
    uihelper::setStyleProperty(ui->filterWrapper, "usersanddepartmentspage", QStringLiteral("filter-holder"), true);
    uihelper::setStyleProperty(ui->userCountLabel, "dialog-information", QStringLiteral("type1"), true);
    updateUserCountLabel();

    // The pane has existed since initModels() with the page as its parent; only now does it get
    // its place in the layout.
    ui->mainLayout->addWidget(departmentsPane);
    connect(departmentsPane, &DepartmentsPane::selectionChanged, this, [this] { updateToolBar(); });
    connect(departmentsPane, &DepartmentsPane::editRequested, this, &UsersAndDepartmentsPage::onEditDepartmentClicked);
    connect(departmentsPane, &DepartmentsPane::responsibleUsersRequested, this,
            &UsersAndDepartmentsPage::onAssignResponsibleUsersClicked);
    connect(departmentsPane, &DepartmentsPane::historyRequested, this, [this] { openDepartmentHistory(); });
    initMembersView(savedPage);
    selectors->initSelectors(ui->userSelectorFrame, ui->accessGroupSelectorFrame, ui->departmentSelectorFrame);

    connect(editorComponent, &EditorComponent::editingStarted, this, &UsersAndDepartmentsPage::onEditingStarted);
    connect(editorComponent, &EditorComponent::editingFinished, this, &UsersAndDepartmentsPage::onEditingFinished);
    // The clicked index is dropped, since onMemberEditing() goes by the selection. It works with
    // read access too, where the toolbar offers the same dialog as View user.
    connect(ui->members, &QAbstractItemView::doubleClicked, this, [this] { onMemberEditing(); });
    connect(departmentsPane->tree(), &QAbstractItemView::doubleClicked, this,
            &UsersAndDepartmentsPage::onDepartmentEditing);
    connect(editorComponent, &EditorComponent::saveRequested, this, &UsersAndDepartmentsPage::onSaveRequested);
    connect(entityManager.get(), &EntityManager::entityUpdated, this, &UsersAndDepartmentsPage::onEntityUpdated);
    connect(membersModel, &QAbstractItemModel::rowsInserted, this, &UsersAndDepartmentsPage::updateUserCountLabel);
    connect(membersModel, &QAbstractItemModel::rowsRemoved, this, &UsersAndDepartmentsPage::updateUserCountLabel);
    // Needed besides the row signals: switching a user to inactive changes the second number of
    // the label while the rows stay the same.
    connect(membersModel, &QAbstractItemModel::dataChanged, this, &UsersAndDepartmentsPage::updateUserCountLabel);
    connect(ui->exportButton, &QPushButton::clicked, this, &UsersAndDepartmentsPage::onExportUsersClicked);
    transfers = new UsersImportExport(*this, {usersService, authContext, taskRegistry, fileDialogHandler, mainWindow});
    connect(transfers, &UsersImportExport::importFailed, this, &UsersAndDepartmentsPage::importFailed);
    // A failed import starts the import again from the format choice. The queued connection lets
    // the failed run return first, so that the new dialog does not open from inside it.
    connect(this, &UsersAndDepartmentsPage::importFailed, this, &UsersAndDepartmentsPage::onImportUsersClicked,
            Qt::QueuedConnection);

    // Comes after the selectors have their widgets, since restoring a filter sets the selectors
    // and the pane.
    resetFilters(uihelper::getPageFilter(savedPage, entityManager));
    UsersPageState::restoreSort(savedPage, ui->members, NameColumn);
    ui->members->horizontalHeader()->setSortIndicatorShown(false);
    uihelper::setStyleProperty(ui->exportButton, "iconButton", QStringLiteral("exportButton"), true);
}

void UsersAndDepartmentsPage::initMembersView(const db::SavedPage&)
{
    members->initView(ui->members);
    mainWindow->registerSizeableTable(ui->members);
    // A view gets a new selection model whenever a model is set on it. The connection therefore
    // has to follow initView(), or it would hang on a selection model the table no longer uses.
    connect(ui->members->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { updateToolBar(); });
}

QHBoxLayout* UsersAndDepartmentsPage::getToolbarLayout()
{
    return ui->toolBar;
}

// The convention of the toolbar checks: a text is the reason why an action is not available,
// nullopt means that it is. No selected row and two selected rows both give the text, exactly one
// row gives nullopt.
std::optional<QString> UsersAndDepartmentsPage::exactlyOneUserSelected() const
{
    if (ui->members->selectionModel()->selectedRows(0).size() != 1)
        return tr("Not exactly one user selected");
    return std::nullopt;
}

// For actions that need users but must not run in the middle of an edit. The editor is tested
// first, so with the editor open and nothing selected the reason given is the editor.
std::optional<QString> UsersAndDepartmentsPage::usersSelectedWhileClosed() const
{
    if (isEditorOpen())
        return tr("Editor is open");
    if (!ui->members->selectionModel()->hasSelection())
        return tr("No users selected");
    return std::nullopt;
}

// Needs initUi() to have run, since it uses the editor, the table and the toolbar wrapper. Full
// access gets the buttons that change something; otherwise only the view button is added to the
// user toolbar. A check that returns an empty State never blocks its button.
void UsersAndDepartmentsPage::initToolBar()
{
    using State = std::optional<QString>;
    userToolBar = SmartToolBar::SmartToolBarFactory(ui->tableToolbarWrapper);
    const bool full = hasFullAccess();
    if (full) {
        addToolButton(
            uihelper::Operation13, tr("Import"), [this] { onImportUsersClicked(); }, [] { return State(); }, nullptr,
            false, {});
        addToolButton(
            uihelper::Operation11, tr("Import photos"), [this] { onImportPhotosClicked(); }, [] { return State(); },
            nullptr, false, {});
        userToolBar->addToolButton(
            uihelper::Add, tr("New user"), [this] { onUserAddButtonClicked(); }, [] { return State(); });
        userToolBar->addAlternativeShortcut(uihelper::Add, QKeySequence(QKeySequence::New));
        userToolBar->addToolButton(
            uihelper::Edit2, tr("Edit user"), [this] { onMemberEditing(); },
            [this] { return exactlyOneUserSelected(); });
        userToolBar->addToolButton(
            uihelper::Delete, tr("Mark user deleted"), [this] { onUserDeleteButtonClicked(); },
            [this]() -> State {
                // The other way round from the other user actions: a deletion is an edit held in
                // the store until it is saved, so it needs the editor open.
                if (!isEditorOpen())
                    return tr("Editor is not open");
                if (!ui->members->selectionModel()->hasSelection())
                    return tr("No users selected");
                return std::nullopt;
            });
        userToolBar->addAlternativeShortcut(uihelper::Delete, QKeySequence(QKeySequence::Delete));
        userToolBar->addToolButton(
            uihelper::UserDatasheet, tr("User datasheet"), [this] { onUserProfileButtonClicked(QModelIndex()); },
            [this] { return usersSelectedWhileClosed(); });
        additionalOperationsButton = AdditionalToolButton::createIcon(userToolBar);
        additionalOperationsButton
            ->addAction(
                uihelper::Operation55, tr("Assign cards"), [this] { onBatchCardButtonClicked(); },
                [this] { return usersSelectedWhileClosed(); }, [] {})
            ->addAction(
                uihelper::Operation19, tr("Card history"), [this] { onCardHistoryClicked(); },
                [this]() -> State {
                    if (isEditorOpen())
                        return tr("Editor is open");
                    // The history is opened for the first selected user only. With two selected,
                    // the second would be left out without a word, so exactly one is required.
                    return exactlyOneUserSelected();
                },
                [] {})
            ->addAction(
                uihelper::Activate, tr("Activate"), [this] { onActivateClicked(); },
                [this] { return usersSelectedWhileClosed(); }, [] {})
            ->addAction(
                uihelper::Operation34, tr("Highlight user"), [this] { onMarkAsObservedClicked(); },
                [this] { return usersSelectedWhileClosed(); }, [] {})
            ->addAction(
                uihelper::Operation18, tr("Department history"), [this] { openDepartmentHistory(); },
                [this]() -> State { return isEditorOpen() ? State(tr("Editor is open")) : State(); }, [] {});
    } else {
        // Runs the same handler as Edit user, and so opens the same dialog; the button differs
        // only in its icon and text.
        userToolBar->addToolButton(
            uihelper::View, tr("View user"), [this] { onMemberEditing(); },
            [this] { return exactlyOneUserSelected(); });
    }
    addToolButton(
        uihelper::Edit, tr("Banned users"), [this] { openBannedUsersDialog(); }, [] { return State(); }, nullptr, false,
        {});
    // A special privilege of its own, asked for apart from the access to this page. Without it the
    // button pointer stays null, which updatePermanentDeletionButton() expects.
    if (authContext->requirePrivilege(common::Privilege::to(common::SpecialPrivilege::PermanentDeletion),
                                      db::AdminPrivilegeAccessLevel::FullAccess)) {
        permanentDeletionButton = addToolButton(
            uihelper::Delete2, tr("Permanent deletion"), [this] { onPermanentDeletionClicked(); },
            [] { return State(); }, nullptr, false, {});
        updatePermanentDeletionButton();
    }
    // The editor's signals were connected in initUi() first, and Qt keeps that order. The pane and
    // the table have thus already changed their mode when the buttons are checked.
    connect(editorComponent, &EditorComponent::editingStarted, this, [this] { updateToolBar(); });
    connect(editorComponent, &EditorComponent::editingFinished, this, [this] { updateToolBar(); });
    departmentsPane->initToolBar();
}

// The one place that brings all three toolbars up to date: that of the page, that of the users and
// that of the pane. The selection, the editor and the hooks all lead here. It can be called before
// the later toolbars exist, hence the null checks.
void UsersAndDepartmentsPage::updateToolBar()
{
    updateUserActionTexts();
    PageBase::updateToolBar();
    if (userToolBar)
        userToolBar->updateToolBar();
    if (departmentsPane)
        departmentsPane->updateToolBar();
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

// Gives the filter box the page as its full type, which matches the template argument at the end
// of the file.
UsersAndDepartmentsPage* UsersAndDepartmentsPage::getContext()
{
    return this;
}

QList<int> UsersAndDepartmentsPage::getSelectedDepartmentIds() const
{
    // Without the pane, that is before initModels(), nothing counts as selected.
    return departmentsPane ? departmentsPane->selectedDepartmentIds() : QList<int>();
}

void UsersAndDepartmentsPage::onSaveRequested()
{
    // If the check fails, save() is not called; the edits stay in the store and the operator can
    // correct the names.
    if (departmentsPane->checkNames())
        save();
}

bool UsersAndDepartmentsPage::saving()
{
    // The names are tested first. If they do not fit, the saving of the base class is not even
    // entered.
    return departmentsPane->namesFit() && PageBase::saving();
}

// Department actions

// Notices that come while the dialog runs wait for its end: an accepted dialog's caller reads anew, which reads them
// too, and nothing is read twice.
bool UsersAndDepartmentsPage::runAccepted(QDialog* window, const QString& title)
{
    // exec() runs an event loop of its own, in which the page can be deleted. After it, no member
    // may be touched until this pointer has been tested; a page that is gone gives false, so the
    // callers do not go on to revert().
    const QPointer<UsersAndDepartmentsPage> alive(this);
    window->setWindowTitle(title);
    window->setModal(true);
    // A count and not a flag, because one dialog can run while another is open. With two of them
    // it goes 0, 1, 2, 1, 0, and the reload is held back until the last has closed.
    ++dialogsRunning;
    const int result = window->exec();
    if (!alive)
        return false;
    --dialogsRunning;
    // The count must go down before this call: the editing test given to the lifecycle reads it,
    // and a leftover 1 would still hold back the notices that came in meanwhile.
    lifecycle.reloads()->editingEnded();
    return result == QDialog::Accepted;
}

void UsersAndDepartmentsPage::onDepartmentAddButtonClicked()
{
    departmentsPane->addDepartment();
}

void UsersAndDepartmentsPage::onDeleteDepartmentButtonClicked()
{
    departmentsPane->deleteSelected();
}

void UsersAndDepartmentsPage::onEditDepartmentClicked()
{
    // All selected departments go to the dialog in one list. Without a selection no dialog is
    // opened.
    const QList<int> ids = getSelectedDepartmentIds();
    if (ids.isEmpty())
        return;
    // Unsaved changes are settled before the dialog opens. They could not be kept past it, because
    // revert() replaces the content of the store after an accepted dialog.
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IDepartmentDialog>(
        this, {ids},
        [this](common::IDepartmentDialog* dialog) {
            if (runAccepted(dialog->dialog(), tr("Edit department")))
                revert();
        },
        "The department dialog");
}

void UsersAndDepartmentsPage::onDepartmentContextMenu(const QPoint& pos)
{
    departmentsPane->showContextMenu(pos);
}

void UsersAndDepartmentsPage::onAssignResponsibleUsersClicked()
{
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IAssignResponsibleUsersDialog>(
        this, {},
        [this](common::IAssignResponsibleUsersDialog* dialog) {
            if (runAccepted(dialog->dialog(), tr("Assign responsible users")))
                revert();
        },
        "The responsible users dialog");
}

void UsersAndDepartmentsPage::openDepartmentHistory()
{
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IDepartmentHistoryDialog>(
        this, {},
        [this](common::IDepartmentHistoryDialog* dialog) { onEditDepartmentHistoryDialogInitialized(dialog); },
        "The department history dialog");
}

void UsersAndDepartmentsPage::onEditDepartmentHistoryDialogInitialized(common::IDepartmentHistoryDialog* dialog)
{
    // The first selected user is preset in the dialog. Without a selection setUser() is not called
    // and the dialog keeps its own start.
    const auto users = getSelectedUsers();
    if (!users.isEmpty())
        dialog->setUser(users.first());
    if (runAccepted(dialog->dialog(), tr("Edit department history")))
        revert([this](TaskPtr) { updateToolBar(); });
}

// User actions

void UsersAndDepartmentsPage::onUserAddButtonClicked()
{
    openAddUserDialog();
}

void UsersAndDepartmentsPage::openAddUserDialog()
{
    // The same dialog serves new and existing users, told apart by this id: 0 here, the id of the
    // selected user in onMemberEditing().
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IAddUserDialog>(
        this, {QMap<QString, QVariant>{{QStringLiteral("userId"), 0}}},
        [this](common::IAddUserDialog* dialog) { onAddUserDialogInitialized(dialog); }, "The user dialog");
}

void UsersAndDepartmentsPage::onAddUserDialogInitialized(common::IAddUserDialog* dialog)
{
    if (!runAccepted(dialog->dialog(), tr("New user")))
        return;
    // reloadData() restores whatever is selected when the new data arrive. Clearing the selection
    // first keeps the users selected before from coming back after a new one was added.
    ui->members->selectionModel()->clear();
    dialog->getEditedUser();
    // Read now and passed by value, because the callback runs only after the reload, when the
    // dialog may no longer exist.
    const bool next = dialog->isNextSet();
    revert([this, next](TaskPtr) {
        if (placeholder)
            placeholder->notifyDataChanged();
        // Queued, so that the next dialog opens after this callback has returned and not inside
        // the end of the reload. The method is called by its name as a string: renaming it breaks
        // this at run time, without a compile error.
        if (next)
            QMetaObject::invokeMethod(this, "openAddUserDialog", Qt::QueuedConnection);
    });
}

void UsersAndDepartmentsPage::onEditUserDialogInitialized(common::IAddUserDialog* dialog)
{
    if (runAccepted(dialog->dialog(), tr("Edit user")))
        revert([this](TaskPtr) { updateToolBar(); });
}

void UsersAndDepartmentsPage::onMemberEditing()
{
    // A double click gets here without the toolbar's check for exactly one user. With several
    // selected the first is taken, with none nothing opens.
    const auto users = getSelectedUsers();
    if (users.isEmpty())
        return;
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IAddUserDialog>(
        this, {QMap<QString, QVariant>{{QStringLiteral("userId"), users.first()->getId()}}},
        [this](common::IAddUserDialog* dialog) { onEditUserDialogInitialized(dialog); }, "The user dialog");
}

// Opens one window for each selected user, whatever index is passed.
void UsersAndDepartmentsPage::onUserProfileButtonClicked(const QModelIndex&)
{
    for (const auto& user : getSelectedUsers()) {
        const QMap<QString, QVariant> args{{QStringLiteral("userId"), user->getId()}};
        try {
            // The map, the flag and the parent correspond to the last three constructor parameters
            // of UserDatasheet. The parent is the main window, so the datasheets do not close with
            // this page.
            UIFactory::createUndockedWidget<common::IUserDatasheet>(
                tr("%1 - User datasheet").arg(user->getDisplayName()), {args, true, mainWindow->mainWindowWidget()})
                ->show();
        } catch (const std::exception& error) {
            // The first failure ends the loop. With three users selected and no datasheet to be
            // had, there is one warning in the log, not three.
            qCWarning(lcSarvikClient).noquote() << "The user datasheet is not available:" << error.what();
            return;
        }
    }
}

// The users leave the models at once; the store learns of it with the save.
void UsersAndDepartmentsPage::onUserDeleteButtonClicked()
{
    const auto users = getSelectedUsers();
    if (users.isEmpty())
        return;
    // Yes is the default button. Anything but Yes, closing the box included, leaves the users as
    // they are.
    if (ModalMessageBox::exec({QMessageBox::Warning, this, tr("Mark users deleted"),
                               tr("Do you want to mark %1 selected user(s) as deleted? Movement data will not be "
                                  "affected.")
                                   .arg(users.size()),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes})
        != QMessageBox::Yes)
        return;
    qCDebug(lcSarvikClient) << "::onUserDeleteButtonClicked()";
    // Collected before remove() is called, so the pane can refresh the departments the users
    // belonged to, whatever the removal does to the memberships.
    const QList<std::shared_ptr<db::Entity>> affected = DepartmentsPane::departmentsOf(users);
    for (const auto& user : users) {
        qCDebug(lcSarvikClient) << "removing user: " << user->getId();
        user->remove();
    }
    // The table, the selectors and the pane each keep their own users, so each has to be told. The
    // placeholder comes last, as the table may have lost its last row by then.
    membersModel->removeEntities(users);
    selectors->removeUsers(users);
    departmentsPane->removeUsers(users, affected);
    if (placeholder)
        placeholder->notifyDataChanged();
}

void UsersAndDepartmentsPage::onUnassigneButtonClicked()
{
    departmentsPane->unassignSelected();
}

void UsersAndDepartmentsPage::onBatchCardButtonClicked()
{
    QList<int> ids;
    for (const auto& user : getSelectedUsers())
        ids << user->getId();
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IBatchCardAssignDialog>(
        this, {ids}, [this](common::IBatchCardAssignDialog* dialog) { onBatchCardAssignDialogInitialized(dialog); },
        "Card assignment");
}

void UsersAndDepartmentsPage::onBatchCardAssignDialogInitialized(common::IBatchCardAssignDialog* dialog)
{
    // A pointer of its own is needed because runAccepted() gives false both for a cancelled dialog
    // and for a page that is gone. Its result is not used: the page reads anew after a cancelled
    // dialog too. An open editor prevents that, since revert() would drop its edits.
    const QPointer<UsersAndDepartmentsPage> alive(this);
    runAccepted(dialog->dialog(), tr("Assign cards"));
    if (alive && !isEditorOpen())
        revert();
}

void UsersAndDepartmentsPage::onCardHistoryClicked()
{
    const auto users = getSelectedUsers();
    if (users.isEmpty())
        return;
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::ICardHistoryDialog>(
        this, {db::EntityType::User, users.first()->getId()},
        [this](common::ICardHistoryDialog* dialog) { onCardHistoryDialogInitialized(dialog); }, "The card history");
}

void UsersAndDepartmentsPage::onCardHistoryDialogInitialized(common::ICardHistoryDialog* dialog)
{
    // No reload is asked for here. Changes to the cards of users arrive as notices of the followed
    // card relation, which wait until the dialog has ended.
    runAccepted(dialog->dialog(), tr("Card history"));
}

void UsersAndDepartmentsPage::onActivateClicked()
{
    // What comes of it returns through the hooks set in initMembersModel(): the task is run by the
    // page, a refused lock is reported and the toolbar is refreshed.
    flags->toggleActive(getSelectedUsers());
}

void UsersAndDepartmentsPage::onMarkAsObservedClicked()
{
    flags->toggleHighlight(getSelectedUsers());
}

// The export button goes by the rows of the model, the label by the store. The first number
// includes the inactive users: 120 users of whom 8 are not active read as 120 users (8 inactive),
// not as 112 and 8.
void UsersAndDepartmentsPage::updateUserCountLabel()
{
    ui->exportButton->setEnabled(membersModel->rowCount() > 0);
    const int all = entityManager->getCount(db::EntityType::User, common::Predicate(common::ConstantPredicate::All),
                                            EntityQueryMethod::Current);
    const int inactive = entityManager->getCount(db::EntityType::User,
                                                 common::Predicate(common::Predicate::Equal, db::User::IsActive, false),
                                                 EntityQueryMethod::Current);
    ui->userCountLabel->setText(tr("%1 users (%2 inactive)").arg(all).arg(inactive));
}

QList<std::shared_ptr<db::User>> UsersAndDepartmentsPage::getSelectedUsers() const
{
    // Empty before initModels(), so callers such as updateToolBar() need no test of their own.
    return members ? members->selectedUsers() : QList<std::shared_ptr<db::User>>();
}

void UsersAndDepartmentsPage::updateUserActionTexts()
{
    // The button exists only in the toolbar for full access. This runs with every toolbar update,
    // so the action texts follow the selection.
    if (additionalOperationsButton && hasFullAccess())
        UserFlagActions::renameActions(*additionalOperationsButton, getSelectedUsers());
}

// Drag and drop

void UsersAndDepartmentsPage::onDepartmentsRowClicked(const QModelIndex& sourceIndex)
{
    departmentsPane->toggleUsersShown(sourceIndex);
}

void UsersAndDepartmentsPage::onEntityUpdated(std::shared_ptr<db::Entity> entity)
{
    if (departmentsPane)
        departmentsPane->checkUpdated(entity);
}

// Switches the pane and the table to editing together. The table becomes DragOnly: users can be
// dragged out of it, but it takes no drops.
void UsersAndDepartmentsPage::onEditingStarted()
{
    departmentsPane->setEditing(true);
    ui->members->setDragDropMode(QAbstractItemView::DragOnly);
    dragHint->open();
}

// Undoes each step of onEditingStarted(). A step added to one of the two needs its counterpart in
// the other, or the page stays partly in the editing mode.
void UsersAndDepartmentsPage::onEditingFinished()
{
    departmentsPane->setEditing(false);
    ui->members->setDragDropMode(QAbstractItemView::NoDragDrop);
    dragHint->close();
}

void UsersAndDepartmentsPage::onDepartmentEditing(const QModelIndex&)
{
    // Every operator can double click, so the access is tested here and not left to the buttons.
    // While the editor is open the dialog is not opened either, as it would first ask to save or
    // discard the edits.
    if (hasFullAccess() && !isEditorOpen())
        onEditDepartmentClicked();
}

void UsersAndDepartmentsPage::updateUsersOnDepartmentsDataChanged(const QModelIndex& topLeft, const QModelIndex&,
                                                                  const QVector<int>&)
{
    if (reloadingModels)
        return;
    const auto department = DepartmentsTreeModel::departmentAt(departmentsPane->model(), topLeft);
    if (!department)
        return;
    selectors->departmentChanged(department);
    // The users' rows have a department column, so a changed department makes the rows of its
    // users out of date as well.
    membersModel->updateEntities(department->getUsers(EntityQueryMethod::Current));
}

// Connected both to inserted rows and to rows about to be removed, so in either case the rows can
// still be read from the model. The range includes both ends: first 2 and last 4 are three
// departments.
void UsersAndDepartmentsPage::updateUsersOnDepartmentsRowChanged(const QModelIndex& parent, int first, int last)
{
    if (reloadingModels)
        return;
    selectors->refreshMemberships();
    members->updateUsersInRows(*departmentsPane->model(), parent, first, last);
    // Comes last because the department filter rests on the memberships. Tested earlier, a user
    // could be shown or hidden by the old ones.
    membersModel->invalidateFilter();
}

void UsersAndDepartmentsPage::updateSelectorOnDepartmentsRowRemoved(const QModelIndex& parent, int first, int last)
{
    // The rows are still in the model at this point, so the selectors can find out which
    // departments are going.
    if (!reloadingModels)
        selectors->departmentRowsRemoved(*departmentsPane->model(), parent, first, last);
}

void UsersAndDepartmentsPage::updateSelectorOnDepartmentsRowInserted(const QModelIndex& parent, int first, int last)
{
    // Skipped during a refill, because reloadModels() has already given the selectors the whole
    // list of departments.
    if (!reloadingModels)
        selectors->departmentRowsInserted(*departmentsPane->model(), parent, first, last);
}

void UsersAndDepartmentsPage::assertUserAlreadyInDepartment(QList<QPair<QString, QString>> usersAlreadyInDepartment)
{
    departmentsPane->tellAlreadyInDepartment(usersAlreadyInDepartment);
}

// Import and export

namespace {

using Format = common::IExportFormatSelectorDialog;

// Every format of a user list but the decimal point.
const auto UserListFormats =
    Format::ExportContext(Format::NameFormatField | Format::DateFormatField | Format::CardFormatField
                          | Format::SeparatorField | Format::LanguageField);

} // namespace

void UsersAndDepartmentsPage::onExportUsersClicked()
{
    // The first argument is false for the export and true for the import below, while the fields
    // offered are the same for both.
    UIFactory::openDialogAfterSaveOrDiscard<common::IExportFormatSelectorDialog>(
        this, {false, UserListFormats},
        [this](common::IExportFormatSelectorDialog* dialog) { onExportFormatSelectorDialogInitialized(dialog); });
}

void UsersAndDepartmentsPage::onExportFormatSelectorDialogInitialized(common::IExportFormatSelectorDialog* dialog)
{
    // The ids are passed as a function, so they are read when the export asks for them. A list
    // made here would already be fixed while the format is still being chosen.
    transfers->exportUsers(dialog, [this] { return members->shownUserIds(); });
}

// Reached from the toolbar and, after a failed import, through the queued importFailed connection,
// so it must not rely on a button having been pressed.
void UsersAndDepartmentsPage::onImportUsersClicked()
{
    UIFactory::openDialogAfterSaveOrDiscard<common::IExportFormatSelectorDialog>(
        this, {true, UserListFormats},
        [this](common::IExportFormatSelectorDialog* dialog) { onImportFormatSelectorDialogInitialized(dialog); });
}

void UsersAndDepartmentsPage::onImportFormatSelectorDialogInitialized(common::IExportFormatSelectorDialog* dialog)
{
    transfers->importUsers(dialog);
}

void UsersAndDepartmentsPage::onImportPhotosClicked()
{
    // Unlike the user list, photos need no choice of format, so the import starts without that
    // dialog.
    transfers->importPhotos();
}

// Permanent deletion and bans

void UsersAndDepartmentsPage::onPermanentDeletionClicked()
{
    const QMap<QString, QVariant> args{{QStringLiteral("guestMode"), false}};
    // Translated before the dialog opens, because the callback holds the page only through a
    // guarded pointer that may be null when it runs.
    const QString title = tr("Permanently delete users");
    UIFactory::openDialogAfterSaveOrDiscard<common::IPermanentUserDeletionDialog>(
        this, {args},
        [page = QPointer<UsersAndDepartmentsPage>(this), title](common::IPermanentUserDeletionDialog* dialog) {
            // The page may go while the dialog runs (a log-out).
            if (page && page->runAccepted(dialog->dialog(), title))
                page->revert();
        });
}

// Highlights the button while users marked as deleted wait for their
// permanent deletion.
void UsersAndDepartmentsPage::updatePermanentDeletionButton()
{
    // Null without the special privilege, and also until initToolBar() has run. A change notice
    // can call this in both cases.
    if (!permanentDeletionButton)
        return;
    // The answer arrives later, when the button may have been deleted, so the callback holds it
    // through a guarded pointer and tests it first.
    const QPointer<QToolButton> button(permanentDeletionButton);
    const auto task = usersService->usersForPermanentDeletionExist(false);
    task->onFinished(this, [button](bool exist) {
        if (button)
            uihelper::setStyleProperty(button, "context", exist ? QStringLiteral("highlighted") : QString(), true);
    });
    // Run only after the handler is attached, so the answer cannot come before there is something
    // to receive it.
    task->runManaged(this);
}

void UsersAndDepartmentsPage::openBannedUsersDialog()
{
    // The callback gets a copy of the title and does not capture the page, so it does not matter
    // to it if the page is deleted while the dialog runs.
    const QString title = tr("Password protection banned users");
    UIFactory::openDialogAfterSaveOrDiscard<common::IBruteforceBannedUsersDialog>(
        this, {}, [title](common::IBruteforceBannedUsersDialog* dialog) {
            QDialog* window = dialog->dialog();
            window->setWindowTitle(title);
            // Run directly and not through runAccepted(): the dialog is not counted as running, so
            // change notices can still reload the page behind it, and its result leads to no
            // reload.
            window->exec();
        });
}

} // namespace sarvik::client

// The member definitions of the filter box are in pages/FilterBoxBaseImpl.h. This line has them
// all compiled here for this page, so that files which see only the declaration can link against
// them.
template class sarvik::client::FilterBoxBase<sarvik::client::UsersAndDepartmentsPage>;
