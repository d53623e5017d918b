#include "users/private/UsersPageSelectors.h"

#include "entitymanager/EntityManager.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModel.h"
#include "models/filters/EntitySelectorFilter.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "selectors/EntitySelector.h"
#include "users/DepartmentsTreeModel.h"
#include "users/private/SelectorCrossFilter.h"

#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_SubjectSelection.h"
#include "sarvik/db/User.h"

#include <QLayout>
#include <QSet>

#include <functional>
#include <optional>

namespace sarvik::client {

namespace {

constexpr int NoneEntry = 0;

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

// A reading shared by the lists that the source's checks narrow: from the
// first filter that a check reaches to the last (wired around the filters'
// own wiring, see forgetAfterChecks).
std::shared_ptr<NoneEntryReading> readingFor(core::CheckableEntityModel* source)
{
    auto reading = std::make_shared<NoneEntryReading>();
    QObject::connect(source, &core::CheckableEntityModel::checkedChanged, source, [reading] {
        reading->shared = true;
        reading->answers.clear();
    });
    return reading;
}

void forgetAfterChecks(core::CheckableEntityModel* source, const std::shared_ptr<NoneEntryReading>& reading)
{
    QObject::connect(source, &core::CheckableEntityModel::checkedChanged, source, [reading] {
        reading->shared = false;
        reading->answers.clear();
    });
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

UsersPageSelectors::UsersPageSelectors(std::shared_ptr<EntityManager> entityManager, core::EntityModel* members,
                                       int nameColumn, int departmentColumn, int groupColumn, QObject* parent)
    : QObject(parent), entityManager(std::move(entityManager))
{
    userSelectorModel = new core::CheckableEntityModel(this->entityManager, this);
    accessGroupSelectorModel = new core::CheckableEntityModel(this->entityManager, this);
    departmentSelectorModel = new core::DepartmentUserSelectorModel(
        this->entityManager, core::DepartmentUserSelectorModel::Departments, this);
    initFilters(members, nameColumn, departmentColumn, groupColumn);
    connect(this->entityManager.get(), &EntityManager::entityRelationsChanged, this,
            &UsersPageSelectors::followMemberships);
}

void UsersPageSelectors::followMemberships(const std::shared_ptr<db::Entity>& entity)
{
    if (membershipsChanged || !dynamic_cast<const db::User*>(entity.get()))
        return;
    membershipsChanged = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            membershipsChanged = false;
            // A filter whose entities stay tells nobody.
            for (core::EntitySelectorFilter* filter : qAsConst(filters))
                filter->refresh();
        },
        Qt::QueuedConnection);
}

UsersPageSelectors::~UsersPageSelectors() = default;

void UsersPageSelectors::initFilters(core::EntityModel* members, int nameColumn, int departmentColumn, int groupColumn)
{
    const auto mapped = [](core::CheckableEntityModel* source, auto map) {
        auto* filter = new core::EntitySelectorFilter(source);
        filter->useCheckedEntities = false;
        filter->relatedEntitiesFunction = map;
        return filter;
    };

    using db::HandleType;
    const auto inNoDepartment = readingFor(departmentSelectorModel);
    const auto inNoGroup = readingFor(accessGroupSelectorModel);
    const auto groupsWithoutUsers = readingFor(userSelectorModel);
    const auto departmentsWithoutUsers = readingFor(userSelectorModel);

    auto* checkedUsers = new core::EntitySelectorFilter(userSelectorModel);
    departmentMembersFilter = mapped(departmentSelectorModel, mapping<db::Department>(&usersOf));
    setupSelectorCrossFilter<db::User>(departmentMembersFilter, entityManager,
                                       HandleType::DepartmentUserRelation_DepartmentHandle, inNoDepartment);
    // One filter for both user lists.
    auto* groupMembers = mapped(accessGroupSelectorModel, mapping<db::AccessGroup>(&usersOfGroup));
    setupSelectorCrossFilter<db::User>(groupMembers, entityManager,
                                       HandleType::AccessGroupUserRelation_AccessGroupHandle, inNoGroup);
    auto* groupsOfCheckedUsers = mapped(userSelectorModel, mapping<db::User>(&groupOf));
    setupSelectorCrossFilter<db::AccessGroup>(groupsOfCheckedUsers, entityManager,
                                              HandleType::AccessGroupUserRelation_UsersHandle, groupsWithoutUsers);
    auto* groupsInDepartments =
        mapped(departmentSelectorModel,
               mapping<db::Department>([](const auto& department) { return groupsOfUsers(department->getUsers()); }));
    setupSelectorCrossFilter<db::AccessGroup>(groupsInDepartments, entityManager,
                                              HandleType::DepartmentUserRelation_DepartmentHandle, inNoDepartment,
                                              HandleType::AccessGroupUserRelation_UsersHandle);
    userDepartmentsFilter = mapped(
        userSelectorModel, mapping<db::User>([](const auto& user) { return withAncestors(user->getDepartment()); }));
    setupSelectorCrossFilter<db::Department>(userDepartmentsFilter, entityManager,
                                             HandleType::DepartmentUserRelation_UsersHandle, departmentsWithoutUsers,
                                             {}, &DepartmentsTreeModel::childrenOf);
    auto* departmentsInGroups =
        mapped(accessGroupSelectorModel,
               mapping<db::AccessGroup>([](const auto& group) { return departmentsOfUsers(group->getUsers()); }));
    setupSelectorCrossFilter<db::Department>(
        departmentsInGroups, entityManager, HandleType::AccessGroupUserRelation_AccessGroupHandle, inNoGroup,
        HandleType::DepartmentUserRelation_UsersHandle, &DepartmentsTreeModel::childrenOf);
    filters = {departmentMembersFilter, groupMembers,          groupsOfCheckedUsers,
               groupsInDepartments,     userDepartmentsFilter, departmentsInGroups};
    forgetAfterChecks(departmentSelectorModel, inNoDepartment);
    forgetAfterChecks(accessGroupSelectorModel, inNoGroup);
    forgetAfterChecks(userSelectorModel, groupsWithoutUsers);
    forgetAfterChecks(userSelectorModel, departmentsWithoutUsers);

    const auto automatic = core::EntityModel::Automatic;
    members->addEntityFilter(checkedUsers, automatic, nameColumn);
    members->addEntityFilter(departmentMembersFilter, automatic, departmentColumn);
    members->addEntityFilter(groupMembers, automatic, groupColumn);
    userSelectorModel->addEntityFilter(departmentMembersFilter, automatic);
    userSelectorModel->addEntityFilter(groupMembers, automatic);
    accessGroupSelectorModel->addEntityFilter(groupsOfCheckedUsers, automatic);
    accessGroupSelectorModel->addEntityFilter(groupsInDepartments, automatic);
    departmentSelectorModel->addEntityFilter(userDepartmentsFilter, automatic);
    departmentSelectorModel->addEntityFilter(departmentsInGroups, automatic);
}

void UsersPageSelectors::initSelectors(QFrame* users, QFrame* accessGroups, QFrame* departments)
{
    const auto make = [](core::CheckableEntityModel* model, const QString& title, QFrame* frame) {
        auto* selector = new core::EntitySelector(model, title, core::EntitySelector::NoSelectionList, frame);
        frame->layout()->addWidget(selector);
        selector->setAsFilter(true);
        return selector;
    };
    userSelector = make(userSelectorModel, tr("User"), users);
    accessGroupSelector = make(accessGroupSelectorModel, tr("Access group"), accessGroups);
    departmentSelector = make(departmentSelectorModel, tr("Department"), departments);
}

void UsersPageSelectors::fill(const QList<std::shared_ptr<db::User>>& users,
                              const QList<std::shared_ptr<db::Department>>& departments,
                              const QList<std::shared_ptr<db::AccessGroup>>& groups)
{
    userSelectorModel->clearChecked();
    departmentSelectorModel->clearChecked();
    accessGroupSelectorModel->clearChecked();
    userSelectorModel->clearItems();
    userSelectorModel->addEntities(users);
    departmentSelectorModel->clearItems();
    departmentSelectorModel->addEntities(departments);
    departmentSelectorModel->addAuxItem({tr("(Users not in departments)")}, NoneEntry);
    accessGroupSelectorModel->clearItems();
    accessGroupSelectorModel->addEntities(groups);
    accessGroupSelectorModel->addAuxItem({tr("(Users not in groups)")}, NoneEntry);
}

db::SavedFilterFilter_SubjectSelection UsersPageSelectors::checked() const
{
    // No orderer: the arrays keep the models' order.
    const std::function<int(core::EntityModelItem*, core::EntityModelItem*)> inModelOrder;
    db::SavedFilterFilter_SubjectSelection subjects(0);
    subjects.setUsers(userSelectorModel->getCheckedItemsInArray(inModelOrder));
    subjects.setAccessGroups(accessGroupSelectorModel->getCheckedItemsInArray(inModelOrder));
    subjects.setDepartments(departmentSelectorModel->getCheckedItemsInArray(inModelOrder));
    return subjects;
}

void UsersPageSelectors::clearChecked()
{
    userSelectorModel->clearChecked();
    accessGroupSelectorModel->clearChecked();
    departmentSelectorModel->clearChecked();
}

void UsersPageSelectors::setChecked(const db::SavedFilterFilter_SubjectSelection& subjects)
{
    if (const auto users = subjects.getUsers())
        userSelectorModel->setCheckedItemsFromArray(*users);
    if (const auto groups = subjects.getAccessGroups())
        accessGroupSelectorModel->setCheckedItemsFromArray(*groups);
    if (const auto departments = subjects.getDepartments())
        departmentSelectorModel->setCheckedItemsFromArray(*departments);
}

void UsersPageSelectors::departmentChanged(const std::shared_ptr<db::Department>& department)
{
    departmentSelectorModel->updateEntity(department);
}

void UsersPageSelectors::departmentRowsRemoved(const core::EntityModel& tree, const QModelIndex& parent, int first,
                                               int last)
{
    for (int row = first; row <= last; ++row) {
        if (const auto department = DepartmentsTreeModel::departmentAt(&tree, tree.index(row, 0, parent)))
            departmentSelectorModel->removeEntity(department);
    }
}

void UsersPageSelectors::departmentRowsInserted(const core::EntityModel& tree, const QModelIndex& parent, int first,
                                                int last)
{
    for (int row = first; row <= last; ++row) {
        const auto department = DepartmentsTreeModel::departmentAt(&tree, tree.index(row, 0, parent));
        if (!department || departmentSelectorModel->indexOfEntity(department).isValid())
            continue;
        const auto above = DepartmentsTreeModel::parentOf(department);
        departmentSelectorModel->addEntity(department,
                                           above ? departmentSelectorModel->indexOfEntity(above) : QModelIndex());
    }
}

void UsersPageSelectors::refreshMemberships()
{
    departmentMembersFilter->refresh();
    userDepartmentsFilter->refresh();
    userSelectorModel->invalidateFilterRecursive();
}

void UsersPageSelectors::removeUsers(const QList<std::shared_ptr<db::User>>& users)
{
    userSelectorModel->removeEntities(users);
}

} // namespace sarvik::client
