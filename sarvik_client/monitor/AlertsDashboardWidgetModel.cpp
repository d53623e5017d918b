#include "monitor/AlertsDashboardWidgetModel.h"

#include "monitor/DashboardTileHelpers.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/Localizer.h"

#include <QCoreApplication>

namespace sarvik::client {

namespace {

constexpr int Columns = 4;

QString localizedPlace(const QString& place)
{
    return common::Localizer::localize(place, QStringLiteral("Door name"));
}

QString cellText(const AlertsDashboardWidgetModel::Row& row, int column)
{
    switch (column) {
    case 0:
        return row.time.toString(common::DateTimeFormats::defaultDateTimeFormat);
    case 1:
        return row.event;
    case 2:
        return row.user;
    default:
        return localizedPlace(row.place);
    }
}

bool less(const AlertsDashboardWidgetModel::Row& a, const AlertsDashboardWidgetModel::Row& b, int column)
{
    switch (column) {
    case 0:
        return a.time < b.time;
    case 1:
        return a.event < b.event;
    case 2:
        return a.user < b.user;
    case 3:
        return localizedPlace(a.place) < localizedPlace(b.place);
    default:
        return false;
    }
}

} // namespace

AlertsDashboardWidgetModel::AlertsDashboardWidgetModel(QObject* parent) : QAbstractTableModel(parent) {}

AlertsDashboardWidgetModel::~AlertsDashboardWidgetModel()
{
    qDeleteAll(rows);
}

int AlertsDashboardWidgetModel::rowCount(const QModelIndex&) const
{
    return rows.size();
}

int AlertsDashboardWidgetModel::columnCount(const QModelIndex&) const
{
    return Columns;
}

QVariant AlertsDashboardWidgetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        emit rowAccessed(index.parent(), index.row());
    if ((role != Qt::DisplayRole && role != Qt::UserRole) || index.column() >= Columns || index.row() >= rows.size())
        return {};
    return cellText(*rows.at(index.row()), index.column());
}

QVariant AlertsDashboardWidgetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const char* const headers[Columns] = {
        QT_TRANSLATE_NOOP("ColumnDelegate: Event", "Time"), QT_TRANSLATE_NOOP("ColumnDelegate: Event", "Description"),
        QT_TRANSLATE_NOOP("ColumnDelegate: Event", "User"), QT_TRANSLATE_NOOP("ColumnDelegate: Event", "Reader")};
    if (role == Qt::DecorationRole)
        return dashboardtile::sortIcon(section, sortColumn, sortOrder);
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= Columns)
        return {};
    return QCoreApplication::translate("ColumnDelegate: Event", headers[section]);
}

void AlertsDashboardWidgetModel::sort(int column, Qt::SortOrder order)
{
    sortColumn = column;
    sortOrder = order;
    emit layoutAboutToBeChanged();
    sortRows();
    emit layoutChanged();
}

void AlertsDashboardWidgetModel::sortRows()
{
    dashboardtile::sortRows(rows, sortColumn, sortOrder, less);
}

// A reset rather than a layout change: the number of rows changes.
void AlertsDashboardWidgetModel::setRows(const QList<QMap<QString, QVariant>>& maps)
{
    beginResetModel();
    qDeleteAll(rows);
    rows.clear();
    for (const auto& map : maps) {
        rows.append(
            new Row{map.value(QStringLiteral("event")).toString(), map.value(QStringLiteral("time")).toDateTime(),
                    map.value(QStringLiteral("place")).toString(), map.value(QStringLiteral("user")).toString()});
    }
    sortRows();
    endResetModel();
}

} // namespace sarvik::client
