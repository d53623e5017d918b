/*
 * Remembers a selection as entity ids rather than model indexes, which a model reset invalidates.
 * The constructor takes the snapshot, and restore walks the reloaded model once, gathering the
 * matching rows before it touches the view's selection.
 */
#include "widgets/RowSelection.h"

#include "models/CustomRoles.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <functional>

namespace sarvik::client::core {

namespace {

// Every row of the model, children included.
void forEachRow(const QAbstractItemModel& model, const QModelIndex& parent,
                const std::function<void(const QModelIndex&)>& visit)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        visit(index);
        forEachRow(model, index, visit);
    }
}

} // namespace

RowSelection::RowSelection(const QAbstractItemView* view)
{
    if (!view || !view->selectionModel())
        return;
    // selectedRows lists only rows selected across all their columns.
    for (const QModelIndex& row : view->selectionModel()->selectedRows())
        ids << row.data(EntityIdRole).toInt();
    const QModelIndex now = view->selectionModel()->currentIndex();
    if (now.isValid())
        currentId = now.data(EntityIdRole).toInt();
}

void RowSelection::restore(QAbstractItemView* view) const
{
    // A snapshot without selected rows restores nothing, not even the current row.
    if (!view || !view->model() || !view->selectionModel() || ids.isEmpty())
        return;
    QItemSelection rows;
    QModelIndex currentRow;
    forEachRow(*view->model(), QModelIndex(), [&](const QModelIndex& index) {
        const int id = index.data(EntityIdRole).toInt();
        if (ids.contains(id))
            rows.select(index, index);
        if (currentId == id)
            currentRow = index;
    });
    if (rows.isEmpty())
        return;
    auto* selection = view->selectionModel();
    // Rows widens the gathered first-column indexes to whole rows. The current index follows with
    // NoUpdate, so that moving it leaves this selection alone.
    selection->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (currentRow.isValid())
        selection->setCurrentIndex(currentRow, QItemSelectionModel::NoUpdate);
}

} // namespace sarvik::client::core
