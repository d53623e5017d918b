#include "users/UsersAndDepartmentsPage.h"

#include "ui_UsersAndDepartmentsPage.h"

#include "users/UsersPageChanges.h"

#include "dialogs/PageContainerWidget.h"
#include "entitymanager/EntityManager.h"
#include "helpers/ACUHelper.h"
#include "helpers/AsyncMessageBox.h"
#include "helpers/ModalMessageBox.h"
#include "helpers/tablehelper.h"
#include "helpers/uihelper.h"
#include "locks/LockManager.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModel.h"
#include "models/columns/EntityFieldColumn.h"
#include "models/columns/RelatedEntityFieldColumn.h"
#include "models/columns/UserCardCountColumn.h"
#include "models/columns/UserDepartmentNameColumn.h"
#include "models/delegates/ButtonDelegateWidget.h"
#include "models/delegates/IconDelegateWidget.h"
#include "models/delegates/UserCardIconDelegateWidget.h"
#include "models/delegates/WidgetStackerDelegate.h"
#include "models/filters/DepartmentUserFilter.h"
#include "models/filters/EntitySelectorFilter.h"
#include "pages/FilterBoxBaseImpl.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"
#include "session/FileDialogHandler.h"
#include "session/IFileDialogHandler.h"
#include "session/IMainWindow.h"
#include "session/SessionServiceBundle.h"
#include "ui/UIFactory.h"
#include "users/DepartmentNameDelegate.h"
#include "users/DepartmentsTreeModel.h"
#include "users/SelectorCrossFilter.h"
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
#include "sarvik/common/ui/IAddUserDialog.h"
#include "sarvik/common/ui/IAssignResponsibleUsersDialog.h"
#include "sarvik/common/ui/IBatchCardAssignDialog.h"
#include "sarvik/common/ui/IBruteforceBannedUsersDialog.h"
#include "sarvik/common/ui/ICardHistoryDialog.h"
#include "sarvik/common/ui/IDepartmentDialog.h"
#include "sarvik/common/ui/IDepartmentHistoryDialog.h"
#include "sarvik/common/ui/IPermanentUserDeletionDialog.h"
#include "sarvik/common/ui/IUserDatasheet.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/CheckedItem.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentResponsibleUserRelation.h"
#include "sarvik/db/DepartmentSubDepartmentsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/User.h"

#include <QDebug>
#include <QDialog>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <functional>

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
#include <QFileInfo>

namespace sarvik::client {

using common::EntityQueryMethod;

namespace {

constexpr int NoneEntry = 0;
constexpr int NameColumn = 1;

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

template <typename T>
QList<std::shared_ptr<db::Entity>> entityList(const QList<std::shared_ptr<T>>& entities)
{
    QList<std::shared_ptr<db::Entity>> result;
    result.reserve(entities.size());
    for (const auto& entity : entities) {
        if (entity)
            result << entity;
    }
    return result;
}

// The department and its ancestors, nearest first.
QList<std::shared_ptr<db::Department>> withAncestors(std::shared_ptr<db::Department> department)
{
    QList<std::shared_ptr<db::Department>> chain;
    QSet<const db::Entity*> seen;
    for (; department && !seen.contains(department.get()); department = department->getParent()) {
        seen.insert(department.get());
        chain << department;
    }
    return chain;
}

// The per-entity mapping of a filter: what one checked entity of the type lets through.
template <typename Source, typename Function>
std::function<QList<std::shared_ptr<db::Entity>>(std::shared_ptr<db::Entity>)> mapping(Function function)
{
    return [function](std::shared_ptr<db::Entity> entity) {
        const auto source = std::dynamic_pointer_cast<Source>(entity);
        return source ? entityList(function(source)) : QList<std::shared_ptr<db::Entity>>();
    };
}

QList<std::shared_ptr<db::User>> usersOf(const std::shared_ptr<db::Department>& department)
{
    return department->getUsers();
}

QList<std::shared_ptr<db::User>> usersOfGroup(const std::shared_ptr<db::AccessGroup>& group)
{
    return group->getUsers();
}

QList<std::shared_ptr<db::AccessGroup>> groupOf(const std::shared_ptr<db::User>& user)
{
    return {user->getAccessGroup()};
}

QList<std::shared_ptr<db::Department>> departmentOf(const std::shared_ptr<db::User>& user)
{
    return {user->getDepartment()};
}

std::shared_ptr<db::Department> parentOf(const std::shared_ptr<db::Department>& department)
{
    return department->getParent();
}

int departmentCount(const std::shared_ptr<db::User>& user)
{
    return user->getDepartmentCount();
}

int groupCount(const std::shared_ptr<db::User>& user)
{
    return user->getAccessGroupCount();
}

int groupUserCount(const std::shared_ptr<db::AccessGroup>& group)
{
    return group->getUserCount();
}

int departmentUserCount(const std::shared_ptr<db::Department>& department)
{
    return department->getUserCount();
}

QList<std::shared_ptr<db::AccessGroup>> groupsOfUsers(const QList<std::shared_ptr<db::User>>& users)
{
    QList<std::shared_ptr<db::AccessGroup>> groups;
    QSet<const db::Entity*> seen;
    for (const auto& user : users) {
        const auto group = user ? user->getAccessGroup() : nullptr;
        if (group && !seen.contains(group.get())) {
            seen.insert(group.get());
            groups << group;
        }
    }
    return groups;
}

QList<std::shared_ptr<db::Department>> departmentsOfUsers(const QList<std::shared_ptr<db::User>>& users)
{
    QList<std::shared_ptr<db::Department>> departments;
    QSet<const db::Entity*> seen;
    for (const auto& user : users) {
        for (const auto& department : withAncestors(user ? user->getDepartment() : nullptr)) {
            if (seen.contains(department.get()))
                break;
            seen.insert(department.get());
            departments << department;
        }
    }
    return departments;
}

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
    return task;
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
    for (const auto& special : indexes.toList()) {
        const std::optional<int> id = special.getRow();
        const auto department = id ? entityManager->getById<db::Department>(*id, EntityQueryMethod::Current) : nullptr;
        if (!department)
            continue;
        const QModelIndex index = departmentsModel->indexOfEntity(department);
        if (index.isValid())
            ui->departments->expand(index);
    }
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
    // No orderer: the arrays keep the models' order.
    const std::function<int(core::EntityModelItem*, core::EntityModelItem*)> inModelOrder;
    db::SavedFilterFilter_SubjectSelection subjects(0);
    subjects.setUsers(userSelectorModel->getCheckedItemsInArray(inModelOrder));
    subjects.setAccessGroups(accessGroupSelectorModel->getCheckedItemsInArray(inModelOrder));
    subjects.setDepartments(departmentSelectorModel->getCheckedItemsInArray(inModelOrder));
    QList<db::CheckedItem> shown;
    for (const auto& department : departmentUserFilter->getDepartments()) {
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
    filter.setSubjectSelection(subjects);
    filter.setUserSelection(userSelection);

    db::SavedPage page = uihelper::wrapPageFilter(filter);
    db::SavedComponent_Tables table(0);
    table.setSort({uihelper::serializeSorting(ui->members)});
    QList<db::SavedComponent_TablesSpecialIndexes> expanded;
    QList<int> ids = expandedDepartments.values();
    std::sort(ids.begin(), ids.end());
    for (const int id : qAsConst(ids)) {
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
    userSelectorModel->clearChecked();
    accessGroupSelectorModel->clearChecked();
    departmentSelectorModel->clearChecked();
    if (const auto subjects = filter.getSubjectSelection()) {
        if (const auto users = subjects->getUsers())
            userSelectorModel->setCheckedItemsFromArray(*users);
        if (const auto groups = subjects->getAccessGroups())
            accessGroupSelectorModel->setCheckedItemsFromArray(*groups);
        if (const auto departments = subjects->getDepartments())
            departmentSelectorModel->setCheckedItemsFromArray(*departments);
    }
    const auto userSelection = filter.getUserSelection();
    if (!userSelection)
        return;
    const auto shown = userSelection->getSelectedDepartments();
    if (!shown)
        return;
    departmentUserFilter->clearDepartments();
    const auto items = shown->getItems();
    if (!items.isNull()) {
        for (const db::CheckedItem& item : items.toList()) {
            if (!item.getIsEntity() || item.getEntityType() != db::Department::typeName)
                continue;
            if (const auto department =
                    entityManager->getById<db::Department>(item.getEntityId().value_or(0), EntityQueryMethod::Current))
                departmentUserFilter->addOrRemoveDepartment(department);
        }
    }
    departmentsModel->invalidateFilterRecursive();
}

void UsersAndDepartmentsPage::initModels()
{
    initMembersModel();
    departmentsModel = new DepartmentsTreeModel(entityManager, true, nullptr, common::allAdminAccessLevels, this);
    userSelectorModel = new core::CheckableEntityModel(entityManager, this);
    accessGroupSelectorModel = new core::CheckableEntityModel(entityManager, this);
    departmentSelectorModel =
        new core::DepartmentUserSelectorModel(entityManager, core::DepartmentUserSelectorModel::Departments, this);
    membersModel->setEntityTypeDraggable(db::EntityType::User, true);
    initSelectorFilters();
    departmentUserFilter = new core::DepartmentUserFilter(this);
    departmentsModel->addEntityFilter(departmentUserFilter, core::EntityModel::Manual, -1);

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

// Each selector narrows the members table and the other two selectors to
// what meets its checked entries; the "none" entries stand for the users in
// no department or no access group.
void UsersAndDepartmentsPage::initSelectorFilters()
{
    const std::shared_ptr<common::IEntityService> entities = entityManager;
    const auto mapped = [](core::CheckableEntityModel* source, auto map) {
        auto* filter = new core::EntitySelectorFilter(source);
        filter->useCheckedEntities = false;
        filter->relatedEntitiesFunction = map;
        return filter;
    };

    auto* checkedUsers = new core::EntitySelectorFilter(userSelectorModel);
    departmentMembersFilter = mapped(departmentSelectorModel, mapping<db::Department>(&usersOf));
    setupSelectorCrossFilter<db::User, db::User>(departmentMembersFilter, entities, &departmentCount);
    // One filter for both user lists: its "none" entry asks every user.
    auto* groupMembers = mapped(accessGroupSelectorModel, mapping<db::AccessGroup>(&usersOfGroup));
    setupSelectorCrossFilter<db::User, db::User>(groupMembers, entities, &groupCount);
    auto* groupsOfCheckedUsers = mapped(userSelectorModel, mapping<db::User>(&groupOf));
    setupSelectorCrossFilter<db::AccessGroup, db::AccessGroup>(groupsOfCheckedUsers, entities, &groupUserCount);
    auto* groupsInDepartments =
        mapped(departmentSelectorModel,
               mapping<db::Department>([](const auto& department) { return groupsOfUsers(department->getUsers()); }));
    setupSelectorCrossFilter<db::User, db::AccessGroup>(groupsInDepartments, entities, &departmentCount, &groupOf);
    userDepartmentsFilter = mapped(
        userSelectorModel, mapping<db::User>([](const auto& user) { return withAncestors(user->getDepartment()); }));
    setupSelectorCrossFilter<db::Department, db::Department>(userDepartmentsFilter, entities, &departmentUserCount, {},
                                                             &parentOf);
    auto* departmentsInGroups =
        mapped(accessGroupSelectorModel,
               mapping<db::AccessGroup>([](const auto& group) { return departmentsOfUsers(group->getUsers()); }));
    setupSelectorCrossFilter<db::User, db::Department>(departmentsInGroups, entities, &groupCount, &departmentOf,
                                                       &parentOf);

    const auto automatic = core::EntityModel::Automatic;
    membersModel->addEntityFilter(checkedUsers, automatic, NameColumn);
    membersModel->addEntityFilter(departmentMembersFilter, automatic, 4);
    membersModel->addEntityFilter(groupMembers, automatic, 5);
    userSelectorModel->addEntityFilter(departmentMembersFilter, automatic);
    userSelectorModel->addEntityFilter(groupMembers, automatic);
    accessGroupSelectorModel->addEntityFilter(groupsOfCheckedUsers, automatic);
    accessGroupSelectorModel->addEntityFilter(groupsInDepartments, automatic);
    departmentSelectorModel->addEntityFilter(userDepartmentsFilter, automatic);
    departmentSelectorModel->addEntityFilter(departmentsInGroups, automatic);
}

void UsersAndDepartmentsPage::reloadModels()
{
    reloadingModels = true;
    userSelectorModel->clearChecked();
    departmentSelectorModel->clearChecked();
    accessGroupSelectorModel->clearChecked();
    const auto users = entityManager->getAll<db::User>(EntityQueryMethod::Current);
    const auto departments = entityManager->getAll<db::Department>(EntityQueryMethod::Current);
    userSelectorModel->clearItems();
    userSelectorModel->addEntities(users);
    departmentSelectorModel->clearItems();
    departmentSelectorModel->addEntities(departments);
    departmentSelectorModel->addAuxItem({tr("(Users not in departments)")}, NoneEntry);
    accessGroupSelectorModel->clearItems();
    accessGroupSelectorModel->addEntities(entityManager->getAll<db::AccessGroup>(EntityQueryMethod::Current));
    accessGroupSelectorModel->addAuxItem({tr("(Users not in groups)")}, NoneEntry);
    membersModel->clearItems();
    membersModel->addEntities(users);
    departmentsModel->clearItems();
    departmentsModel->addEntities(departments);
    departmentUserFilter->clearDepartments();
    departmentsModel->invalidateFilterRecursive();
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

    const auto removed = common::Callback<QList<int>>::create(
        this, [this](QList<int>) { updatePermanentDeletionButton(); }, provideContext());
    entitySignals->listenEntitiesRemoved(removed, db::EntityType::User, common::ConstantPredicate::All)->runUnmanaged();

    uihelper::setStyleProperty({ui->departmentsHeader, ui->usersHeader}, "dialog-header", QStringLiteral("h1"));
    uihelper::setStyleProperty({ui->userSelectorFrame, ui->accessGroupSelectorFrame, ui->departmentSelectorFrame},
                               "usersanddepartmentspage", QStringLiteral("selector-box"));
    uihelper::setStyleProperty(ui->filterWrapper, "usersanddepartmentspage", QStringLiteral("filter-holder"), true);
    uihelper::setStyleProperty(ui->userCountLabel, "dialog-information", QStringLiteral("type1"), true);
    updateUserCountLabel();

    initDepartmentsView();
    initMembersView(savedPage);
    initSelectors();

    connect(editorComponent, &EditorComponent::editingStarted, this, &UsersAndDepartmentsPage::onEditingStarted);
    connect(editorComponent, &EditorComponent::editingFinished, this, &UsersAndDepartmentsPage::onEditingFinished);
    connect(ui->members, &QAbstractItemView::doubleClicked, this, [this] { onMemberEditing(); });
    connect(ui->departments, &QAbstractItemView::doubleClicked, this, &UsersAndDepartmentsPage::onDepartmentEditing);
    connect(editorComponent, &EditorComponent::saveRequested, this, &UsersAndDepartmentsPage::onSaveRequested);
    connect(entityManager.get(), &EntityManager::entityUpdated, this, &UsersAndDepartmentsPage::onEntityUpdated);
    connect(membersModel, &QAbstractItemModel::rowsInserted, this, &UsersAndDepartmentsPage::updateUserCountLabel);
    connect(membersModel, &QAbstractItemModel::rowsRemoved, this, &UsersAndDepartmentsPage::updateUserCountLabel);
    connect(membersModel, &QAbstractItemModel::dataChanged, this, &UsersAndDepartmentsPage::updateUserCountLabel);
    connect(departmentsModel, &DepartmentsTreeModel::alreadyInDepartment, this,
            &UsersAndDepartmentsPage::assertUserAlreadyInDepartment);
    connect(ui->exportButton, &QPushButton::clicked, this, &UsersAndDepartmentsPage::onExportUsersClicked);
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

// Opens the row's editor on the next turn, so that its delegate widgets
// are live; the view, the model or the row may be gone by then.
static void openRowEditorLater(QAbstractItemView* view, core::EntityModel* model, const QModelIndex& parent, int row,
                               int column)
{
    const QPersistentModelIndex index = model->index(row, column, parent);
    QTimer::singleShot(0, view,
                       [view = QPointer<QAbstractItemView>(view), model = QPointer<core::EntityModel>(model), index] {
                           if (view && model && index.isValid() && !view->isPersistentEditorOpen(index))
                               view->openPersistentEditor(index);
                       });
}

void UsersAndDepartmentsPage::initDepartmentsView()
{
    QTreeView* tree = ui->departments;
    tree->setHeaderHidden(true);
    tree->setIconSize(QSize(26, 26));
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setFocusPolicy(Qt::NoFocus);
    tree->setAutoScroll(false);
    tree->setDragEnabled(true);
    tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    tree->setAcceptDrops(true);
    tree->viewport()->setAcceptDrops(true);
    tree->setDropIndicatorShown(true);
    tree->setExpandsOnDoubleClick(false);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setModel(departmentsModel);
    tree->setItemDelegateForColumn(0, new DepartmentNameDelegate(tree));
    tree->header()->setStretchLastSection(false);
    if (departmentsModel->columnCount() > 1) {
        tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        tree->header()->setSectionResizeMode(1, QHeaderView::Fixed);
        tree->header()->resizeSection(1, 32);
    }
    const auto departmentAt = [this](const QModelIndex& index) {
        return std::dynamic_pointer_cast<db::Department>(departmentsModel->getEntity(index));
    };
    connect(tree, &QTreeView::expanded, this, [this, departmentAt](const QModelIndex& index) {
        if (const auto department = departmentAt(index))
            expandedDepartments.insert(department->getId());
    });
    connect(tree, &QTreeView::collapsed, this, [this, departmentAt](const QModelIndex& index) {
        if (const auto department = departmentAt(index))
            expandedDepartments.remove(department->getId());
    });
    if (hasFullAccess()) {
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tree, &QWidget::customContextMenuRequested, this, &UsersAndDepartmentsPage::onDepartmentContextMenu);
    }
    connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { updateToolBar(); });

    auto* showUsers = new core::ButtonDelegateWidget(uihelper::UserFilter, core::ButtonDelegateWidget::Checkable, this);
    showUsers->setTooltip(tr("Show users"));
    showUsers->setCheckedTooltip(tr("Hide users"));
    showUsers->setCheckedRule([this, departmentAt](const QModelIndex& index) {
        const auto department = departmentAt(index);
        return department && departmentUserFilter->hasDepartment(department);
    });
    showUsers->setVisibilityRule([departmentAt](const QModelIndex& index) {
        const auto department = departmentAt(index);
        return department && department->getUserCount() > 0;
    });
    connect(showUsers, &core::ButtonDelegateWidget::clicked, this, &UsersAndDepartmentsPage::onDepartmentsRowClicked);
    tree->setItemDelegateForColumn(
        1, new core::WidgetStackerDelegate({{core::WidgetStackerDelegate::Right, {showUsers}}}, this));
    connect(departmentsModel, &core::EntityModel::rowAccessed, this, [this](const QModelIndex& parent, int row) {
        openRowEditorLater(ui->departments, departmentsModel, parent, row, 1);
    });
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

void UsersAndDepartmentsPage::initSelectors()
{
    const auto make = [](core::CheckableEntityModel* model, const QString& title, QFrame* frame) {
        auto* selector = new core::EntitySelector(model, title, core::EntitySelector::NoSelectionList, frame);
        frame->layout()->addWidget(selector);
        selector->setAsFilter(true);
        return selector;
    };
    userSelector = make(userSelectorModel, tr("User"), ui->userSelectorFrame);
    accessGroupSelector = make(accessGroupSelectorModel, tr("Access group"), ui->accessGroupSelectorFrame);
    departmentSelector = make(departmentSelectorModel, tr("Department"), ui->departmentSelectorFrame);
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
    if (!full)
        return;
    departmentToolBar = SmartToolBar::SmartToolBarFactory(ui->departmentToolBarWrapper);
    const auto editorClosed = [this]() -> State { return isEditorOpen() ? State() : State(tr("Editor is not open")); };
    departmentToolBar->addToolButton(
        uihelper::Add2, tr("Add department"), [this] { onDepartmentAddButtonClicked(); }, editorClosed);
    departmentToolBar->addToolButton(
        uihelper::Delete2, tr("Delete department"), [this] { onDeleteDepartmentButtonClicked(); },
        [this, editorClosed]() -> State {
            if (const State closed = editorClosed())
                return closed;
            if (getSelectedDepartmentIds().isEmpty())
                return tr("No department selected");
            return std::nullopt;
        });
    departmentToolBar->addToolButton(
        uihelper::Unassign, tr("Unassign"), [this] { onUnassigneButtonClicked(); },
        [this, editorClosed]() -> State {
            if (const State closed = editorClosed())
                return closed;
            const QModelIndexList selected = ui->departments->selectionModel()->selectedIndexes();
            if (selected.isEmpty())
                return tr("No department or user selected");
            const auto entity = departmentsModel->getEntity(selected.first());
            if (!std::dynamic_pointer_cast<db::Department>(entity) && !std::dynamic_pointer_cast<db::User>(entity))
                return tr("Selected item is neither a department nor a user");
            return std::nullopt;
        });
    auto* more = AdditionalToolButton::createIcon(departmentToolBar);
    more->addAction(
        uihelper::Edit, tr("Edit department"), [this] { onEditDepartmentClicked(); },
        [this]() -> State {
            if (isEditorOpen())
                return tr("Editor is open");
            if (getSelectedDepartmentIds().size() != 1)
                return tr("Not exactly one department selected");
            return std::nullopt;
        },
        [] {});
    more->addAction(
        uihelper::Operation15, tr("Assign responsible users"), [this] { onAssignResponsibleUsersClicked(); },
        [this]() -> State { return isEditorOpen() ? State(tr("Editor is open")) : State(); }, [] {});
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

UsersAndDepartmentsPage* UsersAndDepartmentsPage::getContext()
{
    return this;
}

QList<int> UsersAndDepartmentsPage::getSelectedDepartmentIds() const
{
    QList<int> ids;
    if (!departmentsModel || !ui->departments->selectionModel())
        return ids;
    for (const QModelIndex& index : ui->departments->selectionModel()->selectedIndexes()) {
        const auto department = std::dynamic_pointer_cast<db::Department>(departmentsModel->getEntity(index));
        if (department && !ids.contains(department->getId()))
            ids << department->getId();
    }
    return ids;
}

// Nothing is saved while a department name is out of length or repeated on
// its level.
bool UsersAndDepartmentsPage::checkDepartmentNames()
{
    const auto departments = entityManager->getAll<db::Department>(EntityQueryMethod::Current);
    QStringList wrongNames;
    for (const auto& department : departments) {
        if (!common::RegexValidation::exactMatch(common::RegexValidation::REGEX_CUSTOM_1_100, department->getName()))
            wrongNames << department->getName();
        const auto parent = department->getParent();
        for (const auto& other : departments) {
            if (other->getId() == department->getId() || other->getParent() != parent
                || other->getName() != department->getName())
                continue;
            ModalMessageBox::exec({QMessageBox::Warning, this, tr("Department name already exists"),
                                   tr("Department names on the same level must be unique! \nWrong department name: ")
                                       + department->getName(),
                                   QMessageBox::Ok, QMessageBox::Ok});
            return false;
        }
    }
    if (wrongNames.isEmpty())
        return true;
    ModalMessageBox::exec({QMessageBox::Warning, this, tr("Wrong department name"),
                           tr("Department name length must be between 1 and 100. Wrong names are: ")
                               + wrongNames.join(QStringLiteral(", ")),
                           QMessageBox::Ok, QMessageBox::Ok});
    return false;
}

void UsersAndDepartmentsPage::onSaveRequested()
{
    if (checkDepartmentNames())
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

std::shared_ptr<db::User> asUser(const std::shared_ptr<db::Entity>& entity)
{
    return entity && entity->getType() == db::EntityType::User ? std::static_pointer_cast<db::User>(entity) : nullptr;
}

bool isMember(const std::shared_ptr<db::User>& user)
{
    return user->getDepartmentCount(common::ConstantPredicate::All, common::RelationQueryMethod::Current,
                                    EntityQueryMethod::Current)
        > 0;
}

// The first free name of the series: the base, then base_1, base_2, ...
QString freeDepartmentName(const QList<std::shared_ptr<db::Department>>& others, const QString& base)
{
    QString candidate = base;
    int counter = 0;
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& other : others) {
            if (other->getName() == candidate) {
                candidate = base + QLatin1Char('_') + QString::number(++counter);
                taken = true;
            }
        }
    }
    return candidate;
}

// Children before their parents, each department once.
void removeWithSubDepartments(const std::shared_ptr<db::Department>& department, QSet<const db::Entity*>& removed)
{
    if (removed.contains(department.get()))
        return;
    removed.insert(department.get());
    for (const auto& sub : DepartmentsTreeModel::childrenOf(department))
        removeWithSubDepartments(sub, removed);
    department->remove();
}

} // namespace

void UsersAndDepartmentsPage::onDepartmentAddButtonClicked()
{
    QTreeView* tree = ui->departments;
    std::shared_ptr<db::Department> parent;
    QModelIndex parentIndex;
    const QModelIndexList selected = tree->selectionModel()->selectedIndexes();
    if (!selected.isEmpty()) {
        const QModelIndex first = selected.first().sibling(selected.first().row(), 0);
        parentIndex = DepartmentsTreeModel::departmentAt(departmentsModel, first) ? first : first.parent();
        parent = DepartmentsTreeModel::departmentAt(departmentsModel, parentIndex);
        if (!parent)
            parentIndex = QModelIndex();
    }
    auto department = std::static_pointer_cast<db::Department>(entityManager->create(db::EntityType::Department));
    auto others = entityManager->getAll<db::Department>(EntityQueryMethod::Current);
    others.removeAll(department);
    department->setName(freeDepartmentName(others, tr("New department")));
    if (parent) {
        department->setParent(parent);
        parent->addSubDepartment(department);
    }
    const QModelIndex added = departmentsModel->addEntity(department, parentIndex);
    const QModelIndex index = departmentsModel->indexOfEntity(department);
    if (!added.isValid() || !index.isValid())
        return;
    if (parentIndex.isValid())
        tree->expand(parentIndex);
    tree->expand(index);
    tree->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    tree->setCurrentIndex(index);
    tree->edit(index);
}

void UsersAndDepartmentsPage::onDeleteDepartmentButtonClicked()
{
    QList<std::shared_ptr<db::Department>> departments;
    for (const QModelIndex& index : ui->departments->selectionModel()->selectedIndexes()) {
        const auto department = DepartmentsTreeModel::departmentAt(departmentsModel, index);
        if (department && !departments.contains(department))
            departments << department;
    }
    QSet<const db::Entity*> removed;
    for (const auto& department : qAsConst(departments)) {
        removeWithSubDepartments(department, removed);
        departmentsModel->removeEntity(department);
    }
}

void UsersAndDepartmentsPage::onEditDepartmentClicked()
{
    const QList<int> ids = getSelectedDepartmentIds();
    if (ids.isEmpty())
        return;
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IDepartmentDialog>(
        this, {ids},
        [this](common::IDepartmentDialog* dialog) {
            if (runAccepted(this, dialog->dialog(), tr("Edit department")))
                revert();
        },
        "The department dialog");
}

void UsersAndDepartmentsPage::onDepartmentContextMenu(const QPoint& pos)
{
    const QModelIndex index = ui->departments->indexAt(pos);
    const auto entity = index.isValid() ? departmentsModel->getEntity(index.sibling(index.row(), 0)) : nullptr;
    const bool isDepartment = entity && entity->getType() == db::EntityType::Department;
    if (!isDepartment && !asUser(entity))
        return;
    const bool editing = isEditorOpen();
    QMenu menu;
    std::function<void()> chosen;
    const auto entry = [&menu, &chosen](const QString& text, std::function<void()> action) {
        QAction* added = menu.addAction(text);
        QObject::connect(added, &QAction::triggered, &menu, [&chosen, action] { chosen = action; });
        return added;
    };
    if (isDepartment && editing)
        entry(tr("Delete department"), [this] { onDeleteDepartmentButtonClicked(); });
    if (isDepartment && !editing) {
        entry(tr("Edit department"), [this] {
            onEditDepartmentClicked();
        })->setEnabled(getSelectedDepartmentIds().size() == 1);
        entry(tr("Assign responsible users"), [this] { onAssignResponsibleUsersClicked(); });
        entry(tr("Department history"), [this] { openDepartmentHistory(); });
    }
    if (editing)
        entry(tr("Unassign"), [this] { onUnassigneButtonClicked(); });
    if (menu.isEmpty())
        return;
    menu.exec(ui->departments->viewport()->mapToGlobal(pos));
    if (chosen)
        chosen();
}

void UsersAndDepartmentsPage::onAssignResponsibleUsersClicked()
{
    UIFactory::openAvailableDialogAfterSaveOrDiscard<common::IAssignResponsibleUsersDialog>(
        this, {},
        [this](common::IAssignResponsibleUsersDialog* dialog) {
            if (runAccepted(this, dialog->dialog(), tr("Assign responsible users")))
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
        this, {QMap<QString, QVariant>{{QStringLiteral("userId"), 0}}},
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
        this, {QMap<QString, QVariant>{{QStringLiteral("userId"), users.first()->getId()}}},
        [this](common::IAddUserDialog* dialog) { onEditUserDialogInitialized(dialog); }, "The user dialog");
}

void UsersAndDepartmentsPage::onUserProfileButtonClicked(const QModelIndex&)
{
    for (const auto& user : getSelectedUsers()) {
        const QMap<QString, QVariant> args{{QStringLiteral("userId"), user->getId()}};
        try {
            UIFactory::createUndockedWidget<common::IUserDatasheet>(
                tr("%1 - User datasheet").arg(user->getDisplayName()), {args, true, mainWindow->mainWindowWidget()})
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
        if (isMember(user)) {
            const auto department = user->getDepartment(EntityQueryMethod::Current);
            if (department && !affected.contains(department))
                affected << department;
        }
        qDebug() << "removing user: " << user->getId();
        user->remove();
    }
    membersModel->removeEntities(users);
    userSelectorModel->removeEntities(users);
    departmentsModel->removeEntities(users);
    QTimer::singleShot(0, departmentsModel, [model = departmentsModel, affected] { model->updateEntities(affected); });
    if (placeholder)
        placeholder->notifyDataChanged();
}

void UsersAndDepartmentsPage::onUnassigneButtonClicked()
{
    QList<std::shared_ptr<db::Entity>> removed;
    QList<std::shared_ptr<db::Entity>> toTop;
    QList<std::shared_ptr<db::Entity>> affected;
    const auto markAffected = [&affected](const std::shared_ptr<db::Entity>& entity) {
        if (entity && !affected.contains(entity))
            affected << entity;
    };
    for (const QModelIndex& index : ui->departments->selectionModel()->selectedIndexes()) {
        const auto entity = departmentsModel->getEntity(index.sibling(index.row(), 0));
        if (!entity || removed.contains(entity))
            continue;
        if (const auto department = DepartmentsTreeModel::departmentAt(departmentsModel, index)) {
            const auto parent = DepartmentsTreeModel::parentOf(department);
            if (!parent)
                continue;
            DepartmentsTreeModel::detachFromParent(department);
            removed << department;
            toTop << department;
            markAffected(department);
            markAffected(parent);
        } else if (const auto user = asUser(entity)) {
            if (isMember(user))
                markAffected(user->getDepartment(EntityQueryMethod::Current));
            user->clearDepartment();
            removed << user;
        }
    }
    departmentsModel->removeEntities(removed);
    departmentsModel->addEntities(toTop);
    QTimer::singleShot(0, departmentsModel, [model = departmentsModel, affected] { model->updateEntities(affected); });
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
        this, {db::EntityType::User, users.first()->getId()},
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
        if (const auto user = asUser(membersModel->getEntity(row)))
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
    const QModelIndex row = sourceIndex.sibling(sourceIndex.row(), 0);
    const auto department = DepartmentsTreeModel::departmentAt(departmentsModel, row);
    if (!department)
        return;
    departmentUserFilter->addOrRemoveDepartment(department);
    departmentsModel->invalidateFilter(row);
    const QPersistentModelIndex expand(row);
    QTimer::singleShot(0, ui->departments, [tree = ui->departments, expand] {
        if (expand.isValid())
            tree->expand(expand);
    });
}

void UsersAndDepartmentsPage::onEntityUpdated(std::shared_ptr<db::Entity> entity)
{
    if (!entity || entity->getType() != db::EntityType::Department || !departmentsModel)
        return;
    const auto department = std::static_pointer_cast<db::Department>(entity);
    if (!common::RegexValidation::exactMatch(common::RegexValidation::REGEX_CUSTOM_1_100, department->getName())) {
        QTimer::singleShot(0, this, [this] {
            ModalMessageBox::exec({QMessageBox::Warning, this, tr("Wrong department name"),
                                   tr("Department name length must be between 1 and 100."), QMessageBox::Ok,
                                   QMessageBox::Ok});
        });
    }
    const QModelIndex index = departmentsModel->indexOfEntity(department);
    if (index.isValid())
        ui->departments->scrollTo(index);
}

void UsersAndDepartmentsPage::onEditingStarted()
{
    ui->departments->setDragDropMode(QAbstractItemView::DragDrop);
    ui->members->setDragDropMode(QAbstractItemView::DragOnly);
    ui->imageWrapper->setVisible(true);
    animateDragHint(0, 60);
    ui->departments->setEditTriggers(QAbstractItemView::DoubleClicked);
}

void UsersAndDepartmentsPage::onEditingFinished()
{
    ui->departments->setDragDropMode(QAbstractItemView::NoDragDrop);
    ui->members->setDragDropMode(QAbstractItemView::NoDragDrop);
    animateDragHint(60, 0);
    ui->departments->setEditTriggers(QAbstractItemView::NoEditTriggers);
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
    const auto department = DepartmentsTreeModel::departmentAt(departmentsModel, topLeft);
    if (!department)
        return;
    departmentSelectorModel->updateEntity(department);
    membersModel->updateEntities(department->getUsers(EntityQueryMethod::Current));
}

void UsersAndDepartmentsPage::updateUsersOnDepartmentsRowChanged(const QModelIndex& parent, int first, int last)
{
    if (reloadingModels)
        return;
    QList<std::shared_ptr<db::User>> users;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = departmentsModel->index(row, 0, parent);
        if (const auto department = DepartmentsTreeModel::departmentAt(departmentsModel, index)) {
            for (const auto& user : department->getUsers(EntityQueryMethod::Current)) {
                if (!users.contains(user))
                    users << user;
            }
        } else if (const auto user = asUser(departmentsModel->getEntity(index))) {
            if (!users.contains(user))
                users << user;
        }
    }
    departmentMembersFilter->refresh();
    userDepartmentsFilter->refresh();
    membersModel->updateEntities(users);
    membersModel->invalidateFilter();
    userSelectorModel->invalidateFilterRecursive();
}

void UsersAndDepartmentsPage::updateSelectorOnDepartmentsRowRemoved(const QModelIndex& parent, int first, int last)
{
    if (reloadingModels)
        return;
    for (int row = first; row <= last; ++row) {
        if (const auto department =
                DepartmentsTreeModel::departmentAt(departmentsModel, departmentsModel->index(row, 0, parent)))
            departmentSelectorModel->removeEntity(department);
    }
}

void UsersAndDepartmentsPage::updateSelectorOnDepartmentsRowInserted(const QModelIndex& parent, int first, int last)
{
    if (reloadingModels)
        return;
    for (int row = first; row <= last; ++row) {
        const auto department =
            DepartmentsTreeModel::departmentAt(departmentsModel, departmentsModel->index(row, 0, parent));
        if (!department || departmentSelectorModel->indexOfEntity(department).isValid())
            continue;
        const auto above = DepartmentsTreeModel::parentOf(department);
        departmentSelectorModel->addEntity(department,
                                           above ? departmentSelectorModel->indexOfEntity(above) : QModelIndex());
    }
}

void UsersAndDepartmentsPage::assertUserAlreadyInDepartment(QList<QPair<QString, QString>> usersAlreadyInDepartment)
{
    if (usersAlreadyInDepartment.isEmpty())
        return;
    const auto& pairs = usersAlreadyInDepartment;
    const QString department = pairs.first().second;
    const bool oneDepartment = std::all_of(pairs.cbegin(), pairs.cend(),
                                           [&department](const auto& pair) { return pair.second == department; });
    QString text;
    if (pairs.size() == 1) {
        text = tr("User %1 is already assigned to %2 department.").arg(pairs.first().first, department);
    } else {
        QStringList lines;
        for (const auto& pair : pairs) {
            if (lines.size() == 5) {
                lines << tr("And %1 more").arg(pairs.size() - 5);
                break;
            }
            lines << (oneDepartment ? pair.first : QStringLiteral("%1 is assigned to %2").arg(pair.first, pair.second));
        }
        text = oneDepartment
            ? tr("The following users are already assigned to %1:\n%2").arg(department, lines.join(QLatin1Char('\n')))
            : tr("The following users are already assigned to their departments:\n%1")
                  .arg(lines.join(QLatin1Char('\n')));
    }
    ModalMessageBox::exec(
        {QMessageBox::Warning, this, tr("Department assignment"), text, QMessageBox::Ok, QMessageBox::Ok});
}

// Import and export

namespace {

using Codes = common::ImportExportErrorCodes;
using Format = common::IExportFormatSelectorDialog;

// Every format of a user list but the decimal point.
const auto UserListFormats =
    Format::ExportContext(Format::NameFormatField | Format::DateFormatField | Format::CardFormatField
                          | Format::SeparatorField | Format::LanguageField);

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
    return ImportExportHelper::criticalImportMessage(result, messages);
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
        this, {false, UserListFormats},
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
        this, {true, UserListFormats},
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
    // What follows may open the selector again: it goes on once this one is gone.
    connect(
        window, &QObject::destroyed, this, [this, check] { checkImportFile(check); }, Qt::QueuedConnection);
}

void UsersAndDepartmentsPage::checkImportFile(ImportCheck check)
{
    const QString path =
        fileDialogHandler->getOpenFileName(this, tr("Open Excel Document"), core::FileDialogHandler::documentsFolder(),
                                           QStringLiteral("*.xlsx"), nullptr, {});
    if (path.isEmpty())
        return;
    const std::optional<QByteArray> content = ImportExportHelper::readImportFile(this, path);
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
        ModalMessageBox::ask(this, QMessageBox::Warning, tr("Import error"), criticalImportMessage(result),
                             QMessageBox::Ok);
        emit importFailed();
        return;
    }

    const QList<common::ImportErrorErrors> unknownColumns = result.getErrorsByCode(Codes::UnknownColumn);
    if (!unknownColumns.isEmpty()) {
        QString columns;
        for (const auto& column : unknownColumns)
            columns += column.InvalidValue_ + QLatin1Char('\t')
                + ImportExportHelper::rc2AnNotation(column.row_, column.column_) + QLatin1Char('\n');
        ModalMessageBox::ask(this, QMessageBox::Information, tr("Import warning"),
                             tr("The following column names were not recognized:\n%1").arg(columns), QMessageBox::Ok);
    }
    if (unknownIds > 0) {
        const QString text =
            tr("There are some (%1) users in the import file with and ID that does not exists in the database. Some of "
               "the faulty cells:\n\n")
                .arg(unknownIds)
            + ImportExportHelper::cellList(result, Codes::CreatorFoundNonexistantEntity) + QStringLiteral("\n\n")
            + tr("Are you sure you wanted to create these users instead of updating them?");
        if (ModalMessageBox::ask(this, QMessageBox::Warning, tr("Import warning"), text,
                                 QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
    }
    if (ModalMessageBox::ask(this, QMessageBox::Information, tr("Import"),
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
                                                            core::FileDialogHandler::documentsFolder(),
                                                            QStringLiteral("*.zip"), nullptr, {});
    if (path.isEmpty())
        return;
    if (ModalMessageBox::ask(
            this, QMessageBox::Question, tr("Import users"),
            tr("In the selected ZIP file all JPG and PNG images with filename matching exactly one user's display name "
               "will be imported. If more filenames are matching the same username, only the first image will be "
               "imported."),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        != QMessageBox::Ok)
        return;
    qDebug().noquote() << "\nImport photos from: " << path << "\n";
    const std::optional<QByteArray> archive = ImportExportHelper::readImportFile(this, path);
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
        ModalMessageBox::ask(this, QMessageBox::Information, tr("Import completed"),
                             tr("Photos successfully imported."), QMessageBox::Ok);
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
        ModalMessageBox::ask(this, QMessageBox::Warning, tr("Unmatched images"), text, QMessageBox::Ok);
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
    ModalMessageBox::ask(this, QMessageBox::Critical, title, text, QMessageBox::Ok);
}

// Permanent deletion and bans

void UsersAndDepartmentsPage::onPermanentDeletionClicked()
{
    const QMap<QString, QVariant> args{{QStringLiteral("guestMode"), false}};
    const QString title = tr("Permanently delete users");
    UIFactory::openDialogAfterSaveOrDiscard<common::IPermanentUserDeletionDialog>(
        this, {args},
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
        this, {}, [title](common::IBruteforceBannedUsersDialog* dialog) {
            QDialog* window = dialog->dialog();
            window->setWindowTitle(title);
            window->exec();
        });
}

} // namespace sarvik::client

template class sarvik::client::FilterBoxBase<sarvik::client::UsersAndDepartmentsPage>;
