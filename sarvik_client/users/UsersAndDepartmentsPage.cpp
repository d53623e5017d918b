#include "users/UsersAndDepartmentsPage.h"

#include "ui_UsersAndDepartmentsPage.h"

#include "users/DepartmentsPane.h"
#include "users/DepartmentsTreeModel.h"
#include "users/DepartmentsTreeView.h"
#include "users/UsersPageChanges.h"
#include "users/UsersImportExport.h"
#include "users/UsersPageSelectors.h"

#include "dialogs/PageContainerWidget.h"
#include "entitymanager/EntityManager.h"
#include "helpers/ACUHelper.h"
#include "helpers/AsyncMessageBox.h"
#include "helpers/ImportExportHelper.h"
#include "helpers/ModalMessageBox.h"
#include "helpers/tablehelper.h"
#include "helpers/uihelper.h"
#include "locks/LockManager.h"
#include "models/EntityModel.h"
#include "models/columns/EntityFieldColumn.h"
#include "models/columns/RelatedEntityFieldColumn.h"
#include "models/columns/UserCardCountColumn.h"
#include "models/columns/UserDepartmentNameColumn.h"
#include "models/delegates/IconDelegateWidget.h"
#include "models/delegates/UserCardIconDelegateWidget.h"
#include "models/delegates/WidgetStackerDelegate.h"
#include "pages/FilterBoxBaseImpl.h"
#include "pages/ImportFlow.h"
#include "session/FileDialogHandler.h"
#include "session/IAuthContext.h"
#include "session/IFileDialogHandler.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"
#include "session/SessionServiceBundle.h"
#include "ui/ReloadOnChange.h"
#include "ui/UIFactory.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/DragDropWidget.h"
#include "widgets/EditorComponent.h"
#include "widgets/InfoBar.h"
#include "widgets/PlaceholderTutorial.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/ImportError.h"
#include "sarvik/common/dto/XlsxExportTheme.h"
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
#include "sarvik/db/CheckedItem.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sarvik/db/SavedFilterFilter_SubjectSelection.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/User.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace sarvik::client {

using common::EntityQueryMethod;

namespace {

constexpr int NameColumn = 1;
constexpr int DepartmentColumn = 4;
constexpr int GroupColumn = 5;

// A related entity's field, with one icon on every row.
class IconRelatedEntityFieldColumn : public core::RelatedEntityFieldColumn
{
public:
    using core::RelatedEntityFieldColumn::RelatedEntityFieldColumn;

    QIcon icon;

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override
    {
        if (role == Qt::DecorationRole && entity)
            return icon;
        return core::RelatedEntityFieldColumn::data(entity, role);
    }
};

} // namespace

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
    qRegisterMetaType<QPair<QString, QString>>();
    qRegisterMetaType<QList<QPair<QString, QString>>>();
    if (!authContext->requirePrivilege(common::Privilege::of<common::IUsersAndDepartmentsPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
    // Users marked deleted elsewhere may be the first or the last waiting for their permanent deletion.
    lifecycle.reloadOnChange(*this->entitySignals, [this] { updatePermanentDeletionButton(); })
        .setDelay(0)
        .setEditing([] { return false; })
        .follow(db::EntityType::User, common::EntityChange::Removed);
}

UsersAndDepartmentsPage::~UsersAndDepartmentsPage()
{
    if (lockManager && lockCallback)
        lockManager->stopListenLocksChanged(lockCallback);
    delete ui;
}

bool UsersAndDepartmentsPage::hasFullAccess() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IUsersAndDepartmentsPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

bool UsersAndDepartmentsPage::isEditorOpen() const
{
    return editorComponent && editorComponent->isEditorOpen();
}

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
    entityManager->loadData(data.first);
    *cardCounts = data.second;
}

PageBase::TaskPtr UsersAndDepartmentsPage::reloadData()
{
    const db::SavedPage kept = serializeImpl();
    const auto task = usersService->getDataForUsersAndDepartmentsPage(authContext->getCallerContext(), {});
    task->onFinished(this, [this, kept](const QPair<std::shared_ptr<common::DataSet>, QMap<int, int>>& data) {
        takeLoadedData(data);
        if (!membersModel)
            return;
        reloadModels();
        if (placeholder)
            placeholder->notifyDataChanged();
        resetFilters(getPageFilter(kept));
        expandDepartments(kept);
        updateUserCountLabel();
    });
    return task;
}

void UsersAndDepartmentsPage::expandDepartments(const db::SavedPage& savedPage)
{
    // The list reads through its table, which must outlive it.
    const db::SavedComponent_Tables table = uihelper::getPageTable(savedPage);
    const auto indexes = table.getSpecialIndexes();
    if (indexes.isNull())
        return;
    QList<int> ids;
    for (const auto& special : indexes.toList()) {
        if (const std::optional<int> id = special.getRow())
            ids << *id;
    }
    departmentsPane->expand(ids);
}

PageBase::TaskPtr UsersAndDepartmentsPage::persist()
{
    const auto changes = UsersPageChanges::gather(*entityManager);
    const auto task =
        usersService->saveDataForUsersAndDepartmentsPage(changes, authContext->getCallerContext(), false, nullptr);
    // What the backend made of the changes (ids, names) shows at once.
    task->onFinished(this, [this](TaskPtr) { revert(); });
    return task;
}

db::SavedPage UsersAndDepartmentsPage::serializeImpl()
{
    if (!isInitialized() || !membersModel)
        return db::SavedPage(0);
    QList<db::CheckedItem> shown;
    for (const auto& department : departmentsPane->departmentsShowingUsers()) {
        db::CheckedItem item(0);
        item.setIsEntity(true);
        item.setEntityType(db::Department::typeName);
        item.setEntityId(department->getId());
        shown << item;
    }
    db::CheckedItemArray shownArray(0);
    shownArray.setItems(shown);
    db::SavedFilterFilter_UserSelection userSelection(0);
    userSelection.setSelectedDepartments(shownArray);
    db::SavedFilterFilter filter(0);
    filter.setSubjectSelection(selectors->checked());
    filter.setUserSelection(userSelection);

    db::SavedPage page = uihelper::wrapPageFilter(filter);
    db::SavedComponent_Tables table(0);
    table.setSort({uihelper::serializeSorting(ui->members)});
    QList<db::SavedComponent_TablesSpecialIndexes> expanded;
    for (const int id : departmentsPane->expandedIds()) {
        db::SavedComponent_TablesSpecialIndexes index(0);
        index.setRow(id);
        expanded << index;
    }
    table.setSpecialIndexes(expanded);
    db::SavedComponent state = *page.getPageData();
    state.setTables({table});
    page.setPageData(state);
    return page;
}

void UsersAndDepartmentsPage::resetFilters(const db::SavedFilterFilter& filter)
{
    if (!membersModel)
        return;
    selectors->clearChecked();
    if (const auto subjects = filter.getSubjectSelection())
        selectors->setChecked(*subjects);
    const auto userSelection = filter.getUserSelection();
    if (!userSelection)
        return;
    const auto shown = userSelection->getSelectedDepartments();
    if (!shown)
        return;
    QList<std::shared_ptr<db::Department>> departments;
    const auto items = shown->getItems();
    if (!items.isNull()) {
        for (const db::CheckedItem& item : items.toList()) {
            if (!item.getIsEntity() || item.getEntityType() != db::Department::typeName)
                continue;
            if (const auto department =
                    entityManager->getById<db::Department>(item.getEntityId().value_or(0), EntityQueryMethod::Current))
                departments << department;
        }
    }
    departmentsPane->showUsersOf(departments);
}

void UsersAndDepartmentsPage::initModels()
{
    initMembersModel();
    departmentsPane = new DepartmentsPane(
        entityManager, hasFullAccess(), [this] { return isEditorOpen(); }, this);
    DepartmentsTreeModel* departmentsModel = departmentsPane->model();
    selectors = new UsersPageSelectors(entityManager, membersModel, NameColumn, DepartmentColumn, GroupColumn, this);
    membersModel->setEntityTypeDraggable(db::EntityType::User, true);

    connect(departmentsModel, &QAbstractItemModel::dataChanged, this,
            &UsersAndDepartmentsPage::updateUsersOnDepartmentsDataChanged);
    connect(departmentsModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &UsersAndDepartmentsPage::updateSelectorOnDepartmentsRowRemoved);
    connect(departmentsModel, &QAbstractItemModel::rowsInserted, this,
            &UsersAndDepartmentsPage::updateSelectorOnDepartmentsRowInserted);
    connect(departmentsModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &UsersAndDepartmentsPage::updateUsersOnDepartmentsRowChanged);
    connect(departmentsModel, &QAbstractItemModel::rowsInserted, this,
            &UsersAndDepartmentsPage::updateUsersOnDepartmentsRowChanged);

    lockCallback = common::Callback<void>::create(
        this, [this] { requestUserLocks(); }, provideContext());
    reloadModels();
}

void UsersAndDepartmentsPage::initMembersModel()
{
    using Field = core::AbstractFieldColumn;
    auto* group = new IconRelatedEntityFieldColumn(tr("Access group"), db::AccessGroup::Name, Field::StringDisplay(),
                                                   &db::User::getAccessGroup<0>, tr("None"), this);
    group->icon = QIcon(QStringLiteral(":/images/common-icons/blue-group.png"));
    const QList<core::EntityModelColumn*> columns{
        new core::EntityFieldColumn(tr("User ID"), db::User::UserId, Field::NumericDisplay(), this),
        new core::EntityFieldColumn(tr("Name"), db::User::DisplayName, Field::StringDisplay(), this),
        new core::EntityFieldColumn(tr("Validity"), db::User::ValidTo, Field::DateTimeDisplay(), this),
        new core::UserCardCountColumn(cardCounts, this),
        new core::UserDepartmentNameColumn(this),
        group,
        new core::EntityFieldColumn(tr("Status"), db::User::IsActive,
                                    Field::BooleanDisplay(tr("active"), tr("inactive"), QString(), QString()), this)};
    membersModel = new core::EntityModel(entityManager, columns, this);
    // Sorted as the table shows it by default while still empty: the fill
    // then sorts by name once, and the view's sort finds it in order.
    membersModel->sort(NameColumn, Qt::AscendingOrder);
}

void UsersAndDepartmentsPage::reloadModels()
{
    reloadingModels = true;
    const auto users = entityManager->getAll<db::User>(EntityQueryMethod::Current);
    const auto departments = entityManager->getAll<db::Department>(EntityQueryMethod::Current);
    selectors->fill(users, departments, entityManager->getAll<db::AccessGroup>(EntityQueryMethod::Current));
    membersModel->clearItems();
    membersModel->addEntities(users);
    departmentsPane->fill(departments);
    reloadingModels = false;
}

void UsersAndDepartmentsPage::requestUserLocks()
{
    if (!lockManager)
        return;
    const auto task = lockManager->getLocks(db::EntityType::User);
    task->onFinished(this, [this](const QMap<int, QString>& locks) { applyUserLocks(locks); });
    task->runManaged(this);
}

// Repaints only the rows whose mark changes or may change.
void UsersAndDepartmentsPage::applyUserLocks(const QMap<int, QString>& locks)
{
    releasedLockIds.clear();
    for (auto it = lockedUsers.cbegin(); it != lockedUsers.cend(); ++it) {
        if (!locks.contains(it.key()))
            releasedLockIds << it.key();
    }
    lockedUsers = locks;
    for (const int id : lockedUsers.keys() + releasedLockIds) {
        if (const auto user = entityManager->getById<db::User>(id, EntityQueryMethod::Current))
            membersModel->updateEntity(user);
    }
}

void UsersAndDepartmentsPage::initUi(const db::SavedPage& savedPage)
{
    ui->setupUi(this);
    editorComponent = new EditorComponent(this, true, false);
    editorComponent->setObjectName(QStringLiteral("editorComponent"));
    // Never squeezed below its buttons by the tutorial above it.
    editorComponent->setMinimumSize(10, editorComponent->sizeHint().height());
    ui->verticalLayout_2->insertWidget(1, editorComponent);
    registerEditorComponent(editorComponent);
    // Save checks the department names first.
    disconnect(editorComponent, &EditorComponent::saveRequested, this, nullptr);
    editorComponent->addLock({common::LockableResource::EntitySetKind, db::EntityType::User, -1},
                             common::ResourceLockType::Write);
    if (!hasFullAccess())
        editorComponent->hide();

    placeholder = new PlaceholderTutorial(
        this, tr("Create users first"), QStringLiteral(":images/menu_icons/03_users/301.png"), ui->members,
        [this] { return membersModel->rowCount() == 0; }, true);
    ui->tableToolbarLayout->insertWidget(0, placeholder);

    initFilterBox();
    uihelper::setStyleProperty(ui->filterWrapper, "border", QStringLiteral("filterWrapper"), true);
    followLocks();
    InfoBar::createFor<common::IUsersAndDepartmentsPage>(adminPreferenceCache, layout(), this,
                                                         QStringLiteral("default"), 1, 0);
    auto* hint = new DragDropWidget(true, ui->imageWrapper);
    ui->verticalLayout_3->addWidget(hint);
    ui->imageWrapper->hide();

    uihelper::setStyleProperty({ui->usersHeader}, "dialog-header", QStringLiteral("h1"));
    uihelper::setStyleProperty({ui->userSelectorFrame, ui->accessGroupSelectorFrame, ui->departmentSelectorFrame},
                               "usersanddepartmentspage", QStringLiteral("selector-box"));
    uihelper::setStyleProperty(ui->filterWrapper, "usersanddepartmentspage", QStringLiteral("filter-holder"), true);
    uihelper::setStyleProperty(ui->userCountLabel, "dialog-information", QStringLiteral("type1"), true);
    updateUserCountLabel();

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
    connect(ui->members, &QAbstractItemView::doubleClicked, this, [this] { onMemberEditing(); });
    connect(departmentsPane->tree(), &QAbstractItemView::doubleClicked, this,
            &UsersAndDepartmentsPage::onDepartmentEditing);
    connect(editorComponent, &EditorComponent::saveRequested, this, &UsersAndDepartmentsPage::onSaveRequested);
    connect(entityManager.get(), &EntityManager::entityUpdated, this, &UsersAndDepartmentsPage::onEntityUpdated);
    connect(membersModel, &QAbstractItemModel::rowsInserted, this, &UsersAndDepartmentsPage::updateUserCountLabel);
    connect(membersModel, &QAbstractItemModel::rowsRemoved, this, &UsersAndDepartmentsPage::updateUserCountLabel);
    connect(membersModel, &QAbstractItemModel::dataChanged, this, &UsersAndDepartmentsPage::updateUserCountLabel);
    connect(ui->exportButton, &QPushButton::clicked, this, &UsersAndDepartmentsPage::onExportUsersClicked);
    transfers = new UsersImportExport(*this, {usersService, authContext, taskRegistry, fileDialogHandler});
    connect(transfers, &UsersImportExport::importFailed, this, &UsersAndDepartmentsPage::importFailed);
    connect(this, &UsersAndDepartmentsPage::importFailed, this, &UsersAndDepartmentsPage::onImportUsersClicked,
            Qt::QueuedConnection);

    resetFilters(uihelper::getPageFilter(savedPage, entityManager));
    const db::SavedComponent_Tables table = uihelper::getPageTable(savedPage);
    const auto sorts = table.getSort();
    if (!sorts.isNull() && !sorts.isEmpty()) {
        const db::SavedComponent_TablesSort& first = sorts.at(0);
        ui->members->sortByColumn(first.getColumn().value_or(NameColumn),
                                  first.getDirection().value_or(0) ? Qt::DescendingOrder : Qt::AscendingOrder);
    } else {
        ui->members->sortByColumn(NameColumn, Qt::AscendingOrder);
    }
    ui->members->horizontalHeader()->setSortIndicatorShown(false);
    uihelper::setStyleProperty(ui->exportButton, "iconButton", QStringLiteral("exportButton"), true);
}

void UsersAndDepartmentsPage::followLocks()
{
    lockManager = editorComponent->getLockManager();
    lockManager->listenLocksChanged(authContext->getLoggedInAdminToken(), lockCallback, {db::EntityType::User}, false);
    const auto task = lockManager->getLocks(db::EntityType::User);
    task->onFinished(this, [this](const QMap<int, QString>& locks) { applyUserLocks(locks); });
    task->runManaged(this);
}

void UsersAndDepartmentsPage::initMembersView(const db::SavedPage&)
{
    const auto userAt = [this](const QModelIndex& index) {
        return std::dynamic_pointer_cast<db::User>(membersModel->getEntity(index));
    };
    auto* locked =
        new core::IconDelegateWidget(QPixmap(QStringLiteral(":/images/common-icons/warning.png")), 24, 24, this);
    locked->setTooltip(tr("This user is currently not editable"));
    locked->setVisibilityRule([this, userAt](const QModelIndex& index) {
        const auto user = userAt(index);
        return user && lockedUsers.contains(user->getId());
    });
    auto* card = new core::UserCardIconDelegateWidget(core::UserCardIconDelegateWidget::EntityItems, this);
    auto* observed =
        new core::IconDelegateWidget(QPixmap(QStringLiteral(":/images/common-icons/observed16.png")), 24, 24, this);
    observed->setTooltip(tr("Observed"));
    observed->setVisibilityRule([userAt](const QModelIndex& index) {
        const auto user = userAt(index);
        return user && user->getIsWatched();
    });
    auto* stacker = new core::WidgetStackerDelegate(
        {{core::WidgetStackerDelegate::Left, {locked, card}}, {core::WidgetStackerDelegate::Right, {observed}}}, this);

    core::SizeableTableView* view = ui->members;
    uihelper::initEntityTable(membersModel, view, {{NameColumn, stacker}}, true);
    view->setTableName(QStringLiteral("UsersAndDepartmentsPage"), {0.5f, 2.0f, 1.0f, 0.5f, 1.0f, 1.0f, 0.5f}, true);
    view->setIconSize(QSize(26, 26));
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->horizontalHeader()->setSortIndicatorShown(false);
    mainWindow->registerSizeableTable(view);
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { updateToolBar(); });
}

QHBoxLayout* UsersAndDepartmentsPage::getToolbarLayout()
{
    return ui->toolBar;
}

std::optional<QString> UsersAndDepartmentsPage::exactlyOneUserSelected() const
{
    if (ui->members->selectionModel()->selectedRows(0).size() != 1)
        return tr("Not exactly one user selected");
    return std::nullopt;
}

std::optional<QString> UsersAndDepartmentsPage::usersSelectedWhileClosed() const
{
    if (isEditorOpen())
        return tr("Editor is open");
    if (!ui->members->selectionModel()->hasSelection())
        return tr("No users selected");
    return std::nullopt;
}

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
        userToolBar->addToolButton(
            uihelper::View, tr("View user"), [this] { onMemberEditing(); },
            [this] { return exactlyOneUserSelected(); });
    }
    addToolButton(
        uihelper::Edit, tr("Banned users"), [this] { openBannedUsersDialog(); }, [] { return State(); }, nullptr, false,
        {});
    if (authContext->requirePrivilege(common::Privilege::to(common::SpecialPrivilege::PermanentDeletion),
                                      db::AdminPrivilegeAccessLevel::FullAccess)) {
        permanentDeletionButton = addToolButton(
            uihelper::Delete2, tr("Permanent deletion"), [this] { onPermanentDeletionClicked(); },
            [] { return State(); }, nullptr, false, {});
        updatePermanentDeletionButton();
    }
    connect(editorComponent, &EditorComponent::editingStarted, this, [this] { updateToolBar(); });
    connect(editorComponent, &EditorComponent::editingFinished, this, [this] { updateToolBar(); });
    departmentsPane->initToolBar();
}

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

UsersAndDepartmentsPage* UsersAndDepartmentsPage::getContext()
{
    return this;
}

QList<int> UsersAndDepartmentsPage::getSelectedDepartmentIds() const
{
    return departmentsPane ? departmentsPane->selectedDepartmentIds() : QList<int>();
}

void UsersAndDepartmentsPage::onSaveRequested()
{
    if (departmentsPane->checkNames())
        save();
}

bool UsersAndDepartmentsPage::saving()
{
    for (const auto& department : entityManager->getAll<db::Department>(EntityQueryMethod::Current)) {
        if (!common::RegexValidation::exactMatch(common::RegexValidation::REGEX_CUSTOM_1_100, department->getName()))
            return false;
    }
    return PageBase::saving();
}

// Department actions

namespace {

// Runs the dialog modally; false when it was not accepted or the page went
// meanwhile.
bool runAccepted(UsersAndDepartmentsPage* page, QDialog* window, const QString& title)
{
    const QPointer<UsersAndDepartmentsPage> alive(page);
    window->setWindowTitle(title);
    window->setModal(true);
    const int result = window->exec();
    return alive && result == QDialog::Accepted;
}

} // namespace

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
    const QList<int> ids = getSelectedDepartmentIds();
    if (ids.isEmpty())
        return;
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IDepartmentDialog>(
        this, qorb::any(std::make_tuple(ids)),
        [this](common::IDepartmentDialog* dialog) {
            if (runAccepted(this, dialog->dialog(), tr("Edit department")))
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
        this, qorb::any(std::tuple<>()),
        [this](common::IAssignResponsibleUsersDialog* dialog) {
            if (runAccepted(this, dialog->dialog(), tr("Assign responsible users")))
                revert();
        },
        "The responsible users dialog");
}

void UsersAndDepartmentsPage::openDepartmentHistory()
{
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IDepartmentHistoryDialog>(
        this, qorb::any(std::tuple<>()),
        [this](common::IDepartmentHistoryDialog* dialog) { onEditDepartmentHistoryDialogInitialized(dialog); },
        "The department history dialog");
}

void UsersAndDepartmentsPage::onEditDepartmentHistoryDialogInitialized(common::IDepartmentHistoryDialog* dialog)
{
    const auto users = getSelectedUsers();
    if (!users.isEmpty())
        dialog->setUser(users.first());
    if (runAccepted(this, dialog->dialog(), tr("Edit department history")))
        revert([this](TaskPtr) { updateToolBar(); });
}

// User actions

void UsersAndDepartmentsPage::onUserAddButtonClicked()
{
    openAddUserDialog();
}

void UsersAndDepartmentsPage::openAddUserDialog()
{
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IAddUserDialog>(
        this, qorb::any(std::make_tuple(QMap<QString, QVariant>{{QStringLiteral("userId"), 0}})),
        [this](common::IAddUserDialog* dialog) { onAddUserDialogInitialized(dialog); }, "The user dialog");
}

void UsersAndDepartmentsPage::onAddUserDialogInitialized(common::IAddUserDialog* dialog)
{
    if (!runAccepted(this, dialog->dialog(), tr("New user")))
        return;
    ui->members->selectionModel()->clear();
    dialog->getEditedUser();
    const bool next = dialog->isNextSet();
    revert([this, next](TaskPtr) {
        if (placeholder)
            placeholder->notifyDataChanged();
        if (next)
            QMetaObject::invokeMethod(this, "openAddUserDialog", Qt::QueuedConnection);
    });
}

void UsersAndDepartmentsPage::onEditUserDialogInitialized(common::IAddUserDialog* dialog)
{
    if (runAccepted(this, dialog->dialog(), tr("Edit user")))
        revert([this](TaskPtr) { updateToolBar(); });
}

void UsersAndDepartmentsPage::onMemberEditing()
{
    const auto users = getSelectedUsers();
    if (users.isEmpty())
        return;
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IAddUserDialog>(
        this, qorb::any(std::make_tuple(QMap<QString, QVariant>{{QStringLiteral("userId"), users.first()->getId()}})),
        [this](common::IAddUserDialog* dialog) { onEditUserDialogInitialized(dialog); }, "The user dialog");
}

void UsersAndDepartmentsPage::onUserProfileButtonClicked(const QModelIndex&)
{
    for (const auto& user : getSelectedUsers()) {
        const QMap<QString, QVariant> args{{QStringLiteral("userId"), user->getId()}};
        try {
            UIFactory::createUndockedWidget<common::IUserDatasheet>(
                tr("%1 - User datasheet").arg(user->getDisplayName()),
                qorb::any(std::make_tuple(args, true, mainWindow->mainWindowWidget())))
                ->show();
        } catch (const std::exception& error) {
            qWarning().noquote() << "The user datasheet is not available:" << error.what();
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
    if (ModalMessageBox::exec({QMessageBox::Warning, this, tr("Mark users deleted"),
                               tr("Do you want to mark %1 selected user(s) as deleted? Movement data will not be "
                                  "affected.")
                                   .arg(users.size()),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes})
        != QMessageBox::Yes)
        return;
    qDebug() << "::onUserDeleteButtonClicked()";
    QList<std::shared_ptr<db::Entity>> affected;
    for (const auto& user : users) {
        if (DepartmentsPane::isMember(user)) {
            const auto department = user->getDepartment(EntityQueryMethod::Current);
            if (department && !affected.contains(department))
                affected << department;
        }
        qDebug() << "removing user: " << user->getId();
        user->remove();
    }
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
        this, qorb::any(std::make_tuple(ids)),
        [this](common::IBatchCardAssignDialog* dialog) { onBatchCardAssignDialogInitialized(dialog); },
        "Card assignment");
}

void UsersAndDepartmentsPage::onBatchCardAssignDialogInitialized(common::IBatchCardAssignDialog* dialog)
{
    const QPointer<UsersAndDepartmentsPage> alive(this);
    runAccepted(this, dialog->dialog(), tr("Assign cards"));
    if (alive && !isEditorOpen())
        revert();
}

void UsersAndDepartmentsPage::onCardHistoryClicked()
{
    const auto users = getSelectedUsers();
    if (users.isEmpty())
        return;
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::ICardHistoryDialog>(
        this, qorb::any(std::make_tuple(db::EntityType::User, users.first()->getId())),
        [this](common::ICardHistoryDialog* dialog) { onCardHistoryDialogInitialized(dialog); }, "The card history");
}

void UsersAndDepartmentsPage::onCardHistoryDialogInitialized(common::ICardHistoryDialog* dialog)
{
    runAccepted(this, dialog->dialog(), tr("Card history"));
}

void UsersAndDepartmentsPage::onActivateClicked()
{
    const auto users = getSelectedUsers();
    const bool deactivate = !users.isEmpty()
        && std::all_of(users.cbegin(), users.cend(), [](const auto& user) { return user->getIsActive(); });
    const bool active = !deactivate;
    QList<int> ids;
    for (const auto& user : users) {
        if (user->getIsActive() != active)
            ids << user->getId();
    }
    if (deactivate
        && ModalMessageBox::exec({QMessageBox::Warning, this, tr("Deactivation of users"),
                                  tr("Are you sure you want to deactivate the selected users? Their location will be "
                                     "reset."),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton})
            != QMessageBox::Yes)
        return;
    const auto task = usersService->activateUsers(ids, active, authContext->getCallerContext(), true,
                                                  ACUHelper::getImmediateUploadCallback());
    storeUserFlag(
        task, users, [active](const std::shared_ptr<db::User>& user) { user->setIsActive(active); },
        tr("Activation of users"));
}

void UsersAndDepartmentsPage::onMarkAsObservedClicked()
{
    const auto users = getSelectedUsers();
    const bool cancel = !users.isEmpty()
        && std::all_of(users.cbegin(), users.cend(), [](const auto& user) { return user->getIsWatched(); });
    const bool watched = !cancel;
    QList<int> ids;
    for (const auto& user : users) {
        if (user->getIsWatched() != watched)
            ids << user->getId();
    }
    const auto task = usersService->watchUsers(ids, watched, authContext->getCallerContext());
    storeUserFlag(
        task, users, [watched](const std::shared_ptr<db::User>& user) { user->setIsWatched(watched); },
        tr("Highlighting of users"));
}

void UsersAndDepartmentsPage::storeUserFlag(const TaskPtr& task, const QList<std::shared_ptr<db::User>>& users,
                                            const std::function<void(const std::shared_ptr<db::User>&)>& apply,
                                            const QString& failureTitle)
{
    task->onFinished(this, [this, users, apply](TaskPtr) {
        for (const auto& user : users)
            apply(user);
        membersModel->updateEntities(users);
        updateToolBar();
    });
    task->onFailed(this, [this, failureTitle](TaskPtr failed) {
        const auto error = common::APIException::extractFromExceptionPtr(failed->getStoredException());
        if (error && error->first == common::APIException::ResourceNotAvailable.first) {
            onFailedLockHandler()(failed);
            return;
        }
        AsyncMessageBox::critical(this, failureTitle,
                                  tr("The selected users could not be changed.")
                                      + (error ? QStringLiteral("\n") + error->second : QString()));
    });
    runManaged(*this, task, this, qorb::common::CancelOnExit);
}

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
    QList<std::shared_ptr<db::User>> users;
    if (!membersModel || !ui->members->selectionModel())
        return users;
    for (const QModelIndex& row : ui->members->selectionModel()->selectedRows(0)) {
        if (const auto user = DepartmentsPane::asUser(membersModel->getEntity(row)))
            users << user;
    }
    return users;
}

void UsersAndDepartmentsPage::updateUserActionTexts()
{
    if (!additionalOperationsButton || !hasFullAccess())
        return;
    const auto users = getSelectedUsers();
    const auto all = [&users](bool (db::User::*flag)() const) {
        return !users.isEmpty()
            && std::all_of(users.cbegin(), users.cend(), [flag](const auto& user) { return ((*user).*flag)(); });
    };
    additionalOperationsButton->renameAction(
        uihelper::Operation34, all(&db::User::getIsWatched) ? tr("Cancel highlighting") : tr("Highlight user"));
    additionalOperationsButton->renameAction(uihelper::Activate,
                                             all(&db::User::getIsActive) ? tr("Deactivate") : tr("Activate"));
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

void UsersAndDepartmentsPage::onEditingStarted()
{
    departmentsPane->setEditing(true);
    ui->members->setDragDropMode(QAbstractItemView::DragOnly);
    ui->imageWrapper->setVisible(true);
    animateDragHint(0, 60);
}

void UsersAndDepartmentsPage::onEditingFinished()
{
    departmentsPane->setEditing(false);
    ui->members->setDragDropMode(QAbstractItemView::NoDragDrop);
    animateDragHint(60, 0);
}

// A slide still running gives way to the new one, so a quick reopening is
// not hidden by the end of the closing.
void UsersAndDepartmentsPage::animateDragHint(int from, int to)
{
    const QString name = QStringLiteral("dragHintAnimation");
    delete ui->imageWrapper->findChild<QPropertyAnimation*>(name, Qt::FindDirectChildrenOnly);
    auto* animation = new QPropertyAnimation(ui->imageWrapper, "maximumWidth", ui->imageWrapper);
    animation->setObjectName(name);
    animation->setDuration(100);
    animation->setEasingCurve(QEasingCurve(QEasingCurve::BezierSpline));
    animation->setStartValue(from);
    animation->setEndValue(to);
    if (to == 0)
        connect(animation, &QAbstractAnimation::finished, ui->imageWrapper, &QWidget::hide);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void UsersAndDepartmentsPage::onDepartmentEditing(const QModelIndex&)
{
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
    membersModel->updateEntities(department->getUsers(EntityQueryMethod::Current));
}

void UsersAndDepartmentsPage::updateUsersOnDepartmentsRowChanged(const QModelIndex& parent, int first, int last)
{
    if (reloadingModels)
        return;
    const DepartmentsTreeModel* departmentsModel = departmentsPane->model();
    QList<std::shared_ptr<db::User>> users;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = departmentsModel->index(row, 0, parent);
        if (const auto department = DepartmentsTreeModel::departmentAt(departmentsModel, index)) {
            for (const auto& user : department->getUsers(EntityQueryMethod::Current)) {
                if (!users.contains(user))
                    users << user;
            }
        } else if (const auto user = DepartmentsPane::asUser(departmentsModel->getEntity(index))) {
            if (!users.contains(user))
                users << user;
        }
    }
    selectors->refreshMemberships();
    membersModel->updateEntities(users);
    membersModel->invalidateFilter();
}

void UsersAndDepartmentsPage::updateSelectorOnDepartmentsRowRemoved(const QModelIndex& parent, int first, int last)
{
    if (reloadingModels)
        return;
    const DepartmentsTreeModel* departmentsModel = departmentsPane->model();
    for (int row = first; row <= last; ++row) {
        if (const auto department =
                DepartmentsTreeModel::departmentAt(departmentsModel, departmentsModel->index(row, 0, parent)))
            selectors->departmentRemoved(department);
    }
}

void UsersAndDepartmentsPage::updateSelectorOnDepartmentsRowInserted(const QModelIndex& parent, int first, int last)
{
    if (reloadingModels)
        return;
    const DepartmentsTreeModel* departmentsModel = departmentsPane->model();
    for (int row = first; row <= last; ++row) {
        if (const auto department =
                DepartmentsTreeModel::departmentAt(departmentsModel, departmentsModel->index(row, 0, parent)))
            selectors->departmentInserted(department);
    }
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
    UIFactory::openDialogAfterSaveOrDiscard<common::IExportFormatSelectorDialog>(
        this, qorb::any(std::make_tuple(false, UserListFormats)),
        [this](common::IExportFormatSelectorDialog* dialog) { onExportFormatSelectorDialogInitialized(dialog); });
}

void UsersAndDepartmentsPage::onExportFormatSelectorDialogInitialized(common::IExportFormatSelectorDialog* dialog)
{
    transfers->exportUsers(dialog, [this] {
        QList<int> userIds;
        for (int row = 0; membersModel && row < membersModel->rowCount(); ++row) {
            if (const auto user = membersModel->getEntity(membersModel->index(row, 0)))
                userIds << user->getId();
        }
        return userIds;
    });
}

void UsersAndDepartmentsPage::onImportUsersClicked()
{
    UIFactory::openDialogAfterSaveOrDiscard<common::IExportFormatSelectorDialog>(
        this, qorb::any(std::make_tuple(true, UserListFormats)),
        [this](common::IExportFormatSelectorDialog* dialog) { onImportFormatSelectorDialogInitialized(dialog); });
}

void UsersAndDepartmentsPage::onImportFormatSelectorDialogInitialized(common::IExportFormatSelectorDialog* dialog)
{
    transfers->importUsers(dialog);
}

void UsersAndDepartmentsPage::onImportPhotosClicked()
{
    transfers->importPhotos();
}

// Permanent deletion and bans

void UsersAndDepartmentsPage::onPermanentDeletionClicked()
{
    const QMap<QString, QVariant> args{{QStringLiteral("guestMode"), false}};
    const QString title = tr("Permanently delete users");
    UIFactory::openDialogAfterSaveOrDiscard<common::IPermanentUserDeletionDialog>(
        this, qorb::any(std::make_tuple(args)),
        [page = QPointer<UsersAndDepartmentsPage>(this), title](common::IPermanentUserDeletionDialog* dialog) {
            QDialog* window = dialog->dialog();
            window->setWindowTitle(title);
            // The page may go while the dialog runs (a log-out).
            if (window->exec() == QDialog::Accepted && page)
                page->revert();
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
