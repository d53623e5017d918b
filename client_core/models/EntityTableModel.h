#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityListModel.h"
#include "models/EntityTableColumn.h"
#include "models/SortFilterIndicators.h"

#include <QList>
#include <QMap>

#include <functional>
#include <initializer_list>
#include <memory>

namespace sarvik::client {

// A multi-column table of entities whose columns the page gives as pairs of
// a column function and a header text. It can cache the common roles of
// every cell, shows sort and filter marks in its header, edits cells through
// one data-manipulation function and removes rows by deleting their entities.
class PORVANE_CLIENT_CORE_EXPORT EntityTableModel : public EntityListModel
{
    Q_OBJECT

public:
    using DataManipulationDelegate =
        std::function<bool(std::shared_ptr<common::IEntityService>, const QModelIndex&, const QVariant&, int)>;
    using EntityPredicate = std::function<bool(const std::shared_ptr<db::Entity>&)>;

    EntityTableModel(std::shared_ptr<EntityManager> manager, bool cached, QObject* parent = nullptr);
    EntityTableModel(std::shared_ptr<common::IEntityService> service, bool cached, QObject* parent = nullptr);
    ~EntityTableModel() override;

    // Header texts are translated in the given context.
    void addColumns(std::initializer_list<EntityTableColumn> newColumns, const QString& context);
    void addFilters(std::initializer_list<EntityTableColumn> newFilters);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool isIndexValid(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void cache(const InnerStructure& row) override;

    void setDataManipulationDelegate(DataManipulationDelegate delegate);

    // Throws std::runtime_error for a column of 64 or more.
    void setFilterMarker(int column, bool on);
    void setAllFilterMarker(quint64 mask);
    void setSortIndicator(int column, int order);
    void setEnableFilterIcons(bool enabled);
    bool getEnableFilterIcons() const;

    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // Deletes the entities of the indexes that the predicate (when given)
    // accepts; returns how many were deleted.
    virtual int removeRows(const QList<QModelIndex>& indexes, const EntityPredicate& predicate);

protected:
    void updateEntity(int type, int id) override;

private:
    InnerStructure rowAt(const QModelIndex& index) const;
    QVariant filterValue(const InnerStructure& row, int column, int role) const;

    QList<EntityTableColumn> columns;
    SortFilterIndicators indicators{true};
    QList<EntityTableColumn> filters;
    DataManipulationDelegate dataManipulationDelegate;
    QMap<std::shared_ptr<db::Entity>, QMap<int, QMap<int, QVariant>>> valueCache;
    bool cacheValues;
};

} // namespace sarvik::client
