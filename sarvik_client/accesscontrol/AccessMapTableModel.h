#pragma once

#include "sarvik/common/accessmap/AccessMapBuilder.h"
#include "sarvik/common/accessmap/AccessTable.h"

#include <QAbstractTableModel>
#include <QMap>
#include <QVector>

#include <memory>

class QItemSelectionModel;

namespace sarvik::common {
struct AccessMapResult;
}

namespace sarvik::client {

class EntityManager;

// The access map grid over an AccessTable: time profiles put into cells are
// recorded with the value before their first change, so that they can be
// reverted, and become privileges of the entity manager on applyChanges.
class AccessMapTableModel : public QAbstractTableModel
{
public:
    using HeaderData = common::AccessTable::HeaderData;
    using TableIndex = common::AccessTable::TableIndex;
    using TableData = common::AccessTable::TableData;

    explicit AccessMapTableModel(std::shared_ptr<EntityManager> entityManager, QObject* parent = nullptr);

    void setResult(std::shared_ptr<common::AccessMapResult> result);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Throw std::runtime_error for an invalid index, an unknown profile or a
    // cell that can hold no privilege; a cell outside the filters is left alone.
    void setCell(const QModelIndex& index, int timeProfileId);
    void revertCell(const QModelIndex& index);
    void revertAll();
    void applyChanges();
    bool hasChanges() const { return !changedCells.isEmpty(); }

    void setRowFilter(const QVector<HeaderData>& filter) { rowFilter = filter; }
    void setColumnFilter(const QVector<HeaderData>& filter) { columnFilter = filter; }
    void clearRowFilter() { rowFilter.clear(); }
    void clearColumnFilter() { columnFilter.clear(); }
    int getRowId(const HeaderData& header) const { return table.getRowId(header); }
    int getColumnId(const HeaderData& header) const { return table.getColumnId(header); }
    void setSelectionModel(QItemSelectionModel* selection) { selectionModel = selection; }

    // The header's kind (AccessTable::HeaderKind); -1 outside the grid.
    int headerKind(int section, Qt::Orientation orientation) const;
    int getNeverProfileId() const { return builder.getNeverProfileId(); }
    // Whether the cell may be given a profile: a valid cell inside the filters.
    bool isEditable(const QModelIndex& index) const;

private:
    bool passesFilters(const TableIndex& index) const;
    bool isHighlighted(int section, Qt::Orientation orientation) const;
    QVariant decorationOf(const HeaderData& header, bool highlighted) const;
    void announceAll(const QVector<int>& roles);
    // The new privilege of an applied cell; none when its profile is gone.
    void createPrivilege(const TableIndex& cell, int timeProfileId);

    std::shared_ptr<EntityManager> entityManager;
    int rows = 0;
    int columns = 0;
    common::AccessMapBuilder builder;
    common::AccessTable table;
    QMap<TableIndex, TableData> changedCells;
    QVector<HeaderData> rowFilter;
    QVector<HeaderData> columnFilter;
    QItemSelectionModel* selectionModel = nullptr;
};

} // namespace sarvik::client
