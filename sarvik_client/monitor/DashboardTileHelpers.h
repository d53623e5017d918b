#pragma once

#include "helpers/uihelper.h"
#include "session/IMainWindow.h"
#include "widgets/SizeableTableView.h"

#include "sarvik/common/ServiceTags.h"
#include "setup/EntityTable.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <algorithm>

class QLabel;

// What the dashboard's table tiles share: their icon, their table set-up
// and the sort of their models.
namespace sarvik::client::dashboardtile {

// The tile's big picture, fitted into 75 x 75.
void setTileIcon(QLabel* label, const QString& path);

// The sort mark of a header section: the only one, Qt's own being hidden.
QVariant sortIcon(int section, int sortColumn, int sortOrder);

// A read-only sortable table whose column widths the operator sets under
// the name and the main window keeps in step.
template <typename Model>
void setUpTable(Model* model, core::SizeableTableView* table, const QString& name, core::IMainWindow& mainWindow)
{
    uihelper::initEntityTable(model, table, {}, true);
    table->setTableName(name, {0, 1, 1}, true);
    mainWindow.registerSizeableTable(table);
}

// Sorts the rows by less (row, row, column), swapped when descending.
template <typename Row, typename Less>
void sortRows(QList<Row*>& rows, int column, int order, Less less)
{
    std::sort(rows.begin(), rows.end(), [&](const Row* a, const Row* b) {
        return order == Qt::AscendingOrder ? less(*a, *b, column) : less(*b, *a, column);
    });
}

// Resizes every column of the table to an equal share of its width.
void shareColumns(QTableView* table, int columns);

} // namespace sarvik::client::dashboardtile
