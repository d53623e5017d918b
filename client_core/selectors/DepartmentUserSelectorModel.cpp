/*
 * Fills a checkable tree with departments and, depending on the mode, their users. A department
 * inserted by a caller comes back through afterRowsInserted, which adds its children; their
 * insertion triggers the same hook, so the tree grows downwards until nothing is left to add. What
 * appears depends on the mode, the validity date, the allowed users and the access rights worked
 * out at construction. These are read while rows are being added, so they need to be set before
 * entities go in.
 */
#include "selectors/DepartmentUserSelectorModel.h"

#include "CoreLogging.h"
#include "entitymanager/EntityManager.h"
#include "models/EntityModelItem.h"
#include "session/IAuthContext.h"

#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"

#include <QDebug>

#include <stdexcept>

namespace sarvik::client::core {

namespace {

using Level = db::DepartmentAdministratorsRelationAccessLevel;
// The administrator relation levels that count as access when department ids are requested.
const QList<Level> readOrModify{Level::Read, Level::Modify};

std::shared_ptr<db::Department> asDepartment(const std::shared_ptr<db::Entity>& entity)
{
    // The type tag decides, so the static cast is applied to departments alone; null and other
    // types give null.
    return entity && entity->getType() == db::EntityType::Department ? std::static_pointer_cast<db::Department>(entity)
                                                                     : nullptr;
}

std::shared_ptr<db::User> asUser(const std::shared_ptr<db::Entity>& entity)
{
    return entity && entity->getType() == db::EntityType::User ? std::static_pointer_cast<db::User>(entity) : nullptr;
}

bool isDepartmentRow(EntityModelItem* item)
{
    return item && item->isEntity() && asDepartment(item->entity());
}

} // namespace

// Without an authentication context no access restriction applies, and departments are shown as a
// tree.
DepartmentUserSelectorModel::DepartmentUserSelectorModel(std::shared_ptr<EntityManager> manager, Mode mode,
                                                         QObject* parent)
    : DepartmentUserSelectorModel(std::move(manager), mode, true, nullptr, common::allAdminAccessLevels, parent)
{
}

DepartmentUserSelectorModel::DepartmentUserSelectorModel(std::shared_ptr<EntityManager> manager, Mode mode,
                                                         bool showInDepartmentTree,
                                                         std::shared_ptr<IAuthContext> authContext,
                                                         common::AdminAccessLevel accessLevel, QObject* parent)
    : CheckableEntityModel(std::move(manager), parent), mode(mode), showInDepartmentTree(showInDepartmentTree),
      authContext(std::move(authContext)), accessLevel(accessLevel)
{
    initModel();
}

DepartmentUserSelectorModel::~DepartmentUserSelectorModel() = default;

void DepartmentUserSelectorModel::initModel()
{
    // This comes before the early returns, because the selection strategy and the row order are
    // needed without an authentication context too.
    setMode(mode);
    if (!authContext)
        return;
    const auto access = departmentAccessOf(authContext);
    if (!access)
        return;
    // Two sets are kept on purpose. If the operator may access just Support in Company/IT/Support,
    // accessibleDepartments holds Support alone, while accessSet also holds IT and Company. The
    // upper two then appear as the way down to Support, but their users are not listed.
    accessibleDepartments = accessibleDepartmentIds(entityManager(), *access, accessLevel);
    for (const int id : qAsConst(accessibleDepartments)) {
        accessSet.insert(id);
        for (const auto& department :
             ancestry(entityManager()->getById<db::Department>(id, common::EntityQueryMethod::Current)))
            accessSet.insert(department->getId());
    }
}

std::optional<common::DepartmentAdministratorAccess>
DepartmentUserSelectorModel::departmentAccessOf(const std::shared_ptr<IAuthContext>& authContext)
{
    if (!authContext)
        return std::nullopt;
    // The context throws while it has no access data. This is turned into "no access", so callers
    // handle one empty result and no exception.
    try {
        return authContext->getDepartmentAccess();
    } catch (const std::runtime_error& error) {
        qCWarning(lcPorvaneCore) << "department access not available:" << error.what();
        return std::nullopt;
    }
}

QList<int> DepartmentUserSelectorModel::accessibleDepartmentIds(const std::shared_ptr<EntityManager>& manager,
                                                                const common::DepartmentAdministratorAccess& access,
                                                                common::AdminAccessLevel accessLevel)
{
    // An operator of all departments gets the ids from the manager; without a manager the ids
    // stored in the access object are the fallback.
    if (!access.allDepartments_ || !manager)
        return access.getDepartmentIds(readOrModify, accessLevel, false);
    QList<int> ids;
    for (const auto& department : manager->getAll<db::Department>(common::EntityQueryMethod::Current))
        ids.append(department->getId());
    return ids;
}

QList<std::shared_ptr<db::Department>>
DepartmentUserSelectorModel::ancestry(const std::shared_ptr<db::Department>& department)
{
    QList<std::shared_ptr<db::Department>> chain;
    // Remembers the departments passed so far: with A under B and B under A, starting at A gives
    // A, B and then stops.
    QSet<db::Department*> seen;
    for (auto current = department; current && !seen.contains(current.get());
         current = current->getParent(common::EntityQueryMethod::Current)) {
        seen.insert(current.get());
        chain.append(current);
    }
    return chain;
}

QList<std::shared_ptr<db::Department>>
DepartmentUserSelectorModel::topDepartmentsOf(const std::shared_ptr<EntityManager>& manager,
                                              const QList<int>& departmentIds)
{
    QList<std::shared_ptr<db::Department>> tops;
    for (const int id : departmentIds) {
        // An id that the manager cannot resolve gives an empty chain and is skipped. Support and
        // Helpdesk under the same Company both end there, so Company is added once.
        const auto chain = ancestry(manager->getById<db::Department>(id, common::EntityQueryMethod::Current));
        if (!chain.isEmpty() && !tops.contains(chain.last()))
            tops.append(chain.last());
    }
    return tops;
}

QVariant DepartmentUserSelectorModel::data(const QModelIndex& index, int role) const
{
    // When checking is switched off, the checkable base class is bypassed and its own base
    // answers, so no check state from that layer shows.
    return checkable ? CheckableEntityModel::data(index, role) : EntityModel::data(index, role);
}

bool DepartmentUserSelectorModel::allowAddingEntityToRoot(std::shared_ptr<db::Entity> entity) const
{
    // A mode value outside the two known ones admits nothing at the top level.
    if (mode != Departments && mode != DepartmentsAndUsers)
        return false;
    if (const auto department = asDepartment(entity)) {
        // At the top level a department must have no parent, as one with a parent belongs below
        // it. With the tree display off, departments are refused altogether.
        if (!showInDepartmentTree || department->getParent(common::EntityQueryMethod::Current))
            return false;
        // The count covers the sub-departments too, so a top department without users of its own
        // stays if some department below has one.
        return mode == Departments || countUsersInDepartment(department) > 0;
    }
    if (const auto user = asUser(entity)) {
        // In the tree display a user stands at the top level just when no department holds them at
        // the validity date; in the flat display all users do.
        return mode == DepartmentsAndUsers
            && (!showInDepartmentTree || !common::WorktimeHelper::getDepartmentOfUserAt(user, validityDate));
    }
    return false;
}

void DepartmentUserSelectorModel::addAvailableDepartmentTree()
{
    if (!authContext) {
        qCWarning(lcPorvaneCore) << "adding auth context based department tree without auth context will not work";
        return;
    }
    const auto access = departmentAccessOf(authContext);
    if (!access)
        return;
    const auto users = access->getUsersWithReadAccess(entityManager()->getAll<db::User>(common::EntityQueryMethod::All),
                                                      validityDate, validityDate, accessLevel, false);
    // The top departments are enough here, since the insertion hook fills in the levels below them
    // and checks access there.
    addEntities(topDepartmentsOf(entityManager(), accessibleDepartmentIds(entityManager(), *access, accessLevel)));
    // In the tree display, allowAddingEntityToRoot turns down the users who have a department;
    // they appear below it.
    addEntities(users);
}

void DepartmentUserSelectorModel::setMode(Mode newMode)
{
    mode = newMode;
    if (mode == DepartmentsAndUsers) {
        setTreeSelectionStrategy(LeafOnly);
        // Negative puts a first: for a department against a user the result is 0 - 1 = -1, so
        // departments precede users. Two rows of the same kind give 0.
        setCustomOrderer(
            [](EntityModelItem* a, EntityModelItem* b) { return int(isDepartmentRow(b)) - int(isDepartmentRow(a)); });
    } else {
        setTreeSelectionStrategy(Cascade);
        // Rows all compare as equal, which also takes the departments-first order of the other
        // mode out of force.
        setCustomOrderer([](EntityModelItem*, EntityModelItem*) { return 0; });
    }
}

DepartmentUserSelectorModel::Mode DepartmentUserSelectorModel::getMode() const
{
    return mode;
}

void DepartmentUserSelectorModel::setShowInDepartmentTree(bool show)
{
    showInDepartmentTree = show;
}

void DepartmentUserSelectorModel::setCheckable(bool value)
{
    checkable = value;
}

void DepartmentUserSelectorModel::setDepartmentValidityDate(const QDate& date)
{
    validityDate = date;
}

QDate DepartmentUserSelectorModel::departmentValidityDate() const
{
    return validityDate;
}

// No value lifts the restriction, whereas an empty list lets no user in below a department.
void DepartmentUserSelectorModel::setAllowedUsers(const std::optional<QList<std::shared_ptr<db::User>>>& users)
{
    allowedUsers = users;
}

// The growth waits until every listener has taken the insertion in: a proxy
// must never hear of rows nested in rows it does not know yet.
void DepartmentUserSelectorModel::afterRowsInserted(const QModelIndex& parent, int first, int last)
{
    onRowsInserted(parent, first, last);
    CheckableEntityModel::afterRowsInserted(parent, first, last);
}

void DepartmentUserSelectorModel::onRowsInserted(const QModelIndex& parent, int first, int last)
{
    // Filling one row can remove rows elsewhere, because sub-departments move under their parent.
    // Persistent indexes follow such shifts; a plain index or a row number would point to the
    // wrong row.
    QList<QPersistentModelIndex> rows;
    for (int row = first; row <= last; ++row)
        rows.append(index(row, 0, parent));
    for (const QPersistentModelIndex& row : qAsConst(rows)) {
        EntityModelItem* node = item(row);
        // A row may have vanished while an earlier one was filled. A row that already has children
        // is left alone, so it is not filled twice.
        if (!row.isValid() || !node || !node->isEntity() || rowCount(row) > 0)
            continue;
        if (const auto department = asDepartment(node->entity()))
            fillDepartment(row, department);
    }
}

void DepartmentUserSelectorModel::fillDepartment(const QModelIndex& row,
                                                 const std::shared_ptr<db::Department>& department)
{
    // The removals below can shift this row as well, so the position is kept as a persistent
    // index.
    const QPersistentModelIndex at(row);
    QList<std::shared_ptr<db::Department>> subDepartments;
    // A parent chain that runs into itself must not grow the tree forever.
    for (const auto& sub : department->getSubDepartments(common::EntityQueryMethod::Current)) {
        if (sub && !isOnPath(at, sub))
            subDepartments.append(sub);
    }
    // A department never stands twice: it moves under this row.
    for (const auto& sub : qAsConst(subDepartments))
        removeEntity(sub);
    // If a removed sub-department stood above this row, the row went with it and there is nothing
    // left to fill.
    if (!at.isValid())
        return;
    if (mode == Departments) {
        for (const auto& sub : qAsConst(subDepartments)) {
            // Each addition passes through afterRowsInserted again, which fills the sub-department
            // in turn.
            if (shouldAddDepartmentToTree(sub))
                addEntity(sub, at);
        }
        return;
    }
    if (mode != DepartmentsAndUsers)
        return;
    QList<std::shared_ptr<db::Entity>> children;
    for (const auto& sub : qAsConst(subDepartments)) {
        // Departments that have no users in their whole subtree are left out in this mode.
        if (countUsersInDepartment(sub) > 0 && shouldAddDepartmentToTree(sub))
            children.append(sub);
    }
    // A department shown merely as the way to an accessible one keeps its users hidden.
    if (shouldAddUsersToDepartment(department)) {
        for (const auto& user : common::WorktimeHelper::getUsersInDepartmentAt(department, validityDate)) {
            if (!allowedUsers || allowedUsers->contains(user))
                children.append(user);
        }
    }
    // Sub-departments and users are added in one call, after the list is complete.
    addEntities(children, at);
}

bool DepartmentUserSelectorModel::isOnPath(const QModelIndex& row,
                                           const std::shared_ptr<db::Department>& department) const
{
    // Walks from the row itself up to the top level, so a department listed as its own
    // sub-department is caught as well.
    for (QModelIndex level = row; level.isValid(); level = level.parent()) {
        if (getEntity(level) == department)
            return true;
    }
    return false;
}

int DepartmentUserSelectorModel::countUsersInDepartment(const std::shared_ptr<db::Department>& department) const
{
    // Each count starts with an empty set, so a department visited in one count is not missing
    // from the next.
    QSet<int> visited;
    return countUsersInDepartment(department, visited);
}

int DepartmentUserSelectorModel::countUsersInDepartment(const std::shared_ptr<db::Department>& department,
                                                        QSet<int>& visited) const
{
    // A department met before counts as 0, which ends the recursion when sub-departments form a
    // loop.
    if (!department || visited.contains(department->getId()))
        return 0;
    visited.insert(department->getId());
    // With 2 users in IT and 3 in its sub-department Support, the count for IT is 5. A user held
    // by both would count twice, which does not matter to callers that test for more than 0.
    int count = common::WorktimeHelper::getUsersInDepartmentAt(department, validityDate).size();
    for (const auto& sub : department->getSubDepartments(common::EntityQueryMethod::Current))
        count += countUsersInDepartment(sub, visited);
    return count;
}

bool DepartmentUserSelectorModel::shouldAddDepartmentToTree(const std::shared_ptr<db::Department>& department) const
{
    // Uses the set that includes ancestors, so the path down to an accessible department stays
    // visible.
    return !authContext || accessSet.contains(department->getId());
}

bool DepartmentUserSelectorModel::shouldAddUsersToDepartment(const std::shared_ptr<db::Department>& department) const
{
    // Uses the narrower list, without the ancestors.
    return !authContext || accessibleDepartments.contains(department->getId());
}

} // namespace sarvik::client::core
