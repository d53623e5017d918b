#include "setup/EntityTable.h"

#include "delegates/BasicDelegate.h"
#include "setup/tablehelper.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QTableView>
#include <QTimer>

namespace sarvik::client::uihelper {

namespace details {

void setUpEntityTable(QAbstractItemModel* model, QTableView* view, const QMap<int, core::BasicDelegate*>& delegates)
{
    initTable(view, TableGridStyle::NoGrid);
    view->setModel(model);
    // The column count of now: columns that appear later get no delegate.
    const int columnCount = model->columnCount(QModelIndex());
    for (int column = 0; column < columnCount; ++column) {
        if (!delegates.contains(column))
            view->setItemDelegateForColumn(column, new core::BasicDelegate(view));
    }
    for (auto it = delegates.cbegin(); it != delegates.cend(); ++it)
        view->setItemDelegateForColumn(it.key(), it.value());
    // Sorting stays on: the model's header draws the sort icons itself.
    view->horizontalHeader()->setSortIndicatorShown(false);
}

// From the event loop: the row is announced while the view paints it, and
// neither the view nor the model may be gone by then. Only a row on the
// screen gets its editor, once: whoever reads every row (an export, a
// search) must not leave an editor or a pending index behind for each.
void openPersistentEditorLater(QAbstractItemView* view, const QModelIndex& index)
{
    if (!index.isValid())
        return;
    if (index.model() == view->model()
        && (view->isPersistentEditorOpen(index) || !view->viewport()->rect().intersects(view->visualRect(index))))
        return;
    const QPersistentModelIndex target(index);
    QTimer::singleShot(0, view, [view, target] {
        if (target.isValid())
            view->openPersistentEditor(target);
    });
}

// Each column's delegate as it stands now hears of the mouse over its cells.
void forwardHoverToDelegates(QAbstractItemModel* model, QTableView* view)
{
    const int columnCount = model->columnCount(QModelIndex());
    for (int column = 0; column < columnCount; ++column) {
        auto* delegate = qobject_cast<core::BasicDelegate*>(view->itemDelegateForColumn(column));
        if (!delegate)
            continue;
        QObject::connect(view, &QAbstractItemView::entered, delegate, [delegate, column](const QModelIndex& index) {
            if (index.column() == column)
                delegate->onEntered(index);
        });
    }
}

} // namespace details

} // namespace sarvik::client::uihelper
