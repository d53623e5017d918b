#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelItem.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPersistentModelIndex>
#include <QSet>

#include <functional>
#include <memory>

class QMimeData;

namespace sarvik::common {
class Field;
}

namespace sarvik::db {
class Entity;
enum class EntityType : int;
} // namespace sarvik::db

namespace sarvik::client {
class EntityManager;
}

namespace sarvik::client::core {

class EntityModelColumn;
class EntityModelFilter;
class IFieldAccessor;

// The tree model behind the entity lists, trees and selectors. The owner
// pushes entity rows and aux rows in with the row operations; the model
// never follows the entity manager by itself. Rows stay sorted by the sort
// column and are hidden by the entity filters, level by level.
class PORVANE_CLIENT_CORE_EXPORT EntityModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum FilterUpdate { Automatic = 0, Manual = 1 };
    Q_ENUM(FilterUpdate)

    using Orderer = EntityModelItem::Orderer;
    using AuxItem = QPair<QList<QString>, int>;
    using Validator = std::function<bool(const QModelIndex&, QVariant)>;
    using DecodedMimeData = QPair<QList<std::shared_ptr<db::Entity>>, QList<AuxItem>>;

    explicit EntityModel(std::shared_ptr<EntityManager> entityManager, QObject* parent = nullptr);
    // A model without an entity manager (rather than a copy of no model).
    explicit EntityModel(std::nullptr_t, QObject* parent = nullptr)
        : EntityModel(std::shared_ptr<EntityManager>(), parent)
    {
    }
    // The list must not be empty; its columns stay the caller's.
    EntityModel(std::shared_ptr<EntityManager> entityManager, const QList<EntityModelColumn*>& columns,
                QObject* parent = nullptr);
    // So that a braced list of one column is never taken for the parent.
    EntityModel(std::shared_ptr<EntityManager> entityManager, std::initializer_list<EntityModelColumn*> columns,
                QObject* parent = nullptr)
        : EntityModel(std::move(entityManager), QList<EntityModelColumn*>(columns), parent)
    {
    }
    // A copy of the other's settings and visible rows, without a QObject parent.
    explicit EntityModel(EntityModel* other);
    ~EntityModel() override;

    // Configuration.
    void setVerticalHeaderColumn(EntityModelColumn* column);
    EntityModelColumn* getVerticalHeaderColumn() const;
    void addSupplementaryColumn(db::EntityType type, int column, EntityModelColumn* supplementary);
    const QMap<db::EntityType, QMap<int, EntityModelColumn*>>& getSupplementaryColumns() const;
    void setLargeRows(bool large);
    void setSortIconVisible(bool visible);
    void setCustomOrderer(Orderer orderer);
    void setEntityTypeDraggable(db::EntityType type, bool draggable);
    // Not editable drops every column of the type, whatever column says.
    void setEntityTypeEditable(db::EntityType type, std::shared_ptr<IFieldAccessor> accessor, bool editable, int column,
                               Validator validator = Validator());
    // Rows of T edit the field in column 0 through an EntityFieldAccessor<T>
    // (defined with it, in models/EntityFieldAccessor.h).
    template <typename T>
    void setEntityTypeEditable(const common::Field& field, bool editable, Validator validator);
    void setAuxItemColumnEditable(int column, bool editable);
    void setAuxItemIcon(int auxId, const QIcon& icon) { auxIcons[auxId] = icon; }
    void setAuxItemTooltip(int auxId, const QString& tooltip) { auxTooltips[auxId] = tooltip; }
    void setAuxItemWarning(int auxId, const QString& warning) { auxWarnings[auxId] = warning; }
    void setAuxItemFont(int auxId, const QFont& font) { auxFonts[auxId] = font; }
    void removeAuxItemFont(int auxId) { auxFonts.remove(auxId); }
    void clearTooltips() { auxTooltips.clear(); }
    void clearWarnings() { auxWarnings.clear(); }
    void clearAuxItemFonts() { auxFonts.clear(); }
    std::shared_ptr<EntityManager> entityManager() const;

    // Nodes: the invalid index is the root; an index of another model gives null.
    EntityModelItem* item(const QModelIndex& index) const;
    std::shared_ptr<db::Entity> getEntity(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Filters: not owned; asked in the order added. With a column other than
    // -1 that column's header shows the filter icon while the filter is set.
    void addEntityFilter(EntityModelFilter* filter, FilterUpdate update = Automatic, int column = -1);
    void invalidateFilter(const QModelIndex& parent = QModelIndex());
    void invalidateFilterRecursive(const QModelIndex& parent = QModelIndex());

    // Row operations. Entity rows are matched by object identity.
    QModelIndex addEntity(std::shared_ptr<db::Entity> entity, const QModelIndex& parent = QModelIndex());
    template <typename T>
    void addEntities(const QList<std::shared_ptr<T>>& entities, const QModelIndex& parent = QModelIndex())
    {
        addEntitiesGeneric(toEntities(entities), parent);
    }
    QModelIndex addAuxItem(const QList<QString>& names, int id, const QModelIndex& parent = QModelIndex());
    void addAuxItems(const QList<AuxItem>& items, const QModelIndex& parent = QModelIndex());

    void updateEntity(std::shared_ptr<db::Entity> entity, const QModelIndex& parent = QModelIndex());
    template <typename T>
    void updateEntities(QList<std::shared_ptr<T>> entities, const QModelIndex& parent = QModelIndex())
    {
        updateEntitiesGeneric(toEntities(entities), parent);
    }
    void updateAuxItem(int id, const QModelIndex& parent = QModelIndex());
    void updateAuxItems(QList<int> ids, const QModelIndex& parent = QModelIndex());
    // The row of the index, found already: no search of the rows.
    void updateRow(const QModelIndex& index);
    // The rows from first to last of one level, announced as one change.
    void updateRows(const QModelIndex& first, const QModelIndex& last);

    void removeEntity(std::shared_ptr<db::Entity> entity, const QModelIndex& parent = QModelIndex());
    template <typename T>
    void removeEntities(const QList<std::shared_ptr<T>>& entities, const QModelIndex& parent = QModelIndex())
    {
        removeEntitiesGeneric(toEntities(entities), parent);
    }
    void removeAuxItem(int id, const QModelIndex& parent = QModelIndex());
    void removeAuxItems(QList<int> ids, const QModelIndex& parent = QModelIndex());
    void clearItems(const QModelIndex& parent = QModelIndex());
    // Keeps the visible aux rows of the level, without their children.
    void clearEntities(const QModelIndex& parent = QModelIndex());

    // Depth first over the visible rows below parent; the first match wins.
    QModelIndex indexOfEntity(std::shared_ptr<db::Entity> entity, const QModelIndex& parent = QModelIndex()) const;
    QModelIndex indexOfAuxItem(int id, const QModelIndex& parent = QModelIndex()) const;
    QModelIndex indexOfItem(EntityModelItem* item, const QModelIndex& parent = QModelIndex()) const;

    static QString mimeType();

Q_SIGNALS:
    // A view read the display text of a cell (it is painting it).
    void rowAccessed(QModelIndex parent, int row) const;
    void setDataFailed(const QModelIndex& index, const QVariant& value);
    // Rows a filter hid were removed; views saw no removal of them.
    void hiddenRowsDetached();

protected:
    virtual bool allowAddingEntityToRoot(std::shared_ptr<db::Entity> entity) const;
    // Called once an insertion or a removal has reached every listener, so
    // an override may change the model again (views and proxies connected
    // after the model already know the announced rows). The rows of an
    // insertion are still at first..last; the level is sorted afterwards.
    virtual void afterRowsInserted(const QModelIndex& parent, int first, int last);
    virtual void afterRowsRemoved(const QModelIndex& parent);
    EntityModelItem* createItem(const QList<QString>& names, int id);
    EntityModelItem* createItem(std::shared_ptr<db::Entity> entity);
    void sortItems(Orderer orderer, bool recursive, bool notify, const QModelIndex& parent = QModelIndex());
    void copyItemsFrom(EntityModel* other);
    // Entities found in this model's entity manager and aux rows; unknown
    // entities and malformed entries are left out, and data that another
    // program put on the clipboard or dropped gives nothing.
    DecodedMimeData decodeMimeData(const QMimeData* mime) const;

private Q_SLOTS:
    void onLayoutAboutToBeChanged(const QList<QPersistentModelIndex>& parents);
    void onLayoutChanged(const QList<QPersistentModelIndex>& parents);

private:
    struct EditEntry
    {
        std::shared_ptr<IFieldAccessor> accessor;
        Validator validator;
    };

    template <typename T>
    static QList<std::shared_ptr<db::Entity>> toEntities(const QList<std::shared_ptr<T>>& entities)
    {
        QList<std::shared_ptr<db::Entity>> result;
        result.reserve(entities.size());
        for (const auto& entity : entities)
            result.append(entity);
        return result;
    }

    void addEntitiesGeneric(const QList<std::shared_ptr<db::Entity>>& entities, const QModelIndex& parent);
    QModelIndex addAuxItemGeneric(const QList<QString>& names, int id, const QModelIndex& parent);
    void addAuxItemsGeneric(const QList<AuxItem>& items, const QModelIndex& parent);
    void updateEntitiesGeneric(const QList<std::shared_ptr<db::Entity>>& entities, const QModelIndex& parent);
    void removeEntitiesGeneric(const QList<std::shared_ptr<db::Entity>>& entities, const QModelIndex& parent);

    void refilterRecursive(const QModelIndex& parent, EntityModelFilter* narrowedBy);
    void forgetOrderOfLevels(EntityModelItem* node, const std::function<bool(EntityModelItem*)>& holding);
    void connectLayoutBookkeeping();
    void takeColumns(const QList<EntityModelColumn*>& list);
    void appendItems(const QList<EntityModelItem*>& items, const QModelIndex& parent);
    void updateMatching(const std::function<bool(EntityModelItem*)>& matches, const QModelIndex& parent);
    void removeMatching(const std::function<bool(EntityModelItem*)>& matches, const QModelIndex& parent);
    void removeMatchingBlock(const std::function<bool(EntityModelItem*)>& matches, const QModelIndex& parent);
    void sortHiddenRows(EntityModelItem* node, const Orderer& orderer);
    void sortSilently(EntityModelItem* node, const Orderer& orderer);
    // Tells hiddenRowsDetached when any went.
    void detachHiddenMatches(EntityModelItem* node, const std::function<bool(EntityModelItem*)>& matches);
    static int detachMatchesBelow(EntityModelItem* node, const std::function<bool(EntityModelItem*)>& matches);
    QModelIndex findItem(const std::function<bool(EntityModelItem*)>& matches, const QModelIndex& parent) const;
    QModelIndex indexOfNode(EntityModelItem* node, int column = 0) const;
    QModelIndex shownIndexOf(EntityModelItem* node, int column) const;
    void copyChildren(EntityModel* other, const QModelIndex& from, const QModelIndex& to);
    void onFilterColumnInvalidated(EntityModelFilter* filter, int column);
    void forgetWhenDestroyed(EntityModelFilter* filter);
    QVariant entityData(EntityModelItem* node, int column, int role) const;
    QVariant auxItemData(EntityModelItem* node, int column, int role) const;
    const EditEntry* editEntry(const std::shared_ptr<db::Entity>& entity, int column) const;

    Orderer customOrderer;
    EntityModelItem* root = nullptr;
    EntityModelColumn* defaultColumn = nullptr;
    QList<EntityModelFilter*> entityFilters;
    QList<EntityModelColumn*> filteredColumns;
    QList<EntityModelColumn*> columns;
    EntityModelColumn* verticalHeaderColumn = nullptr;
    EntityModelColumn* sortColumn = nullptr;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    QSet<int> draggableTypes;
    QMap<db::EntityType, QMap<int, EditEntry>> editableFields;
    QSet<int> editableAuxColumns;
    std::shared_ptr<EntityManager> manager;
    QMap<int, QIcon> auxIcons;
    QMap<int, QString> auxWarnings;
    QMap<int, QString> auxTooltips;
    QMap<int, QFont> auxFonts;
    QMap<db::EntityType, QMap<int, EntityModelColumn*>> supplementaryColumns;
    bool largeRows = false;
    bool sortIconVisible = true;
    // Layout changes announced and not ended yet.
    int layoutDepth = 0;
};

} // namespace sarvik::client::core
