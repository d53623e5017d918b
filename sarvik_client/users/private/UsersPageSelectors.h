#pragma once

#include <QFrame>
#include <QList>
#include <QModelIndex>
#include <QObject>

#include <memory>

namespace sarvik::db {
class AccessGroup;
class Entity;
class Department;
class SavedFilterFilter_SubjectSelection;
class User;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

namespace core {
class CheckableEntityModel;
class DepartmentUserSelectorModel;
class EntityModel;
class EntitySelector;
class EntitySelectorFilter;
} // namespace core

// The users page's three filter selectors (users, access groups, departments). Each narrows the members table and
// the other two selectors to what meets its checked entries; the "none" entries stand for the users in no department
// or no access group.
class UsersPageSelectors : public QObject
{
    Q_OBJECT

public:
    // The members table's filters by the selectors come on the model, in the columns given.
    UsersPageSelectors(std::shared_ptr<EntityManager> entityManager, core::EntityModel* members, int nameColumn,
                       int departmentColumn, int groupColumn, QObject* parent);
    ~UsersPageSelectors() override;

    // The selectors in their frames.
    void initSelectors(QFrame* users, QFrame* accessGroups, QFrame* departments);
    // Every selector unchecked and filled again.
    void fill(const QList<std::shared_ptr<db::User>>& users, const QList<std::shared_ptr<db::Department>>& departments,
              const QList<std::shared_ptr<db::AccessGroup>>& groups);
    // The checked entries, in the models' order.
    db::SavedFilterFilter_SubjectSelection checked() const;
    void clearChecked();
    void setChecked(const db::SavedFilterFilter_SubjectSelection& subjects);

    // The departments tree changed.
    void departmentChanged(const std::shared_ptr<db::Department>& department);
    void departmentRowsRemoved(const core::EntityModel& tree, const QModelIndex& parent, int first, int last);
    void departmentRowsInserted(const core::EntityModel& tree, const QModelIndex& parent, int first, int last);
    // The memberships changed: the filters by department ask again.
    void refreshMemberships();
    void removeUsers(const QList<std::shared_ptr<db::User>>& users);

private:
    void initFilters(core::EntityModel* members, int nameColumn, int departmentColumn, int groupColumn);
    // A user's group or department changed: every filter by a selector asks
    // again, once for all the changes made before the event loop runs.
    void followMemberships(const std::shared_ptr<db::Entity>& entity);

    const std::shared_ptr<EntityManager> entityManager;
    core::CheckableEntityModel* userSelectorModel = nullptr;
    core::CheckableEntityModel* accessGroupSelectorModel = nullptr;
    core::DepartmentUserSelectorModel* departmentSelectorModel = nullptr;
    core::EntitySelectorFilter* departmentMembersFilter = nullptr;
    core::EntitySelectorFilter* userDepartmentsFilter = nullptr;
    QList<core::EntitySelectorFilter*> filters;
    bool membershipsChanged = false;
    core::EntitySelector* userSelector = nullptr;
    core::EntitySelector* accessGroupSelector = nullptr;
    core::EntitySelector* departmentSelector = nullptr;
};

} // namespace sarvik::client
