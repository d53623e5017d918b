#pragma once

#include "porvane_client_core_export.h"

#include <QCollator>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace sarvik::db {
class Entity;
}

namespace sarvik::client::core {

class EntityModelColumn;
class EntityModelFilter;

// One node of an EntityModel's tree: an entity row, or an aux row holding
// one text per column and an id of the caller's choosing. The model is the
// QObject parent of every node; the tree parent is a plain pointer.
//
// Children are kept twice: the full list holds every child, the visible
// list those that passed the entity filters, in row order.
class PORVANE_CLIENT_CORE_EXPORT EntityModelItem : public QObject
{
    Q_OBJECT

public:
    // Three-way: negative puts the first node first in ascending order, 0 has no opinion.
    using Orderer = std::function<int(EntityModelItem*, EntityModelItem*)>;

    EntityModelItem(QObject* parent, const QList<QString>& names, int id, EntityModelColumn* sortColumn,
                    Qt::SortOrder order, Orderer orderer);
    EntityModelItem(QObject* parent, std::shared_ptr<db::Entity> entity, EntityModelColumn* sortColumn,
                    Qt::SortOrder order, Orderer orderer);
    ~EntityModelItem() override;

    bool isEntity() const;
    std::shared_ptr<db::Entity> entity() const;
    // INT_MIN for an entity node.
    int auxData() const;
    // The text of a column; the first text for a column past the last one.
    QString auxName(int column) const;
    QList<QString> auxNames() const;

    EntityModelItem* parent() const;
    EntityModelItem* child(int row) const;
    // Index among the parent's visible children: 0 without a parent, -1 when filtered out.
    int row() const;
    int rowCount() const;
    int unfilteredRowCount() const;
    // Every child, shown or not.
    const QList<EntityModelItem*>& unfilteredChildren() const;
    // Where the item belongs among the visible children: behind its equals.
    int insertPosition(EntityModelItem* item);

    void appendRow(EntityModelItem* item);
    void insertRow(EntityModelItem* item, int row);
    // As appendRow for each item in turn, in one pass when the children are
    // in the current order. Into an empty level with a sort column the items
    // go as given: the caller sorts the level next.
    void appendRows(const QList<EntityModelItem*>& items);
    void setAuxData(const QList<QString>& names, int id);
    void removeRow(int row);
    void removeRows(int first, int count);
    // These also detach children that are filtered out.
    void clearAuxItem(int id);
    void clearEntity(std::shared_ptr<db::Entity> entity);
    void clearItems();
    // How many children went.
    int clearMatching(const std::function<bool(EntityModelItem*)>& matches);

    // The shown children anew. Narrowed: the filters only took entities away
    // since the last pass, so only the shown children are asked. A full
    // list known to be in order gives the shown order without a sort.
    void filter(const QList<EntityModelFilter*>& filters, bool narrowed = false);
    // The rows' sort keys may have changed: the next pass sorts.
    void forgetOrder();
    void sort(EntityModelColumn* column, Qt::SortOrder order, Orderer orderer);

private:
    class Comparison;

    void removeItems(const QList<EntityModelItem*>& items);
    void indexChild(EntityModelItem* item);
    bool keepShown(const QSet<const db::Entity*>& passing);
    std::function<bool(EntityModelItem*, EntityModelItem*)> lessThanFunction();
    int fullInsertPosition(EntityModelItem* item);
    void adopt(EntityModelItem* item);
    bool mergeIntoChildren(const QList<EntityModelItem*>& items);

    const bool entityNode;
    std::shared_ptr<db::Entity> entityPointer;
    std::optional<QPair<QList<QString>, int>> aux;
    EntityModelItem* parentItem = nullptr;
    QList<EntityModelItem*> children;
    QList<EntityModelItem*> visibleChildren;
    // The entity children by entity, and how many children are not entities.
    QMultiHash<const db::Entity*, EntityModelItem*> childrenByEntity;
    int auxChildren = 0;
    // Every shown child's rowHint is its row: a filter pass leaves it so,
    // and a change to the shown list clears it.
    bool shownRowsKnown = false;
    QCollator collator;
    EntityModelColumn* sortColumn = nullptr;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    Orderer orderer;
    // The full list is in the current order (the shown list always is).
    bool fullListInOrder = true;
    // Where row() last found this node; only a hint.
    mutable int rowHint = 0;
};

} // namespace sarvik::client::core
