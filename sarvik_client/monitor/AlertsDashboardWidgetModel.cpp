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

QString textOf(const AlertsDashboardWidgetModel::Row& row, int column)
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

AlertsDashboardWidgetModel::AlertsDashboardWidgetModel(QObject* parent) : DashboardTileTableModel(Columns, parent) {}

AlertsDashboardWidgetModel::~AlertsDashboardWidgetModel()
{
    qDeleteAll(rows);
}

int AlertsDashboardWidgetModel::rowTotal() const
{
    return rows.size();
}

QString AlertsDashboardWidgetModel::cellText(int row, int column) const
{
    return textOf(*rows.at(row), column);
}

QString AlertsDashboardWidgetModel::headerText(int section) const
{
    static const char* const headers[Columns] = {
        QT_TRANSLATE_NOOP("ColumnDelegate: Event", "Time"), QT_TRANSLATE_NOOP("ColumnDelegate: Event", "Description"),
        QT_TRANSLATE_NOOP("ColumnDelegate: Event", "User"), QT_TRANSLATE_NOOP("ColumnDelegate: Event", "Reader")};
    return QCoreApplication::translate("ColumnDelegate: Event", headers[section]);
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
