#include "monitor/DashboardTileHelpers.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QTableView>

namespace sarvik::client::dashboardtile {

void setTileIcon(QLabel* label, const QString& path)
{
    label->setPixmap(QPixmap(path).scaled(75, 75, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QVariant sortIcon(int section, int sortColumn, int sortOrder)
{
    if (section != sortColumn)
        return {};
    return QIcon(sortOrder == Qt::AscendingOrder ? QStringLiteral(":/images/common-icons/sort-ascending.png")
                                                 : QStringLiteral(":/images/common-icons/sort-descending.png"));
}

void shareColumns(QTableView* table, int columns)
{
    const int width = table->width() / columns;
    for (int column = 0; column < columns; ++column)
        table->setColumnWidth(column, width);
}

} // namespace sarvik::client::dashboardtile
