#pragma once

#include "vexa_common_export.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace sarvik::common {

// The access map's grid: subject rows against location columns. Only cells
// that differ from the default cell (the never profile without a privilege)
// are stored, so a large map with few privileges stays small.
class VEXA_COMMON_EXPORT AccessTable
{
public:
    // How a header is drawn.
    enum HeaderKind {
        Zone = 0,
        Reader = 1,
        Barrier = 2,
        Group = 3,
        GuestType = 4,
        User = 5,
        VehicleGroup = 6,
        Vehicle = 7
    };

    struct HeaderData
    {
        int id = -1; // -1: no header at that position
        int entityType = 0;
        int kind = 0;
        QString name;

        // The same entity: filters build headers without kind and name.
        bool operator==(const HeaderData& other) const { return entityType == other.entityType && id == other.id; }
        bool operator!=(const HeaderData& other) const { return !(*this == other); }
        bool operator<(const HeaderData& other) const
        {
            return entityType != other.entityType ? entityType < other.entityType : id < other.id;
        }
    };

    struct TableIndex
    {
        HeaderData row;
        HeaderData column;

        bool operator==(const TableIndex& other) const { return row == other.row && column == other.column; }
        bool operator<(const TableIndex& other) const
        {
            return row != other.row ? row < other.row : column < other.column;
        }
    };

    struct TableData
    {
        QString timeProfileName;
        int timeProfileId = -1; // -1: not a cell that can hold a privilege
        int timeProfileColor = 0; // QRgb
        int privilegeId = -1;

        bool operator==(const TableData& other) const
        {
            return timeProfileId == other.timeProfileId && privilegeId == other.privilegeId
                && timeProfileColor == other.timeProfileColor && timeProfileName == other.timeProfileName;
        }
        bool operator!=(const TableData& other) const { return !(*this == other); }
    };

    // A grid of these headers whose every cell holds the default cell.
    void reset(const QVector<HeaderData>& rows, const QVector<HeaderData>& columns, const TableData& defaultCell);

    int getRowNumber() const { return rows.size(); }
    int getColumnNumber() const { return columns.size(); }
    // A header with id -1 outside the grid.
    HeaderData getRowHeader(int row) const { return rows.value(row); }
    HeaderData getColumnHeader(int column) const { return columns.value(column); }
    TableIndex getTableIdx(int row, int column) const { return {getRowHeader(row), getColumnHeader(column)}; }

    // Outside the grid: a cell with time profile id -1.
    TableData getData(int row, int column) const;
    TableData getData(const TableIndex& index) const { return getData(index.row, index.column); }
    TableData getData(const HeaderData& row, const HeaderData& column) const;
    // Outside the grid nothing changes.
    void setData(int row, int column, const TableData& data);
    void setData(const HeaderData& row, const HeaderData& column, const TableData& data);

    // -1 for a header the grid does not have.
    int getRowId(const HeaderData& header) const { return rowIds.value(keyOf(header), -1); }
    int getColumnId(const HeaderData& header) const { return columnIds.value(keyOf(header), -1); }

    // Cells that differ from the default cell.
    int storedCellCount() const { return cells.size(); }
    bool isStored(int row, int column) const { return cells.contains(cellKey(row, column)); }
    // Room for this many of them before they are set.
    void reserveCells(int count) { cells.reserve(count); }

private:
    static quint64 keyOf(const HeaderData& header)
    {
        return (quint64(quint32(header.entityType)) << 32) | quint32(header.id);
    }
    static quint64 cellKey(int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); }
    bool inside(int row, int column) const
    {
        return row >= 0 && column >= 0 && row < rows.size() && column < columns.size();
    }

    QVector<HeaderData> rows;
    QVector<HeaderData> columns;
    QHash<quint64, int> rowIds;
    QHash<quint64, int> columnIds;
    QHash<quint64, TableData> cells;
    TableData defaultCell;
};

} // namespace sarvik::common
