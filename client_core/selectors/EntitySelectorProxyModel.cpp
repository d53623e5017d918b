#include "selectors/EntitySelectorProxyModel.h"

#include "CoreLogging.h"
#include "models/AbstractEntityModel.h"
#include "models/CheckableEntityModel.h"
#include "models/CustomRoles.h"
#include "models/EntityModelItem.h"
#include "selectors/SourceShownFilter.h"

#include "sarvik/db/Entity.h"

#include <QDataStream>
#include <QMultiHash>
#include <QMimeData>
#include <QPointer>
#include <QtDebug>

#include <algorithm>

namespace sarvik::client::core {

namespace {

// The drag payload names rows of the model that wrote it; the object keeps
// that model, so a drop can tell its own drags from any other.
class SelectorMimeData : public QMimeData
{
public:
    explicit SelectorMimeData(const QAbstractItemModel* model) : origin(const_cast<QAbstractItemModel*>(model)) {}

    bool madeBy(const QAbstractItemModel* model) const { return origin && origin == model; }

private:
    QPointer<QAbstractItemModel> origin;
};

} // namespace

EntitySelectorProxyModel::EntitySelectorProxyModel(CheckableEntityModel* source, bool checkedOnly, QObject* parent)
    : EntityModel(source->entityManager(), parent), sourceModel(source), checkedOnly(checkedOnly),
      orderer([](EntityModelItem*, EntityModelItem*) { return 0; })
{
    if (!checkedOnly) {
        shownFilter = new SourceShownFilter(this);
        addEntityFilter(shownFilter, Automatic);
    }
    copyItemsFlat(true);
    connect(sourceModel, &QAbstractItemModel::rowsInserted, this, &EntitySelectorProxyModel::onRowsInserted);
    connect(sourceModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, &EntitySelectorProxyModel::onRowsRemoved);
    connect(sourceModel, &QAbstractItemModel::dataChanged, this, &EntitySelectorProxyModel::onDataChanged);
    connect(sourceModel, &QAbstractItemModel::layoutChanged, this, &EntitySelectorProxyModel::onLayoutChanged);
    // Hidden rows kept in the mirror of every row go with their source rows.
    connect(sourceModel, &EntityModel::hiddenRowsDetached, this, [this] {
        if (listening && shownFilter)
            rebuildItems();
    });
}

EntitySelectorProxyModel::~EntitySelectorProxyModel() = default;

void EntitySelectorProxyModel::setChangeOrderFn(ChangeOrderFn function)
{
    changeOrderFn = std::move(function);
}

void EntitySelectorProxyModel::setCustomOrderer(Orderer customOrderer)
{
    orderer = customOrderer ? customOrderer : [](EntityModelItem*, EntityModelItem*) { return 0; };
    EntityModel::setCustomOrderer(orderer);
}

void EntitySelectorProxyModel::startListeningForModelChanges()
{
    rebuildItems();
    listening = true;
}

void EntitySelectorProxyModel::stopListeningForModelChanges()
{
    listening = false;
}

// ---- mirroring the source

bool EntitySelectorProxyModel::isEligible(const QModelIndex& sourceIndex) const
{
    if (!checkedOnly)
        return true;
    return sourceModel->isChecked(sourceIndex)
        && (sourceModel->treeStrategy() == CheckableEntityModel::Cascade || sourceModel->rowCount(sourceIndex) == 0);
}

// Whether a row of this model stands for the source node.
bool EntitySelectorProxyModel::mirrors(EntityModelItem* sourceNode) const
{
    return sourceNode->isEntity() ? indexOfEntity(sourceNode->entity()).isValid()
                                  : indexOfAuxItem(sourceNode->auxData()).isValid();
}

// Depth first through the whole source: a checked row below an unchecked
// parent is found too. A reusable node of the same entity or aux id takes
// the row instead of a new one; the others are left in the list.
void EntitySelectorProxyModel::copyItemsFlat(bool notify, const QList<EntityModelItem*>& reusable)
{
    QMultiHash<const db::Entity*, EntityModelItem*> entityNodes;
    QMultiHash<int, EntityModelItem*> auxNodes;
    for (EntityModelItem* node : reusable) {
        if (node->isEntity())
            entityNodes.insert(node->entity().get(), node);
        else
            auxNodes.insert(node->auxData(), node);
    }
    const auto take = [](auto& nodes, const auto& key) -> EntityModelItem* {
        const auto found = nodes.find(key);
        if (found == nodes.end())
            return nullptr;
        EntityModelItem* node = found.value();
        nodes.erase(found);
        return node;
    };
    QList<EntityModelItem*> rows;
    for (EntityModelItem* node : sourceRows()) {
        if (!node->isEntity()) {
            EntityModelItem* kept = take(auxNodes, node->auxData());
            rows.append(kept ? kept : createItem(node->auxNames(), node->auxData()));
        } else if (node->entity()) {
            EntityModelItem* kept = take(entityNodes, node->entity().get());
            rows.append(kept ? kept : createItem(node->entity()));
        }
    }
    if (rows.isEmpty())
        return;
    // Entity rows before aux rows, as the source's order gives them.
    std::stable_partition(rows.begin(), rows.end(), [](EntityModelItem* node) { return node->isEntity(); });

    EntityModelItem* top = item(QModelIndex());
    const int first = top->rowCount();
    if (notify)
        beginInsertRows(QModelIndex(), first, first + rows.size() - 1);
    top->appendRows(rows);
    if (notify)
        endInsertRows();
    sortItems(orderer, true, notify, QModelIndex());
    // Called while nobody listens yet or inside a layout change.
    if (shownFilter) {
        shownFilter->setShown(entitiesShownInSource(), true);
        top->filter({shownFilter});
    }
}

// The rows to mirror, depth first: every row for the mirror of all rows,
// the shown checked ones for the other.
QList<EntityModelItem*> EntitySelectorProxyModel::sourceRows() const
{
    QList<EntityModelItem*> rows;
    if (!checkedOnly) {
        const std::function<void(EntityModelItem*)> walkAll = [&](EntityModelItem* parent) {
            for (EntityModelItem* node : parent->unfilteredChildren()) {
                rows.append(node);
                walkAll(node);
            }
        };
        walkAll(sourceModel->item(QModelIndex()));
        return rows;
    }
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < sourceModel->rowCount(parent); ++row) {
            const QModelIndex index = sourceModel->index(row, 0, parent);
            EntityModelItem* node = sourceModel->item(index);
            if (node && isEligible(index))
                rows.append(node);
            walk(index);
        }
    };
    walk(QModelIndex());
    return rows;
}

// Nothing when the source shows every row: no set of them all is built.
std::optional<QSet<const db::Entity*>> EntitySelectorProxyModel::entitiesShownInSource() const
{
    const std::function<bool(EntityModelItem*)> allShown = [&](EntityModelItem* parent) {
        if (parent->rowCount() != parent->unfilteredRowCount())
            return false;
        for (int row = 0; row < parent->rowCount(); ++row) {
            EntityModelItem* node = parent->child(row);
            if (node->unfilteredRowCount() > 0 && !allShown(node))
                return false;
        }
        return true;
    };
    if (allShown(sourceModel->item(QModelIndex())))
        return std::nullopt;
    QSet<const db::Entity*> shown;
    const std::function<void(EntityModelItem*)> walk = [&](EntityModelItem* parent) {
        for (int row = 0; row < parent->rowCount(); ++row) {
            EntityModelItem* node = parent->child(row);
            if (node->isEntity())
                shown.insert(node->entity().get());
            if (node->rowCount() > 0)
                walk(node);
        }
    };
    walk(sourceModel->item(QModelIndex()));
    return shown;
}

// Persistent indexes (selection, open editors) follow their entity or aux
// id into the new rows; a row still mirrored keeps its node.
void EntitySelectorProxyModel::rebuildItems()
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    const QModelIndexList before = persistentIndexList();
    QList<EntityModelItem*> mirrored;
    for (const QModelIndex& index : before)
        mirrored.append(static_cast<EntityModelItem*>(index.internalPointer()));

    EntityModelItem* top = item(QModelIndex());
    const QList<EntityModelItem*> old = top->unfilteredChildren();
    top->clearItems();
    copyItemsFlat(false, old);

    QModelIndexList after;
    for (int i = 0; i < before.size(); ++i) {
        EntityModelItem* node = mirrored.at(i);
        const QModelIndex now = node->parent() == top ? createIndex(node->row(), before.at(i).column(), node)
            : node->isEntity()                        ? indexOfEntity(node->entity())
                                                      : indexOfAuxItem(node->auxData());
        after.append(now.isValid() ? now.sibling(now.row(), before.at(i).column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    QList<EntityModelItem*> dropped;
    for (EntityModelItem* node : old) {
        if (node->parent() != top)
            dropped.append(node);
    }
    retire(dropped);
}

void EntitySelectorProxyModel::retire(const QList<EntityModelItem*>& nodes)
{
    if (nodes.isEmpty())
        return;
    retired.append(nodes);
    if (deletionQueued)
        return;
    deletionQueued = true;
    QMetaObject::invokeMethod(this, &EntitySelectorProxyModel::deleteRetired, Qt::QueuedConnection);
}

// In creation order: each node leaves the model's list of children from
// its front rather than after a search through it.
void EntitySelectorProxyModel::deleteRetired()
{
    deletionQueued = false;
    // Compared as objects: the model has children of other kinds too.
    QSet<QObject*> doomed;
    for (EntityModelItem* node : qAsConst(retired))
        doomed.insert(node);
    retired.clear();
    const QObjectList nodes = children();
    for (QObject* node : nodes) {
        if (doomed.contains(node))
            delete node;
    }
}

void EntitySelectorProxyModel::onRowsInserted(const QModelIndex& parent, int first, int last)
{
    if (!listening)
        return;
    QList<std::shared_ptr<db::Entity>> entities;
    QList<AuxItem> auxItems;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = sourceModel->index(row, 0, parent);
        EntityModelItem* node = index.isValid() ? sourceModel->item(index) : nullptr;
        if (!node || !isEligible(index))
            continue;
        if (!node->isEntity())
            auxItems.append(qMakePair(node->auxNames(), node->auxData()));
        else if (node->entity())
            entities.append(node->entity());
    }
    addEntities(entities);
    for (const AuxItem& auxItem : qAsConst(auxItems))
        addAuxItem(auxItem.first, auxItem.second);
}

// Runs before the source removes the rows, while they can still be read.
void EntitySelectorProxyModel::onRowsRemoved(const QModelIndex& parent, int first, int last)
{
    if (!listening)
        return;
    QList<std::shared_ptr<db::Entity>> entities;
    QList<int> auxIds;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = sourceModel->index(row, 0, parent);
        EntityModelItem* node = index.isValid() ? sourceModel->item(index) : nullptr;
        if (!node)
            continue;
        if (!node->isEntity())
            auxIds.append(node->auxData());
        else if (node->entity())
            entities.append(node->entity());
    }
    removeAuxItems(auxIds);
    removeEntities(entities);
}

void EntitySelectorProxyModel::onDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                             const QVector<int>&)
{
    if (!listening || !checkedOnly || !topLeft.isValid() || !bottomRight.isValid())
        return;
    const QModelIndex parent = topLeft.parent();
    QList<std::shared_ptr<db::Entity>> addedEntities, removedEntities;
    QList<AuxItem> addedAux;
    QList<int> removedAux;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex index = sourceModel->index(row, 0, parent);
        EntityModelItem* node = index.isValid() ? sourceModel->item(index) : nullptr;
        if (!node)
            continue;
        if (!isEligible(index)) {
            if (node->isEntity())
                removedEntities.append(node->entity());
            else
                removedAux.append(node->auxData());
        } else if (!mirrors(node)) {
            if (!node->isEntity())
                addedAux.append(qMakePair(node->auxNames(), node->auxData()));
            else if (node->entity())
                addedEntities.append(node->entity());
        }
    }
    removeEntities(removedEntities);
    removeAuxItems(removedAux);
    addEntities(addedEntities);
    for (const AuxItem& auxItem : qAsConst(addedAux))
        addAuxItem(auxItem.first, auxItem.second);
}

void EntitySelectorProxyModel::onLayoutChanged(const QList<QPersistentModelIndex>&,
                                               QAbstractItemModel::LayoutChangeHint)
{
    if (!listening)
        return;
    if (shownFilter) {
        shownFilter->setShown(entitiesShownInSource());
        return;
    }
    // Checked rows only: none to drop or to add while nothing is checked.
    if (rowCount() > 0 || sourceModel->hasCheckedRows())
        rebuildItems();
}

// ---- rows and data

QModelIndex EntitySelectorProxyModel::mapToSource(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return QModelIndex();
    EntityModelItem* node = item(index);
    return node->isEntity() ? sourceModel->indexOfEntity(node->entity()) : sourceModel->indexOfAuxItem(node->auxData());
}

EntityModelItem* EntitySelectorProxyModel::sourceItem(const QModelIndex& index) const
{
    const QModelIndex source = mapToSource(index);
    return source.isValid() ? sourceModel->item(source) : nullptr;
}

// "Company / Sales" for a row below Sales below Company.
QString EntitySelectorProxyModel::ancestryPath(const QModelIndex& sourceIndex) const
{
    QStringList texts;
    for (QModelIndex ancestor = sourceIndex.parent(); ancestor.isValid(); ancestor = ancestor.parent())
        texts.prepend(sourceModel->data(ancestor, Qt::DisplayRole).toString());
    return texts.join(QStringLiteral(" / "));
}

QVariant EntitySelectorProxyModel::data(const QModelIndex& index, int role) const
{
    const EntityModelItem* node = index.isValid() && index.model() == this ? item(index) : nullptr;
    if (!node)
        return QVariant();
    if ((role == Qt::DecorationRole || role == WarningTextRole) && !node->isEntity())
        return sourceModel->data(mapToSource(index), role);
    if (role == SearchTextRole)
        return searchText(index);
    const QVariant value = EntityModel::data(index, role);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return value;
    const QString path = ancestryPath(mapToSource(index));
    return path.isEmpty() ? value : QVariant(value.toString() + QStringLiteral(" (") + path + QStringLiteral(")"));
}

// The shown text, and the names that find the row which it does not show.
QString EntitySelectorProxyModel::searchText(const QModelIndex& index) const
{
    QString text = data(index, Qt::DisplayRole).toString();
    for (const QString& name : EntityModel::data(index, SearchNamesRole).toStringList()) {
        if (!text.contains(name, Qt::CaseInsensitive))
            text += QLatin1Char(' ') + name;
    }
    return text;
}

Qt::ItemFlags EntitySelectorProxyModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = EntityModel::flags(index) | Qt::ItemIsDropEnabled;
    if (index.isValid())
        result |= Qt::ItemIsDragEnabled;
    return result;
}

Qt::DropActions EntitySelectorProxyModel::supportedDropActions() const
{
    return Qt::CopyAction;
}

// ---- drag and drop within the list

QStringList EntitySelectorProxyModel::mimeTypes() const
{
    return {client::AbstractEntityModel::entityMimeType};
}

// Row and column of each dragged row as two 32-bit integers. Views call
// this from their event handlers, so an index of another model is refused
// here rather than thrown through Qt.
QMimeData* EntitySelectorProxyModel::mimeData(const QModelIndexList& indexes) const
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    for (const QModelIndex& index : indexes) {
        if (!index.isValid())
            continue;
        if (index.model() != this) {
            qCWarning(lcPorvaneCore, "Index from wrong model! (drag)");
            return nullptr;
        }
        stream << qint32(index.row()) << qint32(index.column());
    }
    auto* mime = new SelectorMimeData(this);
    mime->setData(client::AbstractEntityModel::entityMimeType, payload);
    return mime;
}

bool EntitySelectorProxyModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int column,
                                               const QModelIndex&) const
{
    const auto* own = dynamic_cast<const SelectorMimeData*>(data);
    return own && own->madeBy(this) && data->hasFormat(client::AbstractEntityModel::entityMimeType) && column <= 0;
}

// Walks each dragged row to its target one adjacent exchange at a time.
bool EntitySelectorProxyModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                            const QModelIndex& parent)
{
    if (action == Qt::IgnoreAction)
        return true;
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    QDataStream stream(data->data(client::AbstractEntityModel::entityMimeType));
    while (!stream.atEnd()) {
        qint32 sourceRow = -1, sourceColumn = -1;
        stream >> sourceRow >> sourceColumn;
        if (stream.status() != QDataStream::Ok)
            break;
        const int rows = rowCount();
        if (sourceRow < 0 || sourceRow >= rows || sourceColumn < 0 || sourceColumn >= columnCount())
            continue;
        int target = row;
        int targetColumn = column;
        if (target < 0 || targetColumn < 0) {
            target = parent.row();
            targetColumn = parent.column();
        }
        if (target < 0 || targetColumn < 0 || targetColumn >= columnCount())
            continue;
        target = qMin(target, rows);
        if (target < sourceRow) {
            for (int i = sourceRow; target < i; --i)
                swapItems(index(i, sourceColumn), index(i - 1, targetColumn));
        } else {
            // Between rows the dragged row leaves its place above the gap;
            // onto a row it takes that row's place.
            const int end = row > 0 ? target - 1 : target;
            for (int i = sourceRow; i < end; ++i)
                swapItems(index(i, sourceColumn), index(i + 1, targetColumn));
        }
    }
    return true;
}

void EntitySelectorProxyModel::swapItems(const QPersistentModelIndex& first, const QPersistentModelIndex& second)
{
    EntityModelItem* firstItem = sourceItem(first);
    EntityModelItem* secondItem = sourceItem(second);
    if (!changeOrderFn || !firstItem || !secondItem)
        return;
    changeOrderFn(firstItem, secondItem);
    Q_EMIT itemOrderChanged(firstItem, secondItem);
    sort(0, Qt::AscendingOrder);
    if (first.isValid())
        Q_EMIT dataChanged(first, first, {});
    if (second.isValid())
        Q_EMIT dataChanged(second, second, {});
}

} // namespace sarvik::client::core
