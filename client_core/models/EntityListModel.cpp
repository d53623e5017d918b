/*
 * Holds entities in a flat sorted list and turns changes to it into Qt model signals. Rows are
 * found by a linear search in rowOf and placed by insertPosition, which relies on the list being
 * in order already. While signalling is suspended the model is inside one Qt reset, so the list
 * changes without row signals of its own and the end of the reset makes views read everything
 * again. Code that changes the list therefore has to ask isSignalingEnabled before it announces
 * rows.
 */
#include "models/EntityListModel.h"

#include "CoreLogging.h"
#include "entitymanager/EntityManager.h"

#include <QDebug>

#include <algorithm>

namespace sarvik::client {

namespace {

using InnerStructure = AbstractEntityModel::InnerStructure;

QVariant sortKeyOf(const InnerStructure& row)
{
    return AbstractEntityModel::dataByEntity(row.entity, db::EntityType(row.type), SorterRole);
}

// Keys are compared as numbers only when both are Int; a mixed pair falls back to text. Thus 9
// comes before 10 as Int, but "10" comes before "9" as text.
bool keyLess(const QVariant& a, const QVariant& b)
{
    if (a.type() == QVariant::Int && b.type() == QVariant::Int)
        return a.toInt() < b.toInt();
    return a.toString() < b.toString();
}

} // namespace

EntityListModel::EntityListModel(std::shared_ptr<EntityManager> manager, bool cached, QObject* parent)
    : QAbstractItemModel(parent), AbstractEntityModel(std::move(manager), cached)
{
}

EntityListModel::EntityListModel(std::shared_ptr<common::IEntityService> service, bool cached, QObject* parent)
    : QAbstractItemModel(parent), AbstractEntityModel(std::move(service), cached)
{
}

EntityListModel::~EntityListModel() = default;

int EntityListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : rows.size();
}

int EntityListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QModelIndex EntityListModel::index(int row, int column, const QModelIndex& parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QModelIndex EntityListModel::parent(const QModelIndex&) const
{
    return {};
}

QVariant EntityListModel::headerData(int, Qt::Orientation, int) const
{
    return {};
}

Qt::ItemFlags EntityListModel::flags(const QModelIndex& index) const
{
    if (!isIndexValid(index))
        return QAbstractItemModel::flags(index) | (qtFlags & Qt::ItemIsDropEnabled);
    return qtFlags | QAbstractItemModel::flags(index) | Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QVariant EntityListModel::data(const QModelIndex& index, int role) const
{
    if (!isIndexValid(index))
        return {};
    if (role == Qt::DisplayRole)
        emit rowAccessed(index.parent(), index.row());
    // These roles bypass the delegate: size and identity come from the base class even when a
    // delegate supplies all the rest.
    static const QList<int> ownRoles{Qt::SizeHintRole, EntityIdRole, EntityTypeRole, EntityIdTextRole, EntityKeyRole};
    if (listDisplayDelegate && !ownRoles.contains(role))
        return listDisplayDelegate(getEntity(index), role);
    return AbstractEntityModel::data(index, role);
}

void EntityListModel::sort(int, Qt::SortOrder)
{
    sortInnerStructure();
}

bool EntityListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count < 0 || row + count > rows.size())
        return false;
    // Row numbers shift with every removal: take the entities first.
    QList<const db::Entity*> doomed;
    for (int i = row; i < row + count; ++i)
        doomed << rows.at(i).entity.get();
    // The raw pointers are only compared in rowOf. An entity no longer held when its turn comes
    // gives row -1, hence an invalid index, which removeRow ignores.
    for (const auto* entity : qAsConst(doomed))
        removeRow(index(rowOf(entity), 0));
    return count > 0;
}

void EntityListModel::setQtFlags(Qt::ItemFlags flags)
{
    qtFlags = flags;
}

bool EntityListModel::isIndexValid(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this && index.row() < rows.size();
}

std::shared_ptr<db::Entity> EntityListModel::getEntity(const QModelIndex& index) const
{
    return isIndexValid(index) ? rows.at(index.row()).entity : nullptr;
}

int EntityListModel::getEntityType(const QModelIndex& index) const
{
    return isIndexValid(index) ? rows.at(index.row()).type : -1;
}

bool EntityListModel::isContainsEntity(int type, int id) const
{
    return rowOf(type, id) >= 0;
}

QModelIndex EntityListModel::findEntity(int type, int id) const
{
    return index(rowOf(type, id), 0);
}

QModelIndex EntityListModel::findEntityByPointer(qint64 pointer) const
{
    return index(rowOf(reinterpret_cast<const db::Entity*>(pointer)), 0);
}

QList<std::shared_ptr<db::Entity>> EntityListModel::getAllEntities() const
{
    QList<std::shared_ptr<db::Entity>> entities;
    entities.reserve(rows.size());
    for (const auto& row : rows)
        entities << row.entity;
    return entities;
}

void EntityListModel::removeRow(const QModelIndex& index)
{
    if (!isIndexValid(index))
        return;
    const int row = index.row();
    if (isSignalingEnabled())
        beginRemoveRows(QModelIndex(), row, row);
    rows.removeAt(row);
    if (isSignalingEnabled())
        endRemoveRows();
}

void EntityListModel::clearModel()
{
    // An empty list would announce the range 0 to -1, which Qt does not accept.
    if (rows.isEmpty())
        return;
    if (isSignalingEnabled())
        beginRemoveRows(QModelIndex(), 0, rows.size() - 1);
    rows.clear();
    if (isSignalingEnabled())
        endRemoveRows();
}

void EntityListModel::setIsUnique(bool unique)
{
    // The earlier constraint goes first, so repeated calls with true leave one in force.
    if (uniqueConstraint) {
        removeConstraint(uniqueConstraint);
        uniqueConstraint = nullptr;
    }
    if (!unique)
        return;
    // Checked on adding only: on an update the held row would find itself by type and id and be
    // refused.
    uniqueConstraint = addConstraint(
        [this](InnerStructure& row) {
            if (!isContainsEntity(row.type, row.entity->getId()))
                return true;
            qCDebug(lcPorvaneCore) << "entity already exists in list!";
            return false;
        },
        OnAdd);
}

void EntityListModel::setListDisplayDelegate(ListDisplayDelegate delegate)
{
    listDisplayDelegate = std::move(delegate);
}

// While signalling is off the views wait for the reset that ends the
// silence; nothing is announced inside it.
void EntityListModel::forceDataChanged(const QModelIndex& index)
{
    if (isSignalingEnabled())
        emit dataChanged(index, index);
}

void EntityListModel::forceResetModel()
{
    if (!isSignalingEnabled())
        return;
    beginResetModel();
    endResetModel();
}

void EntityListModel::forceUdateEntity(int type, int id)
{
    updateEntity(type, id);
}

void EntityListModel::fullLayoutChanged()
{
    // The rows keep their places: persistent indexes stay where they are.
    if (!isSignalingEnabled())
        return;
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void EntityListModel::storeEntity(InnerStructure row)
{
    // The position is taken while the list is still unchanged, as beginInsertRows needs it.
    // entityAdded follows endInsertRows, so its index already points at the new row.
    const int position = insertPosition(row);
    if (isSignalingEnabled())
        beginInsertRows(QModelIndex(), position, position);
    rows.insert(position, std::move(row));
    if (!isSignalingEnabled())
        return;
    endInsertRows();
    emit getSignalProxy()->entityAdded(index(position, 0));
}

void EntityListModel::updateEntity(int type, int id)
{
    const int row = rowOf(type, id);
    if (row < 0)
        return;
    // Swaps in the manager's current object when the id now belongs to another instance, so that
    // the constraints and the sort key below see the new data.
    InnerStructure& held = rows[row];
    if (const auto manager = getEntityManager()) {
        const auto current = manager->findEntity(type, id);
        if (current && current != held.entity)
            held.entity = current;
    }
    if (!passesConstraints(held, OnUpdate)) {
        qCDebug(lcPorvaneCore) << "constraint failed, removing entity" << id;
        removeEntity(type, id);
        return;
    }
    reposition(row);
}

void EntityListModel::removeEntity(int type, int id)
{
    removeRow(index(rowOf(type, id), 0));
}

// Opens a reset that signalingResumed closes; the two must come in pairs, and the
// isSignalingEnabled checks keep row signals out of the time between.
void EntityListModel::signalingSuspended()
{
    beginResetModel();
}

void EntityListModel::signalingResumed()
{
    endResetModel();
}

int EntityListModel::rowOf(int type, int id) const
{
    const auto found = std::find_if(rows.cbegin(), rows.cend(), [type, id](const InnerStructure& row) {
        return row.type == type && row.entity->getId() == id;
    });
    return found == rows.cend() ? -1 : int(found - rows.cbegin());
}

int EntityListModel::rowOf(const db::Entity* entity) const
{
    const auto found = std::find_if(rows.cbegin(), rows.cend(),
                                    [entity](const InnerStructure& row) { return row.entity.get() == entity; });
    return found == rows.cend() ? -1 : int(found - rows.cbegin());
}

// A binary search, so the rows must be in order and must not include the row being placed. The key
// of the new row is worked out once, not per comparison. With keys 1, 2, 2, 3 of one type, a new 2
// gets position 3.
int EntityListModel::insertPosition(const InnerStructure& row) const
{
    const QVariant key = sortKeyOf(row);
    const auto after = std::upper_bound(rows.cbegin(), rows.cend(), row,
                                        [&key](const InnerStructure& added, const InnerStructure& held) {
                                            if (added.type != held.type)
                                                return added.type < held.type;
                                            return keyLess(key, sortKeyOf(held));
                                        });
    return int(after - rows.cbegin());
}

// The comparison is strict on both sides: a row equal to a neighbour counts as in place and does
// not move on an update.
bool EntityListModel::isInPlace(int row) const
{
    const auto before = [this](const InnerStructure& a, const InnerStructure& b) {
        return a.type != b.type ? a.type < b.type : keyLess(sortKeyOf(a), sortKeyOf(b));
    };
    const InnerStructure& held = rows.at(row);
    return (row == 0 || !before(held, rows.at(row - 1))) && (row == rows.size() - 1 || !before(rows.at(row + 1), held));
}

void EntityListModel::reposition(int row)
{
    int target = row;
    // The row is taken out before the search, since its changed key would break the order the
    // search needs. Keys 1, 8, 7, 9 with row 1 changed become 1, 7, 9, and the 8 gets target 2.
    if (!isInPlace(row)) {
        InnerStructure moved = rows.takeAt(row);
        target = insertPosition(moved);
        rows.insert(target, std::move(moved));
    }
    // Without signalling the list is in its final order here and the end of the reset covers it.
    // Otherwise the next block first undoes the move, because beginMoveRows must see the old
    // order.
    if (!isSignalingEnabled())
        return;
    if (target != row) {
        // Announced as a move: proxies and views keep their mapping.
        rows.move(target, row);
        // Qt counts the destination in the rows before the move, so a move down needs one more:
        // from row 1 to target 2 it is 3, while a move up from row 2 to target 1 stays 1.
        beginMoveRows(QModelIndex(), row, row, QModelIndex(), target > row ? target + 1 : target);
        rows.move(row, target);
        endMoveRows();
    }
    const QModelIndex changed = index(target, 0);
    emit dataChanged(changed, changed.sibling(target, columnCount() - 1));
}

} // namespace sarvik::client
