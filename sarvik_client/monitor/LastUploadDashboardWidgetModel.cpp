#include "monitor/LastUploadDashboardWidgetModel.h"

#include "monitor/DashboardTileHelpers.h"

#include "sarvik/common/DateTimeFormats.h"

namespace sarvik::client {

namespace {

constexpr int Columns = 3;

QString cellText(const LastUploadDashboardWidgetModel::Row& row, int column)
{
    switch (column) {
    case 0:
        return row.operatorName;
    case 1:
        return row.date.toString(common::DateTimeFormats::defaultDateTimeFormat);
    default:
        return row.status;
    }
}

bool less(const LastUploadDashboardWidgetModel::Row& a, const LastUploadDashboardWidgetModel::Row& b, int column)
{
    switch (column) {
    case 0:
        return a.operatorName < b.operatorName;
    case 1:
        return a.date < b.date;
    case 2:
        return a.status < b.status;
    default:
        return false;
    }
}

} // namespace

LastUploadDashboardWidgetModel::LastUploadDashboardWidgetModel(QObject* parent) : QAbstractTableModel(parent) {}

LastUploadDashboardWidgetModel::~LastUploadDashboardWidgetModel()
{
    qDeleteAll(rows);
}

QString LastUploadDashboardWidgetModel::stateText(int state)
{
    switch (state) {
    case 0:
        return tr("Planned");
    case 1:
        return tr("In progress");
    case 2:
        return tr("Successful");
    case 3:
        return tr("Failed");
    case 4:
        return tr("Canceled");
    default:
        return tr("Unknown");
    }
}

int LastUploadDashboardWidgetModel::rowCount(const QModelIndex&) const
{
    return rows.size();
}

int LastUploadDashboardWidgetModel::columnCount(const QModelIndex&) const
{
    return Columns;
}

QVariant LastUploadDashboardWidgetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        emit rowAccessed(index.parent(), index.row());
    if ((role != Qt::DisplayRole && role != Qt::UserRole) || index.column() >= Columns || index.row() >= rows.size())
        return {};
    return cellText(*rows.at(index.row()), index.column());
}

QVariant LastUploadDashboardWidgetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DecorationRole)
        return dashboardtile::sortIcon(section, sortColumn, sortOrder);
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    switch (section) {
    case 0:
        return tr("Operator");
    case 1:
        return tr("Date");
    case 2:
        return tr("Status");
    default:
        return {};
    }
}

void LastUploadDashboardWidgetModel::sort(int column, Qt::SortOrder order)
{
    sortColumn = column;
    sortOrder = order;
    emit layoutAboutToBeChanged();
    sortRows();
    emit layoutChanged();
}

void LastUploadDashboardWidgetModel::sortRows()
{
    dashboardtile::sortRows(rows, sortColumn, sortOrder, less);
}

// A reset rather than a layout change: the number of rows changes.
void LastUploadDashboardWidgetModel::setRows(const Uploads& uploads)
{
    beginResetModel();
    qDeleteAll(rows);
    rows.clear();
    for (auto it = uploads.cbegin(); it != uploads.cend(); ++it)
        rows.append(new Row{it.value().first, it.key(), stateText(int(it.value().second))});
    sortRows();
    endResetModel();
}

} // namespace sarvik::client
