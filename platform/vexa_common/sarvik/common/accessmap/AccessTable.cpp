/*
 * Keeps the grid sparse: two hashes turn a header into its position, and a third holds only the
 * cells that differ from the default. Reading falls back to that default, so reset must run before
 * cells are set.
 */
#include "sarvik/common/accessmap/AccessTable.h"

namespace sarvik::common {

void AccessTable::reset(const QVector<HeaderData>& rowHeaders, const QVector<HeaderData>& columnHeaders,
                        const TableData& cell)
{
    rows = rowHeaders;
    columns = columnHeaders;
    rowIds.clear();
    columnIds.clear();
    cells.clear();
    defaultCell = cell;
    // Should two headers share type and id, the later position is the one found.
    for (int r = 0; r < rows.size(); ++r)
        rowIds.insert(keyOf(rows[r]), r);
    for (int c = 0; c < columns.size(); ++c)
        columnIds.insert(keyOf(columns[c]), c);
}

AccessTable::TableData AccessTable::getData(int row, int column) const
{
    // Also catches the -1 that a header lookup gives for an unknown header.
    if (!inside(row, column))
        return {};
    return cells.value(cellKey(row, column), defaultCell);
}

AccessTable::TableData AccessTable::getData(const HeaderData& row, const HeaderData& column) const
{
    return getData(getRowId(row), getColumnId(column));
}

void AccessTable::setData(int row, int column, const TableData& data)
{
    if (!inside(row, column))
        return;
    // Setting the default value frees the cell, so isStored keeps meaning "differs from the
    // default".
    if (data == defaultCell)
        cells.remove(cellKey(row, column));
    else
        cells.insert(cellKey(row, column), data);
}

void AccessTable::setData(const HeaderData& row, const HeaderData& column, const TableData& data)
{
    setData(getRowId(row), getColumnId(column), data);
}

} // namespace sarvik::common
