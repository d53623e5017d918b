#include "monitor/DashboardTileTableModel.h"

#include "monitor/DashboardTileHelpers.h"

namespace sarvik::client {

DashboardTileTableModel::DashboardTileTableModel(int columns, QObject* parent)
    : QAbstractTableModel(parent), columns(columns)
{
}

int DashboardTileTableModel::rowCount(const QModelIndex&) const
{
    return rowTotal();
}

int DashboardTileTableModel::columnCount(const QModelIndex&) const
{
    return columns;
}

QVariant DashboardTileTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        emit rowAccessed(index.parent(), index.row());
    if ((role != Qt::DisplayRole && role != Qt::UserRole) || index.column() >= columns || index.row() >= rowTotal())
        return {};
    return cellText(index.row(), index.column());
}

QVariant DashboardTileTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DecorationRole)
        return dashboardtile::sortIcon(section, sortColumn, sortOrder);
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columns)
        return {};
    return headerText(section);
}

void DashboardTileTableModel::sort(int column, Qt::SortOrder order)
{
    sortColumn = column;
    sortOrder = order;
    emit layoutAboutToBeChanged();
    sortRows();
    emit layoutChanged();
}

} // namespace sarvik::client
