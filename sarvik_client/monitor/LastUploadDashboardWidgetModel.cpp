#include "monitor/LastUploadDashboardWidgetModel.h"

#include "monitor/DashboardTileHelpers.h"

#include "sarvik/common/DateTimeFormats.h"

namespace sarvik::client {

namespace {

constexpr int LastUploadColumns = 3;

QString textOf(const LastUploadDashboardWidgetModel::Row& row, int column)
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

bool lessUpload(const LastUploadDashboardWidgetModel::Row& a, const LastUploadDashboardWidgetModel::Row& b, int column)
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

LastUploadDashboardWidgetModel::LastUploadDashboardWidgetModel(QObject* parent)
    : DashboardTileTableModel(LastUploadColumns, parent)
{
}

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

int LastUploadDashboardWidgetModel::rowTotal() const
{
    return rows.size();
}

QString LastUploadDashboardWidgetModel::cellText(int row, int column) const
{
    return textOf(*rows.at(row), column);
}

QString LastUploadDashboardWidgetModel::headerText(int section) const
{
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

void LastUploadDashboardWidgetModel::sortRows()
{
    dashboardtile::sortRows(rows, sortColumn, sortOrder, lessUpload);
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
