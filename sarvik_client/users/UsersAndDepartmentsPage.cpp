#include "users/UsersAndDepartmentsPage.h"

#include "ui_UsersAndDepartmentsPage.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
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
#include "session/IFileDialogHandler.h"
#include "session/IMainWindow.h"
#include "session/SessionServiceBundle.h"
#include "ui/UIFactory.h"
#include "users/DepartmentsTreeModel.h"
#include "users/SelectorCrossFilter.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/DragDropWidget.h"
#include "widgets/EditorComponent.h"
#include "widgets/InfoBar.h"
#include "widgets/PlaceholderTutorial.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IBruteforceBannedUsersDialog.h"
#include "sarvik/common/ui/IPermanentUserDeletionDialog.h"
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

#include <QDialog>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <functional>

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
    const auto indexes = uihelper::getPageTable(savedPage).getSpecialIndexes();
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
    auto changes = entityManager->getDataSetForPersist();
    entityManager->addEntityChangesToDataSet<db::User>(changes);
    entityManager->addEntityChangesToDataSet<db::Department>(changes);
    entityManager->addRelationChangesToDataSet<db::DepartmentParentRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::DepartmentSubDepartmentsRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::DepartmentUserRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::DepartmentResponsibleUserRelation>(changes);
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
    departmentsModel = new DepartmentsTreeModel(entityManager, true, nullptr, {}, this);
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
    setupSelectorCrossFilter<db::Department, db::User, db::User>(departmentMembersFilter, entities, &usersOf);
    core::EntitySelectorFilter* groupMembers[2];
    for (auto*& filter : groupMembers) {
        filter = mapped(accessGroupSelectorModel, mapping<db::AccessGroup>(&usersOfGroup));
        setupSelectorCrossFilter<db::AccessGroup, db::User, db::User>(filter, entities, &usersOfGroup);
    }
    auto* groupsOfCheckedUsers = mapped(userSelectorModel, mapping<db::User>(&groupOf));
    setupSelectorCrossFilter<db::User, db::AccessGroup, db::AccessGroup>(groupsOfCheckedUsers, entities, &groupOf);
    auto* groupsInDepartments =
        mapped(departmentSelectorModel,
               mapping<db::Department>([](const auto& department) { return groupsOfUsers(department->getUsers()); }));
    setupSelectorCrossFilter<db::Department, db::User, db::AccessGroup>(groupsInDepartments, entities, &usersOf,
                                                                        &groupOf);
    userDepartmentsFilter = mapped(
        userSelectorModel, mapping<db::User>([](const auto& user) { return withAncestors(user->getDepartment()); }));
    setupSelectorCrossFilter<db::User, db::Department, db::Department>(userDepartmentsFilter, entities, &departmentOf,
                                                                       {}, &parentOf);
    auto* departmentsInGroups =
        mapped(accessGroupSelectorModel,
               mapping<db::AccessGroup>([](const auto& group) { return departmentsOfUsers(group->getUsers()); }));
    setupSelectorCrossFilter<db::AccessGroup, db::User, db::Department>(departmentsInGroups, entities, &usersOfGroup,
                                                                        &departmentOf, &parentOf);

    const auto automatic = core::EntityModel::Automatic;
    membersModel->addEntityFilter(checkedUsers, automatic, NameColumn);
    membersModel->addEntityFilter(departmentMembersFilter, automatic, 4);
    membersModel->addEntityFilter(groupMembers[0], automatic, 5);
    userSelectorModel->addEntityFilter(departmentMembersFilter, automatic);
    userSelectorModel->addEntityFilter(groupMembers[1], automatic);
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
    editorComponent->setMinimumSize(10, 10);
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
    const auto sorts = uihelper::getPageTable(savedPage).getSort();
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
    uihelper::initializeTable(view, membersModel, false);
    view->setItemDelegateForColumn(NameColumn, stacker);
    connect(membersModel, &core::EntityModel::rowAccessed, this, [this](const QModelIndex& parent, int row) {
        openRowEditorLater(ui->members, membersModel, parent, row, NameColumn);
    });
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
                [this] { return usersSelectedWhileClosed(); }, [] {});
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
        if (!common::RegexValidation::REGEX_CUSTOM_1_100.exactMatch(department->getName()))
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
        if (!common::RegexValidation::REGEX_CUSTOM_1_100.exactMatch(department->getName()))
            return false;
    }
    return PageBase::saving();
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
