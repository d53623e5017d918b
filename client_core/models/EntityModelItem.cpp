#include "models/EntityModelItem.h"

#include "models/CustomRoles.h"
#include "models/EntityModelColumn.h"
#include "models/EntityModelFilter.h"

#include "sarvik/db/Entity.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <climits>
#include <numeric>
#include <optional>
#include <vector>

namespace sarvik::client::core {

namespace {

// Copies of a collator share it until one changes a setting; making one
// for each node cost more than the rest of the node.
QCollator sharedCollator(bool numeric)
{
    thread_local std::optional<QCollator> made[2];
    std::optional<QCollator>& cached = made[numeric ? 1 : 0];
    const QLocale locale;
    if (!cached || cached->locale() != locale) {
        cached.emplace(locale);
        cached->setCaseSensitivity(Qt::CaseInsensitive);
        cached->setNumericMode(numeric);
    }
    return *cached;
}

// The stable order of the items as positions: the items hold collator keys,
// which Qt copies rather than moves, and a sort moves each many times.
// Levels are mostly sorted again in the order they have: one pass tells.
template <typename Item, typename Before>
std::vector<size_t> sortedOrder(const std::vector<Item>& items, const Before& before)
{
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t(0));
    const auto positionBefore = [&](size_t a, size_t b) { return before(items[a], items[b]); };
    if (!std::is_sorted(order.begin(), order.end(), positionBefore))
        std::stable_sort(order.begin(), order.end(), positionBefore);
    return order;
}

} // namespace

// The order of a node's children (see before()). Sorts and merges compute
// each item's key and full-list position once and compare the Keyed copies.
class EntityModelItem::Comparison
{
public:
    // A sort key: the collator's binary key, or the text itself where the
    // collator has none that agrees with its comparison (the C locale).
    struct Key
    {
        std::optional<QCollatorSortKey> binary;
        QString text;
    };
    // position: the index in the full list, -1 when not in it, unknownPosition
    // when in it but not looked up yet.
    struct Keyed
    {
        EntityModelItem* item;
        int position;
        Key key;
        // Read once: a sort compares each item many times.
        bool entity = false;
        bool removed = false;
    };
    static constexpr int unknownPosition = -2;

    explicit Comparison(const EntityModelItem& parent)
        : parent(parent), binaryKeys(parent.collator.locale().language() != QLocale::C)
    {
    }

    Keyed keyed(EntityModelItem* item, int position = unknownPosition) const
    {
        if (position == unknownPosition && item->parentItem != &parent)
            position = -1;
        Keyed result{item, position, Key(), item->isEntity(),
                     item->isEntity() && item->entityPointer && item->entityPointer->isRemoved()};
        if (parent.sortColumn) {
            const QString text = keyText(item);
            if (binaryKeys)
                result.key.binary = parent.collator.sortKey(text);
            else
                result.key.text = text;
        }
        return result;
    }

    // Does a go before b: the orderer, aux before entity rows (ascending),
    // removed entities last, then the sort keys, or else the full-list order.
    bool before(const Keyed& a, const Keyed& b) const
    {
        const int kinds = compareKinds(a, b);
        if (kinds != 0)
            return kinds < 0;
        if (parent.sortColumn)
            return parent.sortOrder == Qt::AscendingOrder ? compare(a.key, b.key) < 0 : compare(b.key, a.key) < 0;
        if (a.position == -1 || b.position == -1)
            return a.position == -1 && b.position != -1;
        return positionOf(a) < positionOf(b);
    }

    // before() without the last rule: equal items are not before each other.
    bool strictlyBefore(const Keyed& a, const Keyed& b) const
    {
        const int kinds = compareKinds(a, b);
        if (kinds != 0)
            return kinds < 0;
        if (!parent.sortColumn)
            return false;
        return parent.sortOrder == Qt::AscendingOrder ? compare(a.key, b.key) < 0 : compare(b.key, a.key) < 0;
    }

    bool operator()(EntityModelItem* a, EntityModelItem* b) const { return before(keyed(a), keyed(b)); }

    // Whether the items already stand in the order a sort by column gives,
    // told from their texts: a list sorted again (after a filter, or by a
    // view restoring its sort) then makes no collation key at all.
    bool inOrder(const QList<EntityModelItem*>& items) const
    {
        if (!parent.sortColumn || items.size() < 2)
            return false;
        const auto textKeyed = [this](EntityModelItem* item) {
            Keyed result{item, unknownPosition, Key(), item->isEntity(),
                         item->isEntity() && item->entityPointer && item->entityPointer->isRemoved()};
            result.key.text = keyText(item);
            return result;
        };
        Keyed previous = textKeyed(items.first());
        for (int i = 1; i < items.size(); ++i) {
            Keyed current = textKeyed(items.at(i));
            if (beforeByText(current, previous))
                return false;
            previous = std::move(current);
        }
        return true;
    }

private:
    // before() with a sort column, comparing the texts by the collator.
    bool beforeByText(const Keyed& a, const Keyed& b) const
    {
        const int kinds = compareKinds(a, b);
        if (kinds != 0)
            return kinds < 0;
        const int order = parent.collator.compare(a.key.text, b.key.text);
        return parent.sortOrder == Qt::AscendingOrder ? order < 0 : order > 0;
    }

    int compare(const Key& a, const Key& b) const
    {
        return binaryKeys ? a.binary->compare(*b.binary) : parent.collator.compare(a.text, b.text);
    }

    // Negative: a first, positive: b first, 0: undecided.
    int compareKinds(const Keyed& a, const Keyed& b) const
    {
        const bool ascending = parent.sortOrder == Qt::AscendingOrder;
        if (parent.orderer) {
            const int r = parent.orderer(a.item, b.item);
            if (r != 0)
                return ascending ? r : -r;
        }
        if (a.entity != b.entity)
            return (a.entity != ascending) ? -1 : 1;
        if (a.entity && a.removed != b.removed)
            return a.removed ? 1 : -1;
        return 0;
    }

    int positionOf(const Keyed& keyed) const
    {
        return keyed.position != unknownPosition ? keyed.position : parent.children.indexOf(keyed.item);
    }

    QString keyText(EntityModelItem* item) const
    {
        if (!item->isEntity())
            return item->auxName(parent.sortColumn->position());
        const QVariant sorter = parent.sortColumn->data(item->entityPointer, SorterRole);
        if (sorter.isValid())
            return sorter.toString();
        return parent.sortColumn->data(item->entityPointer, Qt::DisplayRole).toString();
    }

    const EntityModelItem& parent;
    const bool binaryKeys;
};

EntityModelItem::EntityModelItem(QObject* parent, const QList<QString>& names, int id, EntityModelColumn* sortColumn,
                                 Qt::SortOrder order, Orderer orderer)
    : QObject(parent), entityNode(false), aux(qMakePair(names, id)),
      collator(sharedCollator(sortColumn && sortColumn->isNumeric())), sortColumn(sortColumn), sortOrder(order),
      orderer(std::move(orderer))
{
}

EntityModelItem::EntityModelItem(QObject* parent, std::shared_ptr<db::Entity> entity, EntityModelColumn* sortColumn,
                                 Qt::SortOrder order, Orderer orderer)
    : QObject(parent), entityNode(true), entityPointer(std::move(entity)),
      collator(sharedCollator(sortColumn && sortColumn->isNumeric())), sortColumn(sortColumn), sortOrder(order),
      orderer(std::move(orderer))
{
}

EntityModelItem::~EntityModelItem() = default;

bool EntityModelItem::isEntity() const
{
    return entityNode;
}

std::shared_ptr<db::Entity> EntityModelItem::entity() const
{
    return entityPointer;
}

int EntityModelItem::auxData() const
{
    return aux ? aux->second : INT_MIN;
}

QString EntityModelItem::auxName(int column) const
{
    if (!aux || aux->first.isEmpty())
        return QString();
    return aux->first.value(column, aux->first.first());
}

QList<QString> EntityModelItem::auxNames() const
{
    return aux ? aux->first : QList<QString>();
}

EntityModelItem* EntityModelItem::parent() const
{
    return parentItem;
}

EntityModelItem* EntityModelItem::child(int row) const
{
    return visibleChildren.value(row, nullptr);
}

int EntityModelItem::row() const
{
    if (!parentItem)
        return 0;
    const auto& siblings = parentItem->visibleChildren;
    if (rowHint < 0 || rowHint >= siblings.size() || siblings.at(rowHint) != this)
        rowHint = siblings.indexOf(const_cast<EntityModelItem*>(this));
    return rowHint;
}

int EntityModelItem::rowCount() const
{
    return visibleChildren.size();
}

int EntityModelItem::unfilteredRowCount() const
{
    return children.size();
}

const QList<EntityModelItem*>& EntityModelItem::unfilteredChildren() const
{
    return children;
}

int EntityModelItem::insertPosition(EntityModelItem* item)
{
    const auto lessThan = lessThanFunction();
    return int(std::upper_bound(visibleChildren.begin(), visibleChildren.end(), item, lessThan)
               - visibleChildren.begin());
}

int EntityModelItem::fullInsertPosition(EntityModelItem* item)
{
    const auto lessThan = lessThanFunction();
    return int(std::upper_bound(children.begin(), children.end(), item, lessThan) - children.begin());
}

void EntityModelItem::adopt(EntityModelItem* item)
{
    children.insert(fullInsertPosition(item), item);
    item->parentItem = this;
    indexChild(item);
}

void EntityModelItem::indexChild(EntityModelItem* item)
{
    if (item->isEntity())
        childrenByEntity.insert(item->entityPointer.get(), item);
    else
        ++auxChildren;
    shownRowsKnown = false;
}

void EntityModelItem::appendRow(EntityModelItem* item)
{
    adopt(item);
    visibleChildren.append(item);
}

void EntityModelItem::insertRow(EntityModelItem* item, int row)
{
    adopt(item);
    visibleChildren.insert(row, item);
}

void EntityModelItem::appendRows(const QList<EntityModelItem*>& items)
{
    childrenByEntity.reserve(childrenByEntity.size() + items.size());
    if (children.isEmpty() && sortColumn) {
        // A level filled at once: the sort that follows every append orders
        // the full list too, so it is not merged first.
        children = items;
        fullListInOrder = false;
        for (EntityModelItem* item : items) {
            item->parentItem = this;
            indexChild(item);
        }
    } else if (mergeIntoChildren(items)) {
        fullListInOrder = true;
        for (EntityModelItem* item : items)
            indexChild(item);
    } else {
        // The full list is not in the current order (the sort settings or the
        // keys changed since): insert one by one as single appends do.
        fullListInOrder = false;
        for (EntityModelItem* item : items)
            adopt(item);
    }
    visibleChildren.append(items);
}

// Gives the full list the order that appending the items one by one gives,
// when the full list is in the current order: a merge then does it.
bool EntityModelItem::mergeIntoChildren(const QList<EntityModelItem*>& items)
{
    using Keyed = Comparison::Keyed;
    const Comparison comparison(*this);
    std::vector<Keyed> existing;
    std::vector<Keyed> added;
    existing.reserve(size_t(children.size()));
    added.reserve(size_t(items.size()));
    for (int i = 0; i < children.size(); ++i)
        existing.push_back(comparison.keyed(children.at(i), i));
    for (EntityModelItem* item : items)
        added.push_back(comparison.keyed(item, -1));
    for (size_t i = 1; i < existing.size(); ++i) {
        if (comparison.before(existing[i], existing[i - 1]))
            return false;
    }

    // Appended one by one, an item goes behind its equals when a column
    // orders the rows, and in front of them (the newest first) when none does.
    const auto strictlyBefore = [&comparison](const Keyed& a, const Keyed& b) {
        return comparison.strictlyBefore(a, b);
    };
    const auto goesFirst = [&](const Keyed& item, const Keyed& present) {
        return sortColumn ? strictlyBefore(item, present) : !strictlyBefore(present, item);
    };
    if (!sortColumn)
        std::reverse(added.begin(), added.end());
    QList<EntityModelItem*> merged;
    merged.reserve(children.size() + items.size());
    auto next = existing.cbegin();
    for (const size_t index : sortedOrder(added, strictlyBefore)) {
        const Keyed& item = added[index];
        for (; next != existing.cend() && !goesFirst(item, *next); ++next)
            merged.append(next->item);
        merged.append(item.item);
    }
    for (; next != existing.cend(); ++next)
        merged.append(next->item);
    children = merged;
    for (EntityModelItem* item : items)
        item->parentItem = this;
    return true;
}

void EntityModelItem::setAuxData(const QList<QString>& names, int id)
{
    Q_ASSERT(!entityNode);
    aux = qMakePair(names, id);
}

void EntityModelItem::removeRow(int row)
{
    if (row >= 0 && row < visibleChildren.size())
        removeItems({visibleChildren.at(row)});
}

void EntityModelItem::removeRows(int first, int count)
{
    removeItems(visibleChildren.mid(first, count));
}

void EntityModelItem::clearAuxItem(int id)
{
    clearMatching([id](EntityModelItem* item) { return !item->isEntity() && item->auxData() == id; });
}

void EntityModelItem::clearEntity(std::shared_ptr<db::Entity> entity)
{
    removeItems(childrenByEntity.values(entity.get()));
}

int EntityModelItem::clearMatching(const std::function<bool(EntityModelItem*)>& matches)
{
    QList<EntityModelItem*> matching;
    std::copy_if(children.cbegin(), children.cend(), std::back_inserter(matching), matches);
    removeItems(matching);
    return matching.size();
}

void EntityModelItem::clearItems()
{
    for (EntityModelItem* item : qAsConst(children))
        item->parentItem = nullptr;
    children.clear();
    visibleChildren.clear();
    childrenByEntity.clear();
    auxChildren = 0;
    fullListInOrder = true;
}

void EntityModelItem::removeItems(const QList<EntityModelItem*>& items)
{
    if (items.isEmpty())
        return;
    const QSet<EntityModelItem*> removed(items.begin(), items.end());
    const auto isRemoved = [&removed](EntityModelItem* item) { return removed.contains(item); };
    children.erase(std::remove_if(children.begin(), children.end(), isRemoved), children.end());
    visibleChildren.erase(std::remove_if(visibleChildren.begin(), visibleChildren.end(), isRemoved),
                          visibleChildren.end());
    for (EntityModelItem* item : items) {
        item->parentItem = nullptr;
        if (item->isEntity())
            childrenByEntity.remove(item->entityPointer.get(), item);
        else
            --auxChildren;
    }
    shownRowsKnown = false;
}

void EntityModelItem::filter(const QList<EntityModelFilter*>& filters, bool narrowed)
{
    const auto shown = [&filters](EntityModelItem* item) {
        return !item->isEntity() || std::all_of(filters.begin(), filters.end(), [item](auto* filter) {
            return filter->filterAcceptsEntity(item->entityPointer);
        });
    };
    const QSet<const db::Entity*>* passing =
        narrowed && filters.size() == 1 ? filters.first()->passingEntities() : nullptr;
    if (!(passing && keepShown(*passing))) {
        // The rows are asked in their order; each kept one learns its row.
        const QList<EntityModelItem*> asked = narrowed ? visibleChildren : children;
        visibleChildren.clear();
        visibleChildren.reserve(asked.size());
        for (EntityModelItem* item : asked) {
            if (shown(item)) {
                item->rowHint = visibleChildren.size();
                visibleChildren.append(item);
            }
        }
        shownRowsKnown = true;
    }
    // A part of a sorted list is sorted: the shown list was, or the full one is.
    if (!fullListInOrder)
        sort(sortColumn, sortOrder, orderer);
}

// The shown children whose entity passes, in their order, found by looking
// the few passing entities up rather than by asking every row; false when
// that cannot tell (rows not filtered since a change, auxiliary rows, or
// too many entities to gain by it).
bool EntityModelItem::keepShown(const QSet<const db::Entity*>& passing)
{
    if (!shownRowsKnown || auxChildren > 0 || qint64(passing.size()) * 16 > visibleChildren.size())
        return false;
    std::vector<std::pair<int, EntityModelItem*>> kept;
    for (const db::Entity* entity : passing) {
        for (auto it = childrenByEntity.constFind(entity); it != childrenByEntity.constEnd() && it.key() == entity;
             ++it) {
            EntityModelItem* item = it.value();
            const int row = item->rowHint;
            if (row >= 0 && row < visibleChildren.size() && visibleChildren.at(row) == item)
                kept.emplace_back(row, item);
        }
    }
    std::sort(kept.begin(), kept.end());
    visibleChildren.clear();
    visibleChildren.reserve(int(kept.size()));
    for (const auto& row : kept) {
        row.second->rowHint = visibleChildren.size();
        visibleChildren.append(row.second);
    }
    return true;
}

void EntityModelItem::forgetOrder()
{
    fullListInOrder = false;
}

void EntityModelItem::sort(EntityModelColumn* column, Qt::SortOrder order, Orderer newOrderer)
{
    // Only the shown list gets sorted below; the full one keeps its order
    // when the settings stay (the keys' changes and a new orderer forget it).
    fullListInOrder = children.size() < 2 || (fullListInOrder && column == sortColumn && order == sortOrder);
    sortColumn = column;
    sortOrder = order;
    orderer = std::move(newOrderer);
    // A shared collator detaches into a fresh one on any setter, losing the
    // other settings: set both on a copy, and only on a change.
    const bool numeric = sortColumn && sortColumn->isNumeric();
    if (collator.numericMode() != numeric) {
        QCollator changed(collator.locale());
        changed.setCaseSensitivity(Qt::CaseInsensitive);
        changed.setNumericMode(numeric);
        collator = changed;
    }
    if (visibleChildren.size() < 2) {
        for (int i = 0; i < visibleChildren.size(); ++i)
            visibleChildren[i]->rowHint = i;
        shownRowsKnown = true;
        return;
    }

    // Keys and positions once per item rather than once per comparison; the
    // order is the one the comparison gives.
    const Comparison comparison(*this);
    const QList<EntityModelItem*> given = visibleChildren;
    if (comparison.inOrder(given) && visibleChildren == given) {
        for (int i = 0; i < visibleChildren.size(); ++i)
            visibleChildren[i]->rowHint = i;
        shownRowsKnown = true;
        if (children.size() == visibleChildren.size()) {
            children = visibleChildren;
            fullListInOrder = true;
        }
        return;
    }
    QHash<EntityModelItem*, int> positions;
    if (!sortColumn) {
        positions.reserve(children.size());
        for (int i = 0; i < children.size(); ++i)
            positions.insert(children.at(i), i);
    }
    const QList<EntityModelItem*> items = visibleChildren;
    std::vector<Comparison::Keyed> keyed;
    keyed.reserve(size_t(items.size()));
    for (EntityModelItem* item : items)
        keyed.push_back(comparison.keyed(item, sortColumn ? Comparison::unknownPosition : positions.value(item, -1)));
    // A column that changed the children while it was asked (a filter it
    // set off re-filtered and sorted them) leaves nothing to do here.
    if (visibleChildren != items)
        return;
    const std::vector<size_t> sorted =
        sortedOrder(keyed, [&comparison](const auto& a, const auto& b) { return comparison.before(a, b); });
    for (int i = 0; i < items.size(); ++i) {
        visibleChildren[i] = keyed[sorted[size_t(i)]].item;
        visibleChildren[i]->rowHint = i;
    }
    shownRowsKnown = true;
    // Nothing filtered out: the full list takes the same order.
    if (children.size() == visibleChildren.size()) {
        children = visibleChildren;
        fullListInOrder = true;
    }
}

std::function<bool(EntityModelItem*, EntityModelItem*)> EntityModelItem::lessThanFunction()
{
    return [comparison = Comparison(*this)](EntityModelItem* a, EntityModelItem* b) { return comparison(a, b); };
}

} // namespace sarvik::client::core
