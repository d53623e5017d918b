#include "users/DepartmentsTreeModel.h"

#include "entitymanager/EntityManager.h"
#include "models/EntityModelItem.h"
#include "models/columns/DefaultColumn.h"
#include "models/columns/EmptyColumn.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "session/IAuthContext.h"

#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentSubDepartmentsRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QSize>
#include <QTimer>

namespace sarvik::client {

namespace {

using common::EntityQueryMethod;
using common::RelationQueryMethod;
using core::DepartmentUserSelectorModel;

std::shared_ptr<db::Department> asDepartment(const std::shared_ptr<db::Entity>& entity)
{
    return entity && entity->getType() == db::EntityType::Department ? std::static_pointer_cast<db::Department>(entity)
                                                                     : nullptr;
}

std::shared_ptr<db::User> treeUser(const std::shared_ptr<db::Entity>& entity)
{
    return entity && entity->getType() == db::EntityType::User ? std::static_pointer_cast<db::User>(entity) : nullptr;
}

QList<core::EntityModelColumn*> treeColumns(bool twoColumns)
{
    QList<core::EntityModelColumn*> columns{new core::DefaultColumn(QString(), core::DefaultColumn::Plain)};
    if (twoColumns)
        columns.append(new core::EmptyColumn(QString()));
    return columns;
}

// The user's department with the relation that puts him there.
std::pair<std::shared_ptr<db::Department>, std::shared_ptr<db::DepartmentUserRelation>>
currentDepartmentOf(const std::shared_ptr<db::User>& user)
{
    if (user->getDepartmentCount(common::ConstantPredicate::All, RelationQueryMethod::Current,
                                 EntityQueryMethod::Current)
        < 1)
        return {};
    return user->getDepartment<1>(EntityQueryMethod::Current);
}

// Whether moving department under target would put it into its own subtree.
bool wouldBeItsOwnAncestor(const std::shared_ptr<db::Department>& department,
                           const std::shared_ptr<db::Department>& target)
{
    QSet<const db::Department*> seen;
    for (auto current = target; current && !seen.contains(current.get());
         current = DepartmentsTreeModel::parentOf(current)) {
        if (current == department)
            return true;
        seen.insert(current.get());
    }
    return false;
}

} // namespace

DepartmentsTreeModel::DepartmentsTreeModel(std::shared_ptr<EntityManager> entityManager, bool twoColumns,
                                           std::shared_ptr<core::IAuthContext> authContext,
                                           common::AdminAccessLevel accessLevel, QObject* parent)
    : DepartmentsTreeModel(std::move(entityManager), treeColumns(twoColumns), std::move(authContext), accessLevel,
                           parent)
{
}

DepartmentsTreeModel::DepartmentsTreeModel(std::shared_ptr<EntityManager> entityManager, QObject* parent)
    : DepartmentsTreeModel(std::move(entityManager), true, nullptr, common::allAdminAccessLevels, parent)
{
}

DepartmentsTreeModel::DepartmentsTreeModel(std::shared_ptr<EntityManager> entityManager,
                                           const QList<core::EntityModelColumn*>& columns,
                                           std::shared_ptr<core::IAuthContext> authContext,
                                           common::AdminAccessLevel accessLevel, QObject* parent)
    : core::EntityModel(std::move(entityManager), columns, parent), referenceDate(QDate::currentDate()),
      authContext(std::move(authContext))
{
    // The base leaves its columns to the caller: they go with the model.
    for (core::EntityModelColumn* column : columns)
        column->setParent(this);
    setCustomOrderer([](core::EntityModelItem* a, core::EntityModelItem* b) {
        const bool first = a && a->isEntity() && asDepartment(a->entity());
        const bool second = b && b->isEntity() && asDepartment(b->entity());
        return first == second ? 0 : (first ? -1 : 1);
    });
    if (!this->authContext)
        return;
    const auto access = DepartmentUserSelectorModel::departmentAccessOf(this->authContext);
    if (!access)
        return;
    const auto manager = this->entityManager();
    for (const int id : DepartmentUserSelectorModel::accessibleDepartmentIds(manager, *access, accessLevel)) {
        administeredDepartments.insert(id);
        visibleDepartments.insert(id);
        const auto department = manager ? manager->getById<db::Department>(id, EntityQueryMethod::Current) : nullptr;
        for (const auto& ancestor : DepartmentUserSelectorModel::ancestry(department))
            visibleDepartments.insert(ancestor->getId());
    }
}

DepartmentsTreeModel::~DepartmentsTreeModel() = default;

std::shared_ptr<db::Department> DepartmentsTreeModel::departmentAt(const core::EntityModel* model,
                                                                   const QModelIndex& index)
{
    return model && index.isValid() ? asDepartment(model->getEntity(index.sibling(index.row(), 0))) : nullptr;
}

// The entity manager answers a self-relation from its first end only, so
// each nesting relation is read from the side that holds it first: the
// child's parent, the parent's sub-departments.
std::shared_ptr<db::Department> DepartmentsTreeModel::parentOf(const std::shared_ptr<db::Department>& department)
{
    return department->getParent(EntityQueryMethod::Current);
}

QList<std::shared_ptr<db::Department>>
DepartmentsTreeModel::childrenOf(const std::shared_ptr<db::Department>& department)
{
    return department->getSubDepartments(EntityQueryMethod::Current);
}

void DepartmentsTreeModel::detachFromParent(const std::shared_ptr<db::Department>& department)
{
    const auto [parent, relation] = department->getParent<1>(EntityQueryMethod::Current);
    if (!parent)
        return;
    for (const auto& [sub, subRelation] :
         parent->getAllSubDepartments<1>(RelationQueryMethod::Current, EntityQueryMethod::Current)) {
        if (sub == department)
            parent->removeSubDepartment(department, subRelation);
    }
    department->removeParent(parent, relation);
}

QVariant DepartmentsTreeModel::data(const QModelIndex& index, int role) const
{
    if (index.column() != 0)
        return QVariant();
    switch (role) {
    case Qt::SizeHintRole:
        return QSize(200, 40);
    case Qt::UserRole:
        return QString((departmentAt(this, index) ? QStringLiteral("A") : QStringLiteral("B"))
                       + core::EntityModel::data(index, role).toString());
    case Qt::EditRole:
        if (const auto department = departmentAt(this, index))
            return department->getName();
        return core::EntityModel::data(index, role);
    default:
        return core::EntityModel::data(index, role);
    }
}

bool DepartmentsTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const auto department = role == Qt::EditRole ? departmentAt(this, index) : nullptr;
    if (!department)
        return false;
    department->setName(value.toString().simplified());
    Q_EMIT dataChanged(index, index, {});
    return true;
}

Qt::ItemFlags DepartmentsTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return core::EntityModel::flags(index) | Qt::ItemIsDropEnabled;
    const core::EntityModelItem* node = item(index);
    if (!node || !node->isEntity())
        return Qt::ItemIsEnabled;
    const auto entity = node->entity();
    if (asDepartment(entity))
        return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled
            | Qt::ItemIsEnabled;
    if (treeUser(entity))
        return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QStringList DepartmentsTreeModel::mimeTypes() const
{
    return {mimeType()};
}

bool DepartmentsTreeModel::canDropMimeData(const QMimeData*, Qt::DropAction, int, int, const QModelIndex&) const
{
    return true;
}

bool DepartmentsTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction, int, int, const QModelIndex& parent)
{
    const QList<std::shared_ptr<db::Entity>> dropped = decodeMimeData(data).first;
    const auto target = departmentAt(this, parent);
    bool usable = false;
    for (const auto& entity : dropped) {
        const auto department = asDepartment(entity);
        if (department && target && wouldBeItsOwnAncestor(department, target))
            return false;
        usable = usable || department || treeUser(entity);
    }
    if (!usable)
        return false;

    const QPersistentModelIndex targetRow(target ? parent.sibling(parent.row(), 0) : QModelIndex());
    QList<std::shared_ptr<db::Entity>> moved;
    QList<std::shared_ptr<db::Entity>> changed;
    const auto markChanged = [&changed](const std::shared_ptr<db::Entity>& entity) {
        if (entity && !changed.contains(entity))
            changed.append(entity);
    };
    QList<QPair<QString, QString>> alreadyThere;
    for (const auto& entity : dropped) {
        if (const auto department = asDepartment(entity)) {
            detachFromParent(department);
            if (target) {
                department->setParent(target);
                target->addSubDepartment(department);
            }
            moved.append(department);
            markChanged(department);
            markChanged(target);
        } else if (const auto user = treeUser(entity)) {
            const auto [current, membership] = currentDepartmentOf(user);
            if (current == target) {
                if (target)
                    alreadyThere.append(qMakePair(user->getDisplayName(), target->getName()));
                continue;
            }
            if (current) {
                user->removeDepartment(current, membership);
                markChanged(current);
            }
            if (target) {
                target->addUser(user, std::make_shared<db::DepartmentUserRelation>());
                markChanged(target);
            }
            moved.append(user);
        }
    }
    if (!alreadyThere.isEmpty())
        Q_EMIT alreadyInDepartment(alreadyThere);

    removeEntities(moved);
    addEntities(moved, targetRow);
    // Redrawn once the view has finished the drop.
    QTimer::singleShot(0, this, [this, changed] { updateEntities(changed); });
    invalidateFilterRecursive();
    return true;
}

bool DepartmentsTreeModel::allowAddingEntityToRoot(std::shared_ptr<db::Entity> entity) const
{
    const auto department = asDepartment(entity);
    return department && !parentOf(department) && (!authContext || visibleDepartments.contains(department->getId()));
}

// The growth waits until every listener has taken the insertion in: a view
// must never hear of rows nested in rows it does not know yet.
void DepartmentsTreeModel::afterRowsInserted(const QModelIndex& parent, int first, int last)
{
    core::EntityModel::afterRowsInserted(parent, first, last);
    onRowsInserted(parent, first, last);
}

void DepartmentsTreeModel::onRowsInserted(const QModelIndex& parent, int first, int last)
{
    QList<QPersistentModelIndex> rows;
    for (int row = first; row <= last; ++row)
        rows.append(index(row, 0, parent));
    for (const QPersistentModelIndex& row : qAsConst(rows)) {
        const auto department = row.isValid() ? departmentAt(this, row) : nullptr;
        if (department && rowCount(row) == 0)
            fillDepartment(row, department);
    }
}

void DepartmentsTreeModel::fillDepartment(const QModelIndex& row, const std::shared_ptr<db::Department>& department)
{
    const bool restricted = authContext != nullptr;
    QList<std::shared_ptr<db::Entity>> children;
    for (const auto& sub : childrenOf(department)) {
        // A parent chain that runs into itself must not grow the tree forever.
        if (sub && !isOnPath(row, sub) && (!restricted || visibleDepartments.contains(sub->getId())))
            children.append(sub);
    }
    if (!restricted || administeredDepartments.contains(department->getId())) {
        for (const auto& user :
             common::WorktimeHelper::getUsersInDepartmentAt(department, referenceDate, EntityQueryMethod::Current))
            children.append(user);
    }
    addEntities(children, row);
}

bool DepartmentsTreeModel::isOnPath(const QModelIndex& row, const std::shared_ptr<db::Department>& department) const
{
    for (QModelIndex level = row; level.isValid(); level = level.parent()) {
        if (getEntity(level) == department)
            return true;
    }
    return false;
}

} // namespace sarvik::client
