#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModel.h"

#include "sarvik/db/EntityType.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPersistentModelIndex>

#include <functional>
#include <memory>

namespace sarvik::db {
class CheckedItemArray;
class Entity;
} // namespace sarvik::db

namespace sarvik::client {
class EntityManager;
}

namespace sarvik::client::core {

class EntityModelColumn;
class EntityModelItem;

// The entity tree with a check box on every row. One check state per row
// object (an entity in two rows has two states); parents show the mixed
// state of their subtree unless the strategy is Independent. The checked
// set travels as a CheckedItemArray in saved pages and filters.
class PORVANE_CLIENT_CORE_EXPORT CheckableEntityModel : public EntityModel
{
    Q_OBJECT

public:
    enum TreeSelectionStrategy {
        Cascade = 0,
        LeafOnly = 1,
        Independent = 2,
    };

    // Field names of a stored checked item.
    static const QString isEntityKey;
    static const QString entityIdKey;
    static const QString entityTypeKey;
    static const QString auxDataKey;

    CheckableEntityModel(std::shared_ptr<EntityManager> manager, QObject* parent = nullptr);
    CheckableEntityModel(std::shared_ptr<EntityManager> manager, const QList<EntityModelColumn*>& columns,
                         QObject* parent = nullptr);
    explicit CheckableEntityModel(CheckableEntityModel* other);
    ~CheckableEntityModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setChecked(const QModelIndex& index, bool checked);
    void setCheckedIgnoreChildren(const QModelIndex& index, bool checked);
    // An entity that no row holds is left alone (false for the query).
    void setEntityChecked(std::shared_ptr<db::Entity> entity, bool checked);
    bool isChecked(const QModelIndex& index) const;
    bool isEntityChecked(std::shared_ptr<db::Entity> entity) const;

    void setCheckedItems(const QList<EntityModelItem*>& items);
    template <typename T>
    void setCheckedEntities(const QList<std::shared_ptr<T>>& entities)
    {
        QList<std::shared_ptr<db::Entity>> generic;
        generic.reserve(entities.size());
        for (const auto& entity : entities)
            generic << entity;
        setCheckedEntitiesGeneric(generic);
    }
    void clearChecked();
    void clearSelectionAndItems();

    int getCheckedItemCount() const;
    // Any row checked, counted or not.
    bool hasCheckedRows() const { return !itemCheckStates.isEmpty(); }
    QList<QModelIndex> getCheckedIndices(bool includeUncheckableTypes) const;
    QList<EntityModelItem*> getCheckedItems(bool includeUncheckableTypes) const;
    QList<std::shared_ptr<db::Entity>> getCheckedEntities() const;
    QList<int> getCheckedEntityIds() const;
    QList<int> getCheckedAuxItems() const;

    db::CheckedItemArray getCheckedItemsInArray(std::function<int(EntityModelItem*, EntityModelItem*)> orderer) const;
    void setCheckedItemsFromArray(const db::CheckedItemArray& array);

    void setEnabled(const QModelIndex& index, bool enabled);
    void setEntityEnabled(std::shared_ptr<db::Entity> entity, bool enabled);

    void setItemsUserCheckable(bool checkable);
    void setTreeSelectionStrategy(TreeSelectionStrategy strategy);
    TreeSelectionStrategy treeStrategy() const;
    void setMaxCheckedItemCount(int count);
    void setUncheckableTypes(const QList<db::EntityType>& types);
    void setUncheckableAuxItems(const QList<int>& auxIds);
    void setDisabledTypes(const QList<db::EntityType>& types);
    // Also orders getCheckedItems; hides the base's setter, which keeps the
    // orderer to itself.
    void setCustomOrderer(Orderer orderer);

Q_SIGNALS:
    void checkedChanged();

protected:
    void afterRowsInserted(const QModelIndex& parent, int first, int last) override;
    void afterRowsRemoved(const QModelIndex& parent) override;

private Q_SLOTS:
    void onRowsInserted(const QModelIndex& parent, int first, int last);
    void onRowsRemoved(const QModelIndex& parent, int first, int last);
    void onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
    void onLayoutChanged(const QList<QPersistentModelIndex>& parents, QAbstractItemModel::LayoutChangeHint hint);
    void onLayoutAboutToBeChanged(const QList<QPersistentModelIndex>& parents,
                                  QAbstractItemModel::LayoutChangeHint hint);

private:
    void setCheckedEntitiesGeneric(const QList<std::shared_ptr<db::Entity>>& entities);
    void createItemCheckStates();
    void maintainLeafOnlySelection(const QModelIndex& parent);
    void emitDataChangedForItems(const QList<EntityModelItem*>& items, const QModelIndex& parent);
    void emitDataChangedForUncheckedItems(const QModelIndex& parent);

    void connectBookkeeping();
    void rebuildItemCheckStates();
    static QList<EntityModelItem*> visibleChildren(EntityModelItem* node);
    bool dropSubtree(EntityModelItem* node);
    void addSubtreeUnchecked(EntityModelItem* node);
    void maintainLeafOnlyAncestors(const QModelIndex& parent);
    bool applySubtree(const QModelIndex& index, bool checked);
    void storeUnchecked(const QModelIndex& parent, int first, int last);
    void emitDataChangedForRuns(const std::function<bool(EntityModelItem*)>& matches, const QModelIndex& parent);
    void forEachReported(const std::function<void(EntityModelItem*)>& visit) const;
    // Every shown row below the root, depth first.
    void forEachShown(const std::function<void(EntityModelItem*)>& visit) const;
    bool stateOf(EntityModelItem* node) const;
    // Every state change goes through here, so the cached count stays right.
    void store(EntityModelItem* node, bool checked);
    bool isCounted(EntityModelItem* node) const;
    bool hasUncheckableType(EntityModelItem* node) const;
    bool hasUncheckableAux(EntityModelItem* node) const;
    bool subtreeHas(EntityModelItem* node, bool checked) const;
    void forgetCount() const { cachedCount = -1; }

    // The checked rows (every value is true): a row not in it is unchecked.
    QHash<EntityModelItem*, bool> itemCheckStates;
    QMap<QPersistentModelIndex, bool> enabledStates;
    bool itemsUserCheckable = true;
    TreeSelectionStrategy treeSelectionStrategy = Cascade;
    QList<db::EntityType> uncheckableTypes;
    QList<int> uncheckableAuxItems;
    QList<db::EntityType> disabledTypes;
    int maxCheckedItemCount = 0;
    Orderer orderer;
    // The shown state asks for the count on every unchecked row while a
    // maximum is set; recounting each time would make painting quadratic.
    // Kept by store(), dropped when the tree or the counting rules change.
    mutable int cachedCount = -1;
    // The shown children of each parent whose layout change was announced.
    QHash<EntityModelItem*, QList<EntityModelItem*>> childrenBeforeLayout;
    bool rebuildAfterLayout = false;
};

} // namespace sarvik::client::core

Q_DECLARE_METATYPE(sarvik::client::core::CheckableEntityModel::TreeSelectionStrategy)
