#include "models/CheckableEntityModel.h"

#include "models/EntityModelItem.h"

#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/Entity.h"

#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

namespace sarvik::client::core {

const QString CheckableEntityModel::isEntityKey = QStringLiteral("isEntity");
const QString CheckableEntityModel::entityIdKey = QStringLiteral("entityId");
const QString CheckableEntityModel::entityTypeKey = QStringLiteral("entityType");
const QString CheckableEntityModel::auxDataKey = QStringLiteral("auxData");

namespace {

// Rows that stand for the same thing: the same entity object, or aux rows
// with the same id.
bool sameRow(EntityModelItem* a, EntityModelItem* b)
{
    if (a->isEntity() != b->isEntity())
        return false;
    return a->isEntity() ? a->entity() && a->entity() == b->entity() : a->auxData() == b->auxData();
}

} // namespace

CheckableEntityModel::CheckableEntityModel(std::shared_ptr<EntityManager> manager, QObject* parent)
    : EntityModel(std::move(manager), parent)
{
    connectBookkeeping();
}

CheckableEntityModel::CheckableEntityModel(std::shared_ptr<EntityManager> manager,
                                           const QList<EntityModelColumn*>& columns, QObject* parent)
    : EntityModel(std::move(manager), columns, parent)
{
    connectBookkeeping();
}

CheckableEntityModel::CheckableEntityModel(CheckableEntityModel* other)
    : EntityModel(other), enabledStates(other->enabledStates), itemsUserCheckable(other->itemsUserCheckable),
      treeSelectionStrategy(other->treeSelectionStrategy), uncheckableTypes(other->uncheckableTypes),
      uncheckableAuxItems(other->uncheckableAuxItems), disabledTypes(other->disabledTypes),
      maxCheckedItemCount(other->maxCheckedItemCount), orderer(other->orderer)
{
    connectBookkeeping();
    createItemCheckStates();
    setCheckedItems(other->getCheckedItems(true));
}

CheckableEntityModel::~CheckableEntityModel() = default;

void CheckableEntityModel::connectBookkeeping()
{
    connect(this, &QAbstractItemModel::rowsInserted, this, &CheckableEntityModel::onRowsInserted);
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CheckableEntityModel::onRowsAboutToBeRemoved);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &CheckableEntityModel::onRowsRemoved);
    connect(this, &QAbstractItemModel::layoutAboutToBeChanged, this, &CheckableEntityModel::onLayoutAboutToBeChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &CheckableEntityModel::onLayoutChanged);
    // Nodes die with a reset; their states must not outlive them.
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        itemCheckStates.clear();
        childrenBeforeLayout.clear();
        forgetCount();
        createItemCheckStates();
    });
}

void CheckableEntityModel::setCustomOrderer(Orderer customOrderer)
{
    orderer = customOrderer;
    EntityModel::setCustomOrderer(std::move(customOrderer));
}

// --- Shown state and flags -----------------------------------------------------------

QVariant CheckableEntityModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::CheckStateRole)
        return EntityModel::data(index, role);
    EntityModelItem* node = item(index);
    if (!node || hasUncheckableType(node) || hasUncheckableAux(node))
        return QVariant();
    const bool own = stateOf(node);
    if (!own && maxCheckedItemCount > 0 && getCheckedItemCount() == maxCheckedItemCount
        && !(treeSelectionStrategy == LeafOnly && node->rowCount() > 0 && subtreeHas(node, true)))
        return QVariant();
    if (treeSelectionStrategy == Independent)
        return int(own ? Qt::Checked : Qt::Unchecked);
    if (subtreeHas(node, !own))
        return int(Qt::PartiallyChecked);
    return int(own ? Qt::Checked : Qt::Unchecked);
}

bool CheckableEntityModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole)
        return false;
    setChecked(index, value.toInt() == int(Qt::Checked));
    return true;
}

Qt::ItemFlags CheckableEntityModel::flags(const QModelIndex& index) const
{
    // The root is no row: it keeps the base's answer (drops onto the view).
    if (!index.isValid())
        return EntityModel::flags(index);
    EntityModelItem* node = item(index);
    if (!node)
        return Qt::NoItemFlags;
    if (hasUncheckableAux(node))
        return Qt::ItemIsUserCheckable;
    bool enabled = true;
    for (auto it = enabledStates.cbegin(); it != enabledStates.cend(); ++it) {
        if (it.key().row() == index.row() && it.key().column() == index.column()) {
            enabled = it.value();
            break;
        }
    }
    if (!enabled || hasUncheckableType(node))
        return Qt::ItemIsEnabled;
    if (node->entity() && disabledTypes.contains(node->entity()->getType()))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (itemsUserCheckable)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

// --- Checking ------------------------------------------------------------------------

void CheckableEntityModel::setChecked(const QModelIndex& index, bool checked)
{
    EntityModelItem* node = item(index);
    if (!node || stateOf(node) == checked)
        return;
    if (treeSelectionStrategy == Independent)
        store(node, checked);
    else
        applySubtree(index, checked);
    if (index.isValid())
        Q_EMIT dataChanged(index, index);
    if (treeSelectionStrategy == LeafOnly)
        maintainLeafOnlySelection(QModelIndex());
    if (treeSelectionStrategy != Independent) {
        for (QModelIndex ancestor = index.parent(); ancestor.isValid(); ancestor = ancestor.parent())
            Q_EMIT dataChanged(ancestor, ancestor);
    }
    Q_EMIT checkedChanged();
}

// Depth first, so a maximum fills the rows below before their parent.
bool CheckableEntityModel::applySubtree(const QModelIndex& index, bool checked)
{
    EntityModelItem* node = item(index);
    bool childChanged = false;
    const int children = node->rowCount();
    for (int row = 0; row < children; ++row)
        childChanged = applySubtree(this->index(row, 0, index), checked) || childChanged;
    if (childChanged)
        Q_EMIT dataChanged(this->index(0, 0, index), this->index(children - 1, 0, index));
    if (stateOf(node) == checked)
        return childChanged;
    const int before = maxCheckedItemCount >= 1 ? getCheckedItemCount() : 0;
    if (checked && maxCheckedItemCount > 0 && before == maxCheckedItemCount)
        return childChanged;
    store(node, checked);
    if (maxCheckedItemCount > 0
        && ((!checked && before == maxCheckedItemCount) || (checked && before + 1 == maxCheckedItemCount)))
        emitDataChangedForUncheckedItems(QModelIndex());
    return true;
}

void CheckableEntityModel::setCheckedIgnoreChildren(const QModelIndex& index, bool checked)
{
    EntityModelItem* node = item(index);
    if (!node)
        return;
    store(node, checked);
    if (index.isValid())
        Q_EMIT dataChanged(index, index);
    Q_EMIT checkedChanged();
}

void CheckableEntityModel::setEntityChecked(std::shared_ptr<db::Entity> entity, bool checked)
{
    // The invalid index would stand for the root, and so for every row.
    const QModelIndex index = indexOfEntity(std::move(entity), QModelIndex());
    if (index.isValid())
        setChecked(index, checked);
}

bool CheckableEntityModel::isChecked(const QModelIndex& index) const
{
    EntityModelItem* node = item(index);
    return node && stateOf(node);
}

bool CheckableEntityModel::isEntityChecked(std::shared_ptr<db::Entity> entity) const
{
    const QModelIndex index = indexOfEntity(std::move(entity), QModelIndex());
    return index.isValid() && isChecked(index);
}

void CheckableEntityModel::setCheckedItems(const QList<EntityModelItem*>& items)
{
    const QHash<EntityModelItem*, bool> before = itemCheckStates;
    itemCheckStates.clear();
    cachedCount = 0;

    // Shown rows by the entity or aux id they hold, in one pass.
    QHash<const db::Entity*, QList<EntityModelItem*>> byEntity;
    QHash<int, QList<EntityModelItem*>> byAux;
    if (!items.isEmpty()) {
        forEachShown([&](EntityModelItem* node) {
            if (!node->isEntity())
                byAux[node->auxData()] << node;
            else if (node->entity())
                byEntity[node->entity().get()] << node;
        });
    }
    for (EntityModelItem* given : items) {
        if (!given)
            continue;
        const QList<EntityModelItem*> matches =
            given->isEntity() ? byEntity.value(given->entity().get()) : byAux.value(given->auxData());
        for (EntityModelItem* node : matches) {
            if (sameRow(given, node) && (maxCheckedItemCount == 0 || getCheckedItemCount() < maxCheckedItemCount))
                store(node, true);
        }
    }

    QList<EntityModelItem*> changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!itemCheckStates.contains(it.key()))
            changed << it.key();
    }
    for (auto it = itemCheckStates.cbegin(); it != itemCheckStates.cend(); ++it) {
        if (!before.contains(it.key()))
            changed << it.key();
    }
    emitDataChangedForItems(changed, QModelIndex());
    if (treeSelectionStrategy == LeafOnly)
        maintainLeafOnlySelection(QModelIndex());
    if (!changed.isEmpty())
        Q_EMIT checkedChanged();
}

void CheckableEntityModel::setCheckedEntitiesGeneric(const QList<std::shared_ptr<db::Entity>>& entities)
{
    QList<EntityModelItem*> rows;
    for (const auto& entity : entities) {
        const QModelIndex index = indexOfEntity(entity, QModelIndex());
        if (index.isValid())
            rows << item(index);
    }
    for (int auxId : getCheckedAuxItems()) {
        const QModelIndex index = indexOfAuxItem(auxId, QModelIndex());
        if (index.isValid())
            rows << item(index);
    }
    setCheckedItems(rows);
}

void CheckableEntityModel::clearChecked()
{
    setCheckedItems({});
}

void CheckableEntityModel::clearSelectionAndItems()
{
    setCheckedItems({});
    clearItems(QModelIndex());
}

// --- Reading the checked set ---------------------------------------------------------

int CheckableEntityModel::getCheckedItemCount() const
{
    if (cachedCount < 0) {
        cachedCount = 0;
        for (auto it = itemCheckStates.cbegin(); it != itemCheckStates.cend(); ++it) {
            if (it.value() && isCounted(it.key()))
                ++cachedCount;
        }
    }
    return cachedCount;
}

QList<QModelIndex> CheckableEntityModel::getCheckedIndices(bool includeUncheckableTypes) const
{
    QList<QModelIndex> result;
    if (itemCheckStates.isEmpty())
        return result;
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < rowCount(parent); ++row) {
            const QModelIndex index = this->index(row, 0, parent);
            EntityModelItem* node = item(index);
            const bool candidate = stateOf(node) && !(treeSelectionStrategy == LeafOnly && node->rowCount() > 0);
            if (candidate) {
                if ((!includeUncheckableTypes && hasUncheckableType(node)) || hasUncheckableAux(node))
                    continue;
                result << index;
            }
            walk(index);
        }
    };
    walk(QModelIndex());
    return result;
}

QList<EntityModelItem*> CheckableEntityModel::getCheckedItems(bool includeUncheckableTypes) const
{
    QList<EntityModelItem*> result;
    for (const QModelIndex& index : getCheckedIndices(includeUncheckableTypes))
        result << item(index);
    if (orderer)
        std::sort(result.begin(), result.end(),
                  [this](EntityModelItem* a, EntityModelItem* b) { return orderer(a, b) < 0; });
    return result;
}

QList<std::shared_ptr<db::Entity>> CheckableEntityModel::getCheckedEntities() const
{
    QList<std::shared_ptr<db::Entity>> result;
    forEachReported([&](EntityModelItem* node) {
        if (node->isEntity() && node->entity())
            result << node->entity();
    });
    return result;
}

QList<int> CheckableEntityModel::getCheckedEntityIds() const
{
    QList<int> ids;
    for (const auto& entity : getCheckedEntities())
        ids << entity->getId();
    return ids;
}

QList<int> CheckableEntityModel::getCheckedAuxItems() const
{
    QList<int> ids;
    forEachReported([&](EntityModelItem* node) {
        if (!node->isEntity())
            ids << node->auxData();
    });
    return ids;
}

// Checked rows in tree order, leaving out parents under LeafOnly.
void CheckableEntityModel::forEachReported(const std::function<void(EntityModelItem*)>& visit) const
{
    if (itemCheckStates.isEmpty())
        return;
    const std::function<void(EntityModelItem*)> walk = [&](EntityModelItem* parent) {
        for (int row = 0; row < parent->rowCount(); ++row) {
            EntityModelItem* node = parent->child(row);
            if (stateOf(node) && !(treeSelectionStrategy == LeafOnly && node->rowCount() > 0))
                visit(node);
            walk(node);
        }
    };
    walk(item(QModelIndex()));
}

// --- The stored form -----------------------------------------------------------------

db::CheckedItemArray
CheckableEntityModel::getCheckedItemsInArray(std::function<int(EntityModelItem*, EntityModelItem*)> arrayOrderer) const
{
    QList<EntityModelItem*> rows = getCheckedItems(true);
    if (arrayOrderer)
        std::sort(rows.begin(), rows.end(),
                  [&](EntityModelItem* a, EntityModelItem* b) { return arrayOrderer(a, b) < 0; });
    QList<db::CheckedItem> items;
    for (EntityModelItem* node : rows) {
        db::CheckedItem stored(0);
        if (node->isEntity()) {
            stored.setIsEntity(true);
            stored.setEntityId(node->entity()->getId());
            stored.setEntityType(db::toString(node->entity()->getType()));
        } else {
            stored.setIsEntity(false);
            stored.setAuxData(node->auxData());
        }
        items << stored;
    }
    db::CheckedItemArray array(0);
    array.setItems(items);
    return array;
}

void CheckableEntityModel::setCheckedItemsFromArray(const db::CheckedItemArray& array)
{
    const auto stored = array.getItems();
    QList<EntityModelItem*> rows;
    if (!stored.isNull()) {
        for (const db::CheckedItem& entry : stored.toList()) {
            if (entry.getIsEntity()) {
                const auto id = entry.getEntityId();
                if (!id)
                    continue;
                std::optional<db::EntityType> type;
                if (const auto text = entry.getEntityType()) {
                    // Stored data is not trusted: a text that names no type
                    // matches nothing.
                    try {
                        type = db::stringToEntityType(*text);
                    } catch (const std::invalid_argument&) {
                        continue;
                    }
                }
                forEachShown([&](EntityModelItem* node) {
                    const auto entity = node->isEntity() ? node->entity() : nullptr;
                    if (entity && entity->getId() == *id && (!type || entity->getType() == *type))
                        rows << node;
                });
            } else {
                const auto auxId = entry.getAuxData();
                if (!auxId)
                    continue;
                forEachShown([&](EntityModelItem* node) {
                    if (!node->isEntity() && node->auxData() == *auxId)
                        rows << node;
                });
            }
        }
    }
    setCheckedItems(rows);
}

// --- Enabled rows and settings -------------------------------------------------------

void CheckableEntityModel::setEnabled(const QModelIndex& index, bool enabled)
{
    bool found = false;
    for (auto it = enabledStates.begin(); it != enabledStates.end(); ++it) {
        if (it.key().row() == index.row() && it.key().column() == index.column()) {
            it.value() = enabled;
            found = true;
            break;
        }
    }
    if (!found)
        enabledStates.insert(QPersistentModelIndex(index), enabled);
    if (index.isValid())
        Q_EMIT dataChanged(index, index);
}

void CheckableEntityModel::setEntityEnabled(std::shared_ptr<db::Entity> entity, bool enabled)
{
    setEnabled(indexOfEntity(std::move(entity), QModelIndex()), enabled);
}

void CheckableEntityModel::setItemsUserCheckable(bool checkable)
{
    itemsUserCheckable = checkable;
}

void CheckableEntityModel::setTreeSelectionStrategy(TreeSelectionStrategy strategy)
{
    treeSelectionStrategy = strategy;
    forgetCount();
}

CheckableEntityModel::TreeSelectionStrategy CheckableEntityModel::treeStrategy() const
{
    return treeSelectionStrategy;
}

void CheckableEntityModel::setMaxCheckedItemCount(int count)
{
    maxCheckedItemCount = count;
}

void CheckableEntityModel::setUncheckableTypes(const QList<db::EntityType>& types)
{
    uncheckableTypes = types;
    forgetCount();
}

void CheckableEntityModel::setUncheckableAuxItems(const QList<int>& auxIds)
{
    uncheckableAuxItems = auxIds;
    forgetCount();
}

void CheckableEntityModel::setDisabledTypes(const QList<db::EntityType>& types)
{
    disabledTypes = types;
}

// --- Bookkeeping ---------------------------------------------------------------------

void CheckableEntityModel::createItemCheckStates()
{
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        const int rows = rowCount(parent);
        if (rows > 0)
            storeUnchecked(parent, 0, rows - 1);
        for (int row = 0; row < rows; ++row)
            walk(index(row, 0, parent));
    };
    walk(QModelIndex());
}

void CheckableEntityModel::storeUnchecked(const QModelIndex& parent, int first, int last)
{
    for (int row = first; row <= last; ++row) {
        if (EntityModelItem* node = item(index(row, 0, parent)))
            store(node, false);
    }
}

void CheckableEntityModel::onRowsInserted(const QModelIndex& parent, int first, int last)
{
    storeUnchecked(parent, first, last);
    // A parent may have gained its first children.
    forgetCount();
}

// The parents' states change only once every listener knows the new rows:
// a proxy told of a change inside the insertion would map it with the old
// row counts.
void CheckableEntityModel::afterRowsInserted(const QModelIndex& parent, int first, int last)
{
    EntityModel::afterRowsInserted(parent, first, last);
    if (treeSelectionStrategy == LeafOnly)
        maintainLeafOnlySelection(parent);
}

// The whole subtree of each row goes: a row may leave with its children.
void CheckableEntityModel::onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    bool checkedGone = false;
    for (int row = first; row <= last; ++row) {
        if (EntityModelItem* node = item(index(row, 0, parent)))
            checkedGone = dropSubtree(node) || checkedGone;
    }
    forgetCount();
    if (checkedGone)
        Q_EMIT checkedChanged();
}

void CheckableEntityModel::onRowsRemoved(const QModelIndex&, int, int)
{
    forgetCount();
}

void CheckableEntityModel::afterRowsRemoved(const QModelIndex& parent)
{
    EntityModel::afterRowsRemoved(parent);
    if (treeSelectionStrategy == LeafOnly)
        maintainLeafOnlySelection(parent);
}

// Sorting and filtering change one level at a time: only the children of the
// announced parents can come or go, each with its subtree. Knowing them
// before the change keeps a layout change from costing a walk over every row.
void CheckableEntityModel::onLayoutAboutToBeChanged(const QList<QPersistentModelIndex>& parents,
                                                    QAbstractItemModel::LayoutChangeHint)
{
    if (parents.isEmpty())
        rebuildAfterLayout = true;
    for (const QPersistentModelIndex& parent : parents) {
        EntityModelItem* node = item(parent);
        if (node && !childrenBeforeLayout.contains(node))
            childrenBeforeLayout.insert(node, visibleChildren(node));
    }
}

void CheckableEntityModel::onLayoutChanged(const QList<QPersistentModelIndex>& parents,
                                           QAbstractItemModel::LayoutChangeHint)
{
    QList<EntityModelItem*> nodes;
    for (const QPersistentModelIndex& parent : parents) {
        EntityModelItem* node = item(parent);
        if (!node || !childrenBeforeLayout.contains(node))
            rebuildAfterLayout = true;
        nodes << node;
    }
    if (rebuildAfterLayout || parents.isEmpty()) {
        rebuildAfterLayout = false;
        childrenBeforeLayout.clear();
        rebuildItemCheckStates();
        return;
    }
    bool checkedGone = false;
    for (EntityModelItem* node : qAsConst(nodes)) {
        const QList<EntityModelItem*> before = childrenBeforeLayout.take(node);
        const QList<EntityModelItem*> now = visibleChildren(node);
        const QSet<EntityModelItem*> beforeSet(before.begin(), before.end());
        const QSet<EntityModelItem*> nowSet(now.begin(), now.end());
        for (EntityModelItem* child : before) {
            if (!nowSet.contains(child))
                checkedGone = dropSubtree(child) || checkedGone;
        }
        for (EntityModelItem* child : now) {
            if (!beforeSet.contains(child))
                addSubtreeUnchecked(child);
        }
    }
    if (treeSelectionStrategy == LeafOnly) {
        // A parent may have lost or regained its children.
        forgetCount();
        for (const QPersistentModelIndex& parent : parents) {
            maintainLeafOnlySelection(parent);
            maintainLeafOnlyAncestors(parent);
        }
    }
    if (checkedGone)
        Q_EMIT checkedChanged();
}

// After a change of the whole tree only checked rows can lose anything:
// a checked row that is no longer shown loses its check, and a row shown
// again comes back unchecked (only checked rows are stored).
void CheckableEntityModel::rebuildItemCheckStates()
{
    forgetCount();
    EntityModelItem* root = item(QModelIndex());
    QSet<EntityModelItem*> hidden;
    for (auto it = itemCheckStates.cbegin(); it != itemCheckStates.cend(); ++it) {
        if (it.key() != root)
            hidden.insert(it.key());
    }
    if (!hidden.isEmpty())
        forEachShown([&hidden](EntityModelItem* node) { hidden.remove(node); });
    for (EntityModelItem* node : qAsConst(hidden))
        itemCheckStates.remove(node);
    if (treeSelectionStrategy == LeafOnly)
        maintainLeafOnlySelection(QModelIndex());
    if (!hidden.isEmpty())
        Q_EMIT checkedChanged();
}

void CheckableEntityModel::forEachShown(const std::function<void(EntityModelItem*)>& visit) const
{
    const std::function<void(EntityModelItem*)> walk = [&](EntityModelItem* parent) {
        for (int row = 0; row < parent->rowCount(); ++row) {
            EntityModelItem* node = parent->child(row);
            visit(node);
            if (node->rowCount() > 0)
                walk(node);
        }
    };
    walk(item(QModelIndex()));
}

QList<EntityModelItem*> CheckableEntityModel::visibleChildren(EntityModelItem* node)
{
    QList<EntityModelItem*> children;
    children.reserve(node->rowCount());
    for (int row = 0; row < node->rowCount(); ++row)
        children << node->child(row);
    return children;
}

// Forgets a row and the rows below it; tells whether one of them was checked.
bool CheckableEntityModel::dropSubtree(EntityModelItem* node)
{
    const auto it = itemCheckStates.find(node);
    bool checked = false;
    if (it != itemCheckStates.end()) {
        checked = it.value();
        if (checked && cachedCount >= 0 && isCounted(node))
            --cachedCount;
        itemCheckStates.erase(it);
    }
    for (int row = 0; row < node->rowCount(); ++row)
        checked = dropSubtree(node->child(row)) || checked;
    return checked;
}

void CheckableEntityModel::addSubtreeUnchecked(EntityModelItem* node)
{
    store(node, false);
    for (int row = 0; row < node->rowCount(); ++row)
        addSubtreeUnchecked(node->child(row));
}

// A parent is checked exactly when all its children are, from the leaves up.
void CheckableEntityModel::maintainLeafOnlySelection(const QModelIndex& parent)
{
    EntityModelItem* node = item(parent);
    if (!node)
        return;
    const int children = node->rowCount();
    for (int row = 0; row < children; ++row)
        maintainLeafOnlySelection(index(row, 0, parent));
    if (!parent.isValid() || children == 0)
        return;
    bool all = true;
    for (int row = 0; row < children && all; ++row)
        all = stateOf(node->child(row));
    if (all != stateOf(node)) {
        store(node, all);
        Q_EMIT dataChanged(parent, parent);
    }
}

// The ancestors of a parent whose children changed, from the nearest up.
void CheckableEntityModel::maintainLeafOnlyAncestors(const QModelIndex& parent)
{
    for (QModelIndex ancestor = parent.parent(); ancestor.isValid(); ancestor = ancestor.parent()) {
        EntityModelItem* node = item(ancestor);
        bool all = node->rowCount() > 0;
        for (int row = 0; row < node->rowCount() && all; ++row)
            all = stateOf(node->child(row));
        if (node->rowCount() == 0 || all == stateOf(node))
            return;
        store(node, all);
        Q_EMIT dataChanged(ancestor, ancestor);
    }
}

// --- Repaints ------------------------------------------------------------------------

void CheckableEntityModel::emitDataChangedForItems(const QList<EntityModelItem*>& items, const QModelIndex& parent)
{
    if (items.isEmpty())
        return;
    const QSet<EntityModelItem*> listed(items.begin(), items.end());
    emitDataChangedForRuns([&](EntityModelItem* node) { return listed.contains(node); }, parent);
}

void CheckableEntityModel::emitDataChangedForUncheckedItems(const QModelIndex& parent)
{
    emitDataChangedForRuns([this](EntityModelItem* node) { return !stateOf(node); }, parent);
}

// One dataChanged per run of consecutive sibling rows that match, children first.
void CheckableEntityModel::emitDataChangedForRuns(const std::function<bool(EntityModelItem*)>& matches,
                                                  const QModelIndex& parent)
{
    const int rows = rowCount(parent);
    int runStart = -1;
    for (int row = 0; row <= rows; ++row) {
        bool inRun = false;
        if (row < rows) {
            const QModelIndex index = this->index(row, 0, parent);
            emitDataChangedForRuns(matches, index);
            inRun = matches(item(index));
        }
        if (inRun && runStart < 0)
            runStart = row;
        if (!inRun && runStart >= 0) {
            Q_EMIT dataChanged(index(runStart, 0, parent), index(row - 1, 0, parent));
            runStart = -1;
        }
    }
}

// --- Helpers -------------------------------------------------------------------------

bool CheckableEntityModel::stateOf(EntityModelItem* node) const
{
    return itemCheckStates.value(node, false);
}

void CheckableEntityModel::store(EntityModelItem* node, bool checked)
{
    const bool was = itemCheckStates.contains(node);
    if (checked)
        itemCheckStates.insert(node, true);
    else
        itemCheckStates.remove(node);
    if (cachedCount >= 0 && was != checked && isCounted(node))
        cachedCount += checked ? 1 : -1;
}

bool CheckableEntityModel::isCounted(EntityModelItem* node) const
{
    return !(treeSelectionStrategy == LeafOnly && node->rowCount() > 0) && !hasUncheckableType(node)
        && !hasUncheckableAux(node);
}

bool CheckableEntityModel::hasUncheckableType(EntityModelItem* node) const
{
    return !uncheckableTypes.isEmpty() && node->isEntity() && node->entity()
        && uncheckableTypes.contains(node->entity()->getType());
}

bool CheckableEntityModel::hasUncheckableAux(EntityModelItem* node) const
{
    return !node->isEntity() && uncheckableAuxItems.contains(node->auxData());
}

bool CheckableEntityModel::subtreeHas(EntityModelItem* node, bool checked) const
{
    for (int row = 0; row < node->rowCount(); ++row) {
        EntityModelItem* child = node->child(row);
        if (stateOf(child) == checked || subtreeHas(child, checked))
            return true;
    }
    return false;
}

} // namespace sarvik::client::core
