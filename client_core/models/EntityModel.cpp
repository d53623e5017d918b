/*
 * Serves a tree of EntityModelItem nodes to Qt views, with sorting, filtering, editing and drag
 * data. Each index carries its node as internal pointer. Columns turn entities into values, while
 * auxiliary rows carry their own texts and an id that leads to icons, tooltips and fonts. Row
 * numbers count shown rows only, but a level also keeps the rows that filters hide, so sorting and
 * removing must reach those as well. Sorting and filtering are announced as layout changes, during
 * which nodes must stay alive, since persistent indexes are mapped anew through them.
 */
#include "models/EntityModel.h"
#include "models/SortFilterIndicators.h"

#include "CoreLogging.h"
#include "models/CustomRoles.h"
#include "models/EntityModelColumn.h"
#include "models/EntityModelFilter.h"
#include "models/EntityModelMimeData.h"
#include "models/IFieldAccessor.h"
#include "models/columns/DefaultColumn.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/db/Entity.h"

#include <QSize>
#include <QtDebug>

#include <algorithm>
#include <stdexcept>

namespace sarvik::client::core {

namespace {

// Children hang under column 0 alone, so a parent taken from another cell is moved to its row's
// first cell. An invalid index stays as it is and keeps meaning the root.
QModelIndex firstColumn(const QModelIndex& index)
{
    return index.isValid() && index.column() != 0 ? index.sibling(index.row(), 0) : index;
}

} // namespace

// The initial orderer calls every pair equal. The default column must exist before takeColumns,
// which makes it the sort column and, with no root yet, creates the root.
EntityModel::EntityModel(std::shared_ptr<EntityManager> entityManager, QObject* parent)
    : QAbstractItemModel(parent), customOrderer([](EntityModelItem*, EntityModelItem*) { return 0; }),
      defaultColumn(new DefaultColumn(QString(), DefaultColumn::WithToolTip, nullptr)),
      manager(std::move(entityManager))
{
    takeColumns({defaultColumn});
    connectLayoutBookkeeping();
}

EntityModel::EntityModel(std::shared_ptr<EntityManager> entityManager, const QList<EntityModelColumn*>& columnList,
                         QObject* parent)
    : EntityModel(std::move(entityManager), parent)
{
    // The delegated constructor has finished by now, so a throw here still runs the destructor and
    // frees the default column.
    if (columnList.isEmpty())
        throw std::runtime_error("EntityModel needs at least one column");
    takeColumns(columnList);
}

EntityModel::EntityModel(EntityModel* other)
    : QAbstractItemModel(nullptr), customOrderer(other->customOrderer),
      defaultColumn(new DefaultColumn(QString(), DefaultColumn::WithToolTip, nullptr)),
      entityFilters(other->entityFilters), draggableTypes(other->draggableTypes), editableFields(other->editableFields),
      editableAuxColumns(other->editableAuxColumns), manager(other->manager), auxIcons(other->auxIcons),
      auxWarnings(other->auxWarnings), auxTooltips(other->auxTooltips), auxFonts(other->auxFonts),
      supplementaryColumns(other->supplementaryColumns), largeRows(other->largeRows),
      sortIconVisible(other->sortIconVisible)
{
    // A source that shows only its own default column must not lend it: each model deletes its
    // own, so the copy uses the one it made. Other columns are shared by both models.
    const bool ownDefaultOnly = other->columns == QList<EntityModelColumn*>{other->defaultColumn};
    takeColumns(ownDefaultOnly ? QList<EntityModelColumn*>{defaultColumn} : other->columns);
    // takeColumns has reset the sort to the first column ascending, so the source's choice is set
    // after it and handed to the root before any rows are copied.
    sortColumn = ownDefaultOnly ? defaultColumn : other->sortColumn;
    sortOrder = other->sortOrder;
    root->sort(sortColumn, sortOrder, customOrderer);
    connectLayoutBookkeeping();
    // The list was copied with raw pointers; without this a filter destroyed later would stay in
    // it.
    for (EntityModelFilter* filter : qAsConst(entityFilters))
        forgetWhenDestroyed(filter);
    copyItemsFrom(other);
}

EntityModel::~EntityModel()
{
    delete defaultColumn;
}

// Gives each column its position and starts over with an ascending sort on the first, so the list
// must not be empty. On the first call the root is created with these settings; on a later call
// the existing root gets them through a sort.
void EntityModel::takeColumns(const QList<EntityModelColumn*>& list)
{
    columns = list;
    for (int i = 0; i < columns.size(); ++i)
        columns.at(i)->setPosition(i);
    sortColumn = columns.first();
    sortOrder = Qt::AscendingOrder;
    if (root)
        root->sort(sortColumn, sortOrder, customOrderer);
    else
        root = createItem(std::shared_ptr<db::Entity>());
}

// Called from the constructors, so these slots are connected before those of any view or proxy. Qt
// calls slots in the order of connection, hence persistent indexes are already mapped when other
// listeners handle layoutChanged.
void EntityModel::connectLayoutBookkeeping()
{
    connect(this, &QAbstractItemModel::layoutAboutToBeChanged, this, &EntityModel::onLayoutAboutToBeChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &EntityModel::onLayoutChanged);
}

// ---- configuration

void EntityModel::setVerticalHeaderColumn(EntityModelColumn* column)
{
    verticalHeaderColumn = column;
}

EntityModelColumn* EntityModel::getVerticalHeaderColumn() const
{
    return verticalHeaderColumn;
}

void EntityModel::addSupplementaryColumn(db::EntityType type, int column, EntityModelColumn* supplementary)
{
    supplementaryColumns[type][column] = supplementary;
}

const QMap<db::EntityType, QMap<int, EntityModelColumn*>>& EntityModel::getSupplementaryColumns() const
{
    return supplementaryColumns;
}

void EntityModel::setLargeRows(bool large)
{
    largeRows = large;
}

void EntityModel::setSortIconVisible(bool visible)
{
    sortIconVisible = visible;
}

void EntityModel::setCustomOrderer(Orderer orderer)
{
    customOrderer = std::move(orderer);
    // Nothing is sorted here. Each level with rows only drops its remembered order, so that the
    // next sort compares with the new orderer.
    forgetOrderOfLevels(root, [](EntityModelItem*) { return true; });
}

void EntityModel::setEntityTypeDraggable(db::EntityType type, bool draggable)
{
    if (draggable)
        draggableTypes.insert(int(type));
    else
        draggableTypes.remove(int(type));
}

// Entries are kept by type and column. With editable false all entries of the type go, whatever
// column is passed.
void EntityModel::setEntityTypeEditable(db::EntityType type, std::shared_ptr<IFieldAccessor> accessor, bool editable,
                                        int column, Validator validator)
{
    if (editable)
        editableFields[type][column] = EditEntry{std::move(accessor), std::move(validator)};
    else
        editableFields.remove(type);
}

void EntityModel::setAuxItemColumnEditable(int column, bool editable)
{
    if (editable)
        editableAuxColumns.insert(column);
    else
        editableAuxColumns.remove(column);
}

std::shared_ptr<EntityManager> EntityModel::entityManager() const
{
    return manager;
}

// ---- nodes and indexes

EntityModelItem* EntityModel::item(const QModelIndex& index) const
{
    // An invalid index means the root, so callers that want a real row have to rule out the root
    // themselves. A foreign index gives null, since its internal pointer is no node of this model.
    if (!index.isValid())
        return root;
    if (index.model() != this) {
        qCWarning(lcPorvaneCore, "Index passed from another model to EntityModel::item");
        return nullptr;
    }
    return static_cast<EntityModelItem*>(index.internalPointer());
}

std::shared_ptr<db::Entity> EntityModel::getEntity(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return item(index)->entity();
}

QModelIndex EntityModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= columns.size())
        return QModelIndex();
    // A parent in another column has no children; without this test the same children would appear
    // again under every cell of the row.
    const EntityModelItem* parentNode = parent.column() > 0 ? nullptr : item(parent);
    EntityModelItem* child = parentNode ? parentNode->child(row) : nullptr;
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex EntityModel::parent(const QModelIndex& child) const
{
    const EntityModelItem* node = child.isValid() ? item(child) : nullptr;
    EntityModelItem* parentNode = node ? node->parent() : nullptr;
    if (!parentNode || parentNode == root)
        return QModelIndex();
    return createIndex(parentNode->row(), 0, parentNode);
}

// Only the first column has children, as views expect; the row operations
// take a parent of any column for its row.
int EntityModel::rowCount(const QModelIndex& parent) const
{
    const EntityModelItem* node = parent.column() > 0 ? nullptr : item(parent);
    return node ? node->rowCount() : 0;
}

int EntityModel::columnCount(const QModelIndex&) const
{
    return columns.size();
}

// A node without a parent, such as one just created, has no place yet; a negative row means that
// the node is not among the shown rows.
QModelIndex EntityModel::indexOfNode(EntityModelItem* node, int column) const
{
    if (!node || node == root || !node->parent())
        return QModelIndex();
    const int row = node->row();
    return row < 0 ? QModelIndex() : createIndex(row, column, node);
}

// ---- data

QVariant EntityModel::data(const QModelIndex& index, int role) const
{
    EntityModelItem* node = index.isValid() ? item(index) : nullptr;
    const EntityModelItem* parentNode = node ? node->parent() : nullptr;
    // The root has no parent and so answers nothing; a row or column outside the current counts
    // gives an empty value as well.
    if (!parentNode || index.row() >= parentNode->rowCount() || index.column() >= columns.size())
        return QVariant();
    if (role == Qt::SizeHintRole)
        return QSize(200, largeRows ? 40 : 30);
    if (role == EntityIdRole && node->isEntity())
        return node->entity()->getId();
    if (role == ColumnSortableRole)
        return columns.at(index.column())->isSortable();
    if (role == Qt::DisplayRole)
        Q_EMIT rowAccessed(index.parent(), index.row());
    return node->isEntity() ? entityData(node, index.column(), role) : auxItemData(node, index.column(), role);
}

QVariant EntityModel::entityData(EntityModelItem* node, int column, int role) const
{
    const std::shared_ptr<db::Entity> entity = node->entity();
    // An editor gets the bare field value instead of the column's text. An entry without an
    // accessor gives an empty value, while a cell without an entry falls through to the column.
    if (role == Qt::EditRole) {
        if (const EditEntry* entry = editEntry(entity, column))
            return entry->accessor ? entry->accessor->getValue(entity) : QVariant();
    }
    const QVariant value = columns.at(column)->data(entity, role);
    if (role != Qt::DisplayRole)
        return value;
    // Only the display text is extended: value "North" with extra "3" becomes "North (3)". An
    // empty extra leaves the value in its own type. Both texts go into one arg call, so a "%2"
    // inside the first is not replaced.
    EntityModelColumn* supplementary = supplementaryColumns.value(entity->getType()).value(column, nullptr);
    const QString extra = supplementary ? supplementary->data(entity, Qt::DisplayRole).toString() : QString();
    return extra.isEmpty() ? value : QVariant(QStringLiteral("%1 (%2)").arg(value.toString(), extra));
}

// Icons, tooltips, fonts and warnings are looked up by the item's id, so items with the same id
// share them. A missing tooltip falls back to the item's text in that column.
QVariant EntityModel::auxItemData(EntityModelItem* node, int column, int role) const
{
    const int id = node->auxData();
    switch (role) {
    case Qt::DisplayRole:
        return node->auxName(column);
    case Qt::DecorationRole:
        return auxIcons.contains(id) ? QVariant(auxIcons.value(id)) : QVariant();
    case Qt::EditRole:
        return editableAuxColumns.contains(column) ? QVariant(node->auxName(column)) : QVariant();
    case Qt::ToolTipRole:
        return auxTooltips.contains(id) ? auxTooltips.value(id) : node->auxName(column);
    case Qt::FontRole:
        return auxFonts.contains(id) ? QVariant(auxFonts.value(id)) : QVariant();
    case WarningTextRole:
        return auxWarnings.contains(id) ? QVariant(auxWarnings.value(id)) : QVariant();
    default:
        return QVariant();
    }
}

// The pointer leads into editableFields and holds only until that map is changed.
const EntityModel::EditEntry* EntityModel::editEntry(const std::shared_ptr<db::Entity>& entity, int column) const
{
    const auto byType = editableFields.constFind(entity->getType());
    if (byType == editableFields.cend())
        return nullptr;
    const auto entry = byType->constFind(column);
    return entry == byType->cend() ? nullptr : &entry.value();
}

// An entity cell needs an entry with an accessor, and its validator, if set, must agree; an
// auxiliary cell needs its column to be editable. Everything else, a role other than EditRole
// included, ends in setDataFailed and false.
bool EntityModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    EntityModelItem* node = index.isValid() && role == Qt::EditRole ? item(index) : nullptr;
    if (node && node != root && node->isEntity()) {
        const EditEntry* entry = editEntry(node->entity(), index.column());
        if (entry && entry->accessor && (!entry->validator || entry->validator(index, value))) {
            entry->accessor->setValue(node->entity(), value);
            Q_EMIT dataChanged(index, index);
            return true;
        }
    } else if (node && node != root && editableAuxColumns.contains(index.column())) {
        QList<QString> names = node->auxNames();
        // There may be fewer texts than columns, so the list is filled up with its first text
        // before the write. With the one text A and column 2 it grows to A, A, A, and then the
        // last is replaced.
        while (names.size() <= index.column())
            names.append(names.value(0));
        names[index.column()] = value.toString();
        node->setAuxData(names, node->auxData());
        Q_EMIT dataChanged(index, index);
        return true;
    }
    Q_EMIT setDataFailed(index, value);
    return false;
}

QVariant EntityModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (!verticalHeaderColumn)
            return QVariant();
        // A section without a row gives an invalid index and thereby the root, which was created
        // with a null entity, so the header column has to accept a null one.
        const EntityModelItem* node = item(index(section, 0));
        return verticalHeaderColumn->data(node ? node->entity() : nullptr, role);
    }
    if (section < 0 || section >= columns.size())
        return QVariant();
    if (role == Qt::DecorationRole) {
        const bool sorted = sortIconVisible && sortColumn && columns.indexOf(sortColumn) == section;
        const QVariant icon =
            SortFilterIndicators::headerIcon(sorted, filteredColumns.contains(columns.at(section)), sortOrder);
        if (icon.isValid())
            return icon;
    }
    return columns.at(section)->headerData(Qt::Horizontal, role);
}

Qt::ItemFlags EntityModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractItemModel::flags(index);
    const EntityModelItem* node = index.isValid() ? item(index) : nullptr;
    if (!node || node == root)
        return result;
    if (node->isEntity()) {
        const int type = int(node->entity()->getType());
        if (draggableTypes.contains(type))
            result |= Qt::ItemIsDragEnabled;
        // The flag looks at the type only; whether the column may be written is settled in setData
        // through editEntry.
        if (editableFields.contains(db::EntityType(type)))
            result |= Qt::ItemIsEditable;
    } else if (!editableAuxColumns.isEmpty()) {
        result |= Qt::ItemIsEditable;
    }
    return result;
}

Qt::DropActions EntityModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions EntityModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

// ---- drag data

QString EntityModel::mimeType()
{
    return EntityModelMimeData::mimeType();
}

QMimeData* EntityModel::mimeData(const QModelIndexList& indexes) const
{
    // Entities travel as type and id, and decodeMimeData looks them up again in the manager. The
    // append calls are made once per index, so several cells of one row pass it on several times.
    // The caller takes over the returned object.
    auto* mime = new EntityModelMimeData();
    for (const QModelIndex& index : indexes) {
        const EntityModelItem* node = index.isValid() && index.model() == this ? item(index) : nullptr;
        if (!node || node == root)
            continue;
        if (node->isEntity())
            mime->appendEntity(int(node->entity()->getType()), node->entity()->getId());
        else
            mime->appendAuxItem(node->auxData(), node->auxNames());
    }
    return mime;
}

EntityModel::DecodedMimeData EntityModel::decodeMimeData(const QMimeData* mime) const
{
    DecodedMimeData result;
    const auto entries = EntityModelMimeData::read(mime);
    for (const EntityModelMimeData::Entry& entry : entries) {
        if (!entry.isEntity) {
            result.second.append(qMakePair(entry.texts, entry.id));
        } else if (manager) {
            // An entity the manager does not find is left out of the result, as are all entities
            // when there is no manager.
            if (auto entity = manager->findEntity(entry.entityType, entry.id))
                result.first.append(entity);
        }
    }
    return result;
}

// ---- sorting and filtering

void EntityModel::sort(int column, Qt::SortOrder order)
{
    // A negative column is allowed and leaves the model without a sort column, while the custom
    // orderer still applies. A column past the end or one that is not sortable keeps the former
    // sort.
    if (column >= columns.size() || (column >= 0 && !columns.at(column)->isSortable()))
        return;
    sortColumn = column >= 0 ? columns.at(column) : nullptr;
    sortOrder = order;
    sortItems(customOrderer, true, true, QModelIndex());
}

void EntityModel::sortItems(Orderer orderer, bool recursive, bool notify, const QModelIndex& parent)
{
    const QModelIndex parentIndex = firstColumn(parent);
    EntityModelItem* node = item(parentIndex);
    if (!node)
        return;
    // Lower levels are sorted while the rows of this one still keep their places, each level with
    // its own announcement; rows that a filter hides follow without one.
    if (recursive) {
        for (int i = 0; i < node->rowCount(); ++i)
            sortItems(orderer, recursive, notify, index(i, 0, parentIndex));
        sortHiddenRows(node, orderer);
    }
    // A level with no shown rows is sorted without signals, yet not skipped: the call also hands
    // it the current column, order and orderer, which insertPosition is not given when rows are
    // added later.
    if (node->rowCount() == 0 || !notify) {
        node->sort(sortColumn, sortOrder, std::move(orderer));
        return;
    }
    const QList<QPersistentModelIndex> parents{QPersistentModelIndex(parentIndex)};
    Q_EMIT layoutAboutToBeChanged(parents, QAbstractItemModel::NoLayoutChangeHint);
    node->sort(sortColumn, sortOrder, std::move(orderer));
    Q_EMIT layoutChanged(parents, QAbstractItemModel::NoLayoutChangeHint);
}

// Rows hidden by a filter are sorted too, without notification (no view
// sees them), so that they come back in the order of their level.
void EntityModel::sortHiddenRows(EntityModelItem* node, const Orderer& orderer)
{
    if (node->unfilteredRowCount() == node->rowCount())
        return;
    QSet<EntityModelItem*> shown;
    for (int i = 0; i < node->rowCount(); ++i)
        shown.insert(node->child(i));
    for (EntityModelItem* child : node->unfilteredChildren()) {
        if (!shown.contains(child))
            sortSilently(child, orderer);
    }
}

void EntityModel::sortSilently(EntityModelItem* node, const Orderer& orderer)
{
    for (EntityModelItem* child : node->unfilteredChildren())
        sortSilently(child, orderer);
    node->sort(sortColumn, sortOrder, orderer);
}

// Adding a filter does not refilter the rows already here; that happens when it is next
// invalidated, if the update is Automatic, or when a caller invalidates the filtering. With a
// column given, the header icon follows the filter too; that connection is made second, so it runs
// after the automatic refiltering.
void EntityModel::addEntityFilter(EntityModelFilter* filter, FilterUpdate update, int column)
{
    entityFilters.append(filter);
    forgetWhenDestroyed(filter);
    if (update == Automatic) {
        connect(filter, &EntityModelFilter::invalidated, this,
                [this, filter] { refilterRecursive(QModelIndex(), filter->narrowedOnly() ? filter : nullptr); });
    }
    if (column != -1) {
        connect(filter, &EntityModelFilter::invalidated, this,
                [this, filter, column] { onFilterColumnInvalidated(filter, column); });
    }
}

void EntityModel::forgetWhenDestroyed(EntityModelFilter* filter)
{
    // The pointer is only compared by then, not followed, as the filter is already being
    // destroyed. With this model as context the connection ends when the model goes.
    connect(filter, &QObject::destroyed, this, [this, filter] { entityFilters.removeAll(filter); });
}

void EntityModel::onFilterColumnInvalidated(EntityModelFilter* filter, int column)
{
    if (column < 0 || column >= columns.size())
        return;
    EntityModelColumn* filtered = columns.at(column);
    if (filter->isFilterEmpty())
        filteredColumns.removeAll(filtered);
    else if (!filteredColumns.contains(filtered))
        filteredColumns.append(filtered);
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columns.size() - 1);
}

void EntityModel::invalidateFilter(const QModelIndex& parent)
{
    const QModelIndex parentIndex = firstColumn(parent);
    EntityModelItem* node = item(parentIndex);
    // The test counts unfiltered rows: a level whose rows are all hidden shows none but may get
    // some back.
    if (!node || node->unfilteredRowCount() == 0)
        return;
    const QList<QPersistentModelIndex> parents{QPersistentModelIndex(parentIndex)};
    Q_EMIT layoutAboutToBeChanged(parents);
    node->filter(entityFilters);
    Q_EMIT layoutChanged(parents);
}

// One layout change for the whole subtree: one per level had every
// listener rebuild once for each parent.
void EntityModel::invalidateFilterRecursive(const QModelIndex& parent)
{
    refilterRecursive(parent, nullptr);
}

// A filter that only narrowed is the only one to ask of the rows shown:
// the others let them through already.
void EntityModel::refilterRecursive(const QModelIndex& parent, EntityModelFilter* narrowedBy)
{
    EntityModelItem* node = item(firstColumn(parent));
    if (!node || node->unfilteredRowCount() == 0)
        return;
    Q_EMIT layoutAboutToBeChanged();
    const QList<EntityModelFilter*> asked = narrowedBy ? QList<EntityModelFilter*>{narrowedBy} : entityFilters;
    const std::function<void(EntityModelItem*)> filterBelow = [&](EntityModelItem* level) {
        // Each level is filtered before its children are looked at, so rows that have just come
        // back are followed and rows that have just gone are not.
        level->filter(asked, narrowedBy != nullptr);
        for (int row = 0; row < level->rowCount(); ++row) {
            EntityModelItem* child = level->child(row);
            if (child->unfilteredRowCount() > 0)
                filterBelow(child);
        }
    };
    filterBelow(node);
    Q_EMIT layoutChanged();
}

// ---- layout bookkeeping: persistent indexes follow their rows

void EntityModel::onLayoutAboutToBeChanged(const QList<QPersistentModelIndex>&)
{
    // A change announced inside another (a filter set off while the rows
    // were being sorted, say) is carried out; each end maps the indexes.
    if (layoutDepth > 0)
        qCWarning(lcPorvaneCore, "layoutAboutToBeChanged emitted twice before layoutChanged; the changes are merged");
    ++layoutDepth;
}

// Every persistent index follows its node, also those that views and
// proxies made while the change was announced; a node no longer shown takes
// its indexes with it.
void EntityModel::onLayoutChanged(const QList<QPersistentModelIndex>&)
{
    layoutDepth = qMax(0, layoutDepth - 1);
    QModelIndexList from, to;
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex& old : persistent) {
        // The old index still carries its node, so asking the node for its present row is enough:
        // if a sort took it from row 2 to row 0, the pair 2 and 0 is recorded. This needs the node
        // to be alive, so nodes must not be deleted between the two layout signals.
        const QModelIndex now = shownIndexOf(item(old), old.column());
        if (now != old) {
            from.append(old);
            to.append(now);
        }
    }
    if (!from.isEmpty())
        changePersistentIndexList(from, to);
}

// The index of a node that is shown with all its ancestors; invalid otherwise.
QModelIndex EntityModel::shownIndexOf(EntityModelItem* node, int column) const
{
    for (EntityModelItem* current = node; current != root; current = current->parent()) {
        // A row below zero means that this node is hidden in its level. One hidden ancestor is
        // enough to make the whole index invalid.
        if (!current || !current->parent() || current->row() < 0)
            return QModelIndex();
    }
    return indexOfNode(node, column);
}

// ---- row operations

bool EntityModel::allowAddingEntityToRoot(std::shared_ptr<db::Entity>) const
{
    // Asked only for entities about to go directly under the root, by the methods that add
    // entities and by copyChildren; auxiliary items are added without it.
    return true;
}

// The new node is in no level yet. It takes the current sort settings, so that rows put under it
// later are ordered like the rest.
EntityModelItem* EntityModel::createItem(const QList<QString>& names, int id)
{
    return new EntityModelItem(this, names, id, sortColumn, sortOrder, customOrderer);
}

EntityModelItem* EntityModel::createItem(std::shared_ptr<db::Entity> entity)
{
    return new EntityModelItem(this, std::move(entity), sortColumn, sortOrder, customOrderer);
}

QModelIndex EntityModel::addEntity(std::shared_ptr<db::Entity> entity, const QModelIndex& parent)
{
    const QModelIndex parentIndex = firstColumn(parent);
    EntityModelItem* parentNode = item(parentIndex);
    if (!entity || !parentNode || (parentNode == root && !allowAddingEntityToRoot(entity)))
        return QModelIndex();
    EntityModelItem* node = createItem(std::move(entity));
    const int row = parentNode->insertPosition(node);
    beginInsertRows(parentIndex, row, row);
    parentNode->insertRow(node, row);
    endInsertRows();
    // A persistent index, because afterRowsInserted may move or remove the row before it is
    // returned.
    const QPersistentModelIndex added = index(row, 0, parentIndex);
    afterRowsInserted(parentIndex, row, row);
    return added;
}

// An empty hook, called after endInsertRows with the parent and the first and last new row.
void EntityModel::afterRowsInserted(const QModelIndex&, int, int) {}

void EntityModel::afterRowsRemoved(const QModelIndex&) {}

void EntityModel::addEntitiesGeneric(const QList<std::shared_ptr<db::Entity>>& entities, const QModelIndex& parent)
{
    const QModelIndex parentIndex = firstColumn(parent);
    EntityModelItem* parentNode = item(parentIndex);
    if (!parentNode)
        return;
    QList<EntityModelItem*> nodes;
    nodes.reserve(entities.size());
    for (const auto& entity : entities) {
        if (entity && (parentNode != root || allowAddingEntityToRoot(entity)))
            nodes.append(createItem(entity));
    }
    appendItems(nodes, parentIndex);
}

QModelIndex EntityModel::addAuxItem(const QList<QString>& names, int id, const QModelIndex& parent)
{
    return addAuxItemGeneric(names, id, parent);
}

void EntityModel::addAuxItems(const QList<AuxItem>& items, const QModelIndex& parent)
{
    addAuxItemsGeneric(items, parent);
}

QModelIndex EntityModel::addAuxItemGeneric(const QList<QString>& names, int id, const QModelIndex& parent)
{
    const QModelIndex parentIndex = firstColumn(parent);
    EntityModelItem* parentNode = item(parentIndex);
    if (!parentNode)
        return QModelIndex();
    EntityModelItem* node = createItem(names, id);
    const int row = parentNode->insertPosition(node);
    beginInsertRows(parentIndex, row, row);
    parentNode->insertRow(node, row);
    endInsertRows();
    const QPersistentModelIndex added = index(row, 0, parentIndex);
    afterRowsInserted(parentIndex, row, row);
    return added;
}

void EntityModel::addAuxItemsGeneric(const QList<AuxItem>& items, const QModelIndex& parent)
{
    const QModelIndex parentIndex = firstColumn(parent);
    if (!item(parentIndex))
        return;
    QList<EntityModelItem*> nodes;
    nodes.reserve(items.size());
    for (const AuxItem& auxItem : items)
        nodes.append(createItem(auxItem.first, auxItem.second));
    appendItems(nodes, parentIndex);
}

// Appends the nodes as one block of rows, then sorts the level once.
void EntityModel::appendItems(const QList<EntityModelItem*>& nodes, const QModelIndex& parentIndex)
{
    if (nodes.isEmpty())
        return;
    EntityModelItem* parentNode = item(parentIndex);
    const int first = parentNode->rowCount();
    beginInsertRows(parentIndex, first, first + nodes.size() - 1);
    parentNode->appendRows(nodes);
    endInsertRows();
    // The hook runs before the sort, while the range still names the new rows; afterwards they may
    // lie scattered. With 3 rows shown and 2 new nodes the range is 3 to 4.
    afterRowsInserted(parentIndex, first, first + nodes.size() - 1);
    sortItems(customOrderer, false, true, parentIndex);
}

namespace {

// Matches by object, not by type and id: another instance of the same entity does not count. The
// lambda keeps its own set of bare addresses, which it only compares.
std::function<bool(EntityModelItem*)> holdsOneOf(const QList<std::shared_ptr<db::Entity>>& entities)
{
    QSet<const db::Entity*> wanted;
    for (const auto& entity : entities)
        wanted.insert(entity.get());
    return [wanted](EntityModelItem* node) { return node->isEntity() && wanted.contains(node->entity().get()); };
}

std::function<bool(EntityModelItem*)> hasAuxIdIn(const QList<int>& ids)
{
    const QSet<int> wanted(ids.begin(), ids.end());
    return [wanted](EntityModelItem* node) { return !node->isEntity() && wanted.contains(node->auxData()); };
}

} // namespace

void EntityModel::updateEntity(std::shared_ptr<db::Entity> entity, const QModelIndex& parent)
{
    updateEntitiesGeneric({entity}, parent);
}

void EntityModel::updateEntitiesGeneric(const QList<std::shared_ptr<db::Entity>>& entities, const QModelIndex& parent)
{
    if (entities.isEmpty())
        return;
    const auto matches = holdsOneOf(entities);
    // The order is forgotten before dataChanged goes out, so that a listener that sorts in answer
    // gets a fresh comparison. No row is moved here.
    forgetOrderOfLevels(item(firstColumn(parent)), matches);
    updateMatching(matches, firstColumn(parent));
}

// The levels below node holding a row that matches, shown or not: their
// rows' sort keys may have changed.
void EntityModel::forgetOrderOfLevels(EntityModelItem* node, const std::function<bool(EntityModelItem*)>& holding)
{
    if (!node)
        return;
    const auto& children = node->unfilteredChildren();
    // The match is looked for among the children, but the order belongs to their parent, so that
    // is the node told to forget. An empty level has no match and is left alone.
    if (std::any_of(children.cbegin(), children.cend(), holding))
        node->forgetOrder();
    for (EntityModelItem* child : children)
        forgetOrderOfLevels(child, holding);
}

void EntityModel::updateRow(const QModelIndex& index)
{
    updateRows(index, index);
}

void EntityModel::updateRows(const QModelIndex& first, const QModelIndex& last)
{
    // Both ends must be rows of one parent in this model; anything else is ignored. The signal is
    // widened to all columns, whatever cells were passed.
    if (!first.isValid() || first.model() != this || !last.isValid() || last.model() != this
        || first.parent() != last.parent())
        return;
    if (EntityModelItem* level = item(first)->parent())
        level->forgetOrder();
    Q_EMIT dataChanged(first.siblingAtColumn(0), last.siblingAtColumn(columns.size() - 1));
}

void EntityModel::updateAuxItem(int id, const QModelIndex& parent)
{
    updateAuxItems({id}, parent);
}

void EntityModel::updateAuxItems(QList<int> ids, const QModelIndex& parent)
{
    if (ids.isEmpty())
        return;
    const auto matches = hasAuxIdIn(ids);
    forgetOrderOfLevels(item(firstColumn(parent)), matches);
    updateMatching(matches, firstColumn(parent));
}

void EntityModel::updateMatching(const std::function<bool(EntityModelItem*)>& matches, const QModelIndex& parent)
{
    const EntityModelItem* node = item(parent);
    for (int i = 0; node && i < node->rowCount(); ++i) {
        if (matches(node->child(i)))
            Q_EMIT dataChanged(index(i, 0, parent), index(i, columns.size() - 1, parent));
        updateMatching(matches, index(i, 0, parent));
    }
}

void EntityModel::removeEntity(std::shared_ptr<db::Entity> entity, const QModelIndex& parent)
{
    removeMatching(holdsOneOf({entity}), firstColumn(parent));
}

void EntityModel::removeAuxItem(int id, const QModelIndex& parent)
{
    removeMatching(hasAuxIdIn({id}), firstColumn(parent));
}

void EntityModel::removeMatching(const std::function<bool(EntityModelItem*)>& matches, const QModelIndex& parent)
{
    EntityModelItem* parentNode = item(parent);
    if (!parentNode)
        return;
    // Persistent indexes, because each removal shifts the rows after it: with matches in rows 1
    // and 3, removing row 1 turns the second into row 2.
    QList<QPersistentModelIndex> found;
    const std::function<void(const QModelIndex&)> collect = [&](const QModelIndex& level) {
        for (int i = 0; i < rowCount(level); ++i) {
            const QModelIndex row = index(i, 0, level);
            // Children are collected before their parent, so a match nested in another match is
            // removed first and not looked for under a row already gone.
            collect(row);
            if (matches(item(row)))
                found.append(row);
        }
    };
    collect(parent);
    for (const QPersistentModelIndex& row : qAsConst(found)) {
        if (!row.isValid())
            continue;
        // The subtree is removed first, with its own signals; the parent and row number are read
        // only afterwards, as hooks run in between.
        clearItems(row);
        const QModelIndex rowParent = row.parent();
        const int rowNumber = row.row();
        beginRemoveRows(rowParent, rowNumber, rowNumber);
        item(rowParent)->removeRow(rowNumber);
        endRemoveRows();
        afterRowsRemoved(rowParent);
    }
    detachHiddenMatches(parentNode, matches);
}

// Rows hidden by a filter, at any depth, are detached as well: otherwise a
// removed entity would come back when the filter changes.
void EntityModel::detachHiddenMatches(EntityModelItem* node, const std::function<bool(EntityModelItem*)>& matches)
{
    if (detachMatchesBelow(node, matches) > 0)
        Q_EMIT hiddenRowsDetached();
}

int EntityModel::detachMatchesBelow(EntityModelItem* node, const std::function<bool(EntityModelItem*)>& matches)
{
    int detached = node->clearMatching(matches);
    for (EntityModelItem* child : node->unfilteredChildren())
        detached += detachMatchesBelow(child, matches);
    return detached;
}

// Unlike removeMatching, this removes the matches of a level as a block instead of one row at a
// time, at the price of two sorts for each level visited.
void EntityModel::removeEntitiesGeneric(const QList<std::shared_ptr<db::Entity>>& entities, const QModelIndex& parent)
{
    EntityModelItem* parentNode = item(firstColumn(parent));
    if (entities.isEmpty() || !parentNode)
        return;
    const auto matches = holdsOneOf(entities);
    removeMatchingBlock(matches, firstColumn(parent));
    detachHiddenMatches(parentNode, matches);
}

void EntityModel::removeAuxItems(QList<int> ids, const QModelIndex& parent)
{
    EntityModelItem* parentNode = item(firstColumn(parent));
    if (ids.isEmpty() || !parentNode)
        return;
    const auto matches = hasAuxIdIn(ids);
    removeMatchingBlock(matches, firstColumn(parent));
    detachHiddenMatches(parentNode, matches);
}

// Removes the matching rows of every level as one block: a sort first
// brings them to the top.
void EntityModel::removeMatchingBlock(const std::function<bool(EntityModelItem*)>& matches, const QModelIndex& parent)
{
    EntityModelItem* parentNode = item(parent);
    if (!parentNode)
        return;
    const Qt::SortOrder savedOrder = sortOrder;
    // Ascending is forced because sortItems hands sortOrder on, and the matches must come out on
    // top whatever order the user chose. The comparison gives -1 when only its first argument
    // matches: rows X, M1, Y, M2 with M1 and M2 matching become M1, M2, X, Y, the count is 2, and
    // rows 0 to 1 go.
    sortOrder = Qt::AscendingOrder;
    sortItems([matches](EntityModelItem* a, EntityModelItem* b) { return int(matches(b)) - int(matches(a)); }, false,
              true, parent);
    int count = 0;
    while (count < parentNode->rowCount() && matches(parentNode->child(count)))
        ++count;
    if (count > 0) {
        beginRemoveRows(parent, 0, count - 1);
        parentNode->removeRows(0, count);
        endRemoveRows();
        afterRowsRemoved(parent);
    }
    // Takes the matches that a filter hides in this same level, which the count above cannot see.
    parentNode->clearMatching(matches);
    sortOrder = savedOrder;
    sortItems(customOrderer, false, true, parent);
    for (int i = 0; i < parentNode->rowCount(); ++i)
        removeMatchingBlock(matches, index(i, 0, parent));
}

void EntityModel::clearItems(const QModelIndex& parent)
{
    const QModelIndex parentIndex = firstColumn(parent);
    EntityModelItem* node = item(parentIndex);
    if (!node)
        return;
    if (node->rowCount() > 0) {
        for (int i = 0; i < node->rowCount(); ++i)
            clearItems(index(i, 0, parentIndex));
        beginRemoveRows(parentIndex, 0, node->rowCount() - 1);
        node->clearItems();
        endRemoveRows();
        afterRowsRemoved(parentIndex);
    }
    // Also runs when no row is shown, since rows hidden by a filter may still be there.
    node->clearItems();
}

void EntityModel::clearEntities(const QModelIndex& parent)
{
    const QModelIndex parentIndex = firstColumn(parent);
    const EntityModelItem* node = item(parentIndex);
    if (!node)
        return;
    // Shown auxiliary rows survive as copies of their texts and ids: clearItems removes them with
    // the rest, and they return as new nodes without children, so earlier indexes to them are no
    // longer valid.
    QList<AuxItem> auxItems;
    for (int i = 0; i < node->rowCount(); ++i) {
        const EntityModelItem* child = node->child(i);
        if (!child->isEntity())
            auxItems.append(qMakePair(child->auxNames(), child->auxData()));
    }
    clearItems(parentIndex);
    for (const AuxItem& auxItem : qAsConst(auxItems))
        addAuxItemGeneric(auxItem.first, auxItem.second, parentIndex);
}

// Looks for the very object passed, not for one with the same id; a row hidden by a filter is not
// found.
QModelIndex EntityModel::indexOfEntity(std::shared_ptr<db::Entity> entity, const QModelIndex& parent) const
{
    if (!entity)
        return QModelIndex();
    const db::Entity* wanted = entity.get();
    return findItem([wanted](EntityModelItem* node) { return node->isEntity() && node->entity().get() == wanted; },
                    firstColumn(parent));
}

QModelIndex EntityModel::indexOfAuxItem(int id, const QModelIndex& parent) const
{
    return findItem(hasAuxIdIn({id}), firstColumn(parent));
}

QModelIndex EntityModel::indexOfItem(EntityModelItem* wanted, const QModelIndex& parent) const
{
    if (!wanted)
        return QModelIndex();
    return findItem([wanted](EntityModelItem* node) { return node == wanted; }, firstColumn(parent));
}

// Goes depth first and tests a row before its children, so of several matches the topmost in a
// fully expanded view is returned.
QModelIndex EntityModel::findItem(const std::function<bool(EntityModelItem*)>& matches, const QModelIndex& parent) const
{
    const EntityModelItem* node = item(parent);
    for (int i = 0; node && i < node->rowCount(); ++i) {
        const QModelIndex row = index(i, 0, parent);
        if (matches(node->child(i)))
            return row;
        const QModelIndex below = findItem(matches, row);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

// Adds to the rows already here without clearing them; only rows shown in the other model are
// copied.
void EntityModel::copyItemsFrom(EntityModel* other)
{
    copyChildren(other, QModelIndex(), QModelIndex());
}

// Copies one level at a time: appended as a block and sorted once, which
// puts the rows where adding them one by one would.
void EntityModel::copyChildren(EntityModel* other, const QModelIndex& from, const QModelIndex& to)
{
    const EntityModelItem* source = other->item(from);
    const bool atRoot = item(to) == root;
    QList<EntityModelItem*> nodes;
    QModelIndexList copiedFrom, refused;
    for (int i = 0; i < source->rowCount(); ++i) {
        const EntityModelItem* child = source->child(i);
        const QModelIndex sourceIndex = other->index(i, 0, from);
        // The question is put at the top only. Children of a refused row face it too, as they are
        // copied with the root as their target.
        if (child->isEntity() && atRoot && !allowAddingEntityToRoot(child->entity())) {
            refused.append(sourceIndex);
            continue;
        }
        nodes.append(child->isEntity() ? createItem(child->entity()) : createItem(child->auxNames(), child->auxData()));
        copiedFrom.append(sourceIndex);
    }
    appendItems(nodes, to);
    // The sort in appendItems may have moved the new rows, so each is found again through its node
    // and not by its number.
    for (int i = 0; i < nodes.size(); ++i)
        copyChildren(other, copiedFrom.at(i), indexOfNode(nodes.at(i)));
    // The children of rows refused at the top go to the top.
    for (const QModelIndex& sourceIndex : qAsConst(refused))
        copyChildren(other, sourceIndex, QModelIndex());
}

} // namespace sarvik::client::core
