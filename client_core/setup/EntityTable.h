#pragma once

#include "porvane_client_core_export.h"

#include <QMap>
#include <QModelIndex>
#include <QObject>

class QAbstractItemModel;
class QAbstractItemView;
class QTableView;

namespace sarvik::client::core {
class BasicDelegate;
}

namespace sarvik::client::uihelper {

namespace details {
// The parts of initEntityTable that do not depend on the model's type.
PORVANE_CLIENT_CORE_EXPORT void setUpEntityTable(QAbstractItemModel* model, QTableView* view,
                                                 const QMap<int, core::BasicDelegate*>& delegates);
PORVANE_CLIENT_CORE_EXPORT void openPersistentEditorLater(QAbstractItemView* view, const QModelIndex& index);
PORVANE_CLIENT_CORE_EXPORT void forwardHoverToDelegates(QAbstractItemModel* model, QTableView* view);
} // namespace details

// The standard read-only entity list: whole-row extended selection, sorting
// without a sort arrow, no grid, no row numbers, a BasicDelegate (a child of
// the view) on every column the map leaves out, and hover passed to each
// column's delegate. With openEditors the mapped columns open their
// persistent editors on every row the model reports as accessed, so that
// the widgets of their delegates are live. The caller keeps the delegates
// it passes.
template <typename Model>
void initEntityTable(Model* model, QTableView* view, const QMap<int, core::BasicDelegate*>& delegates, bool openEditors)
{
    details::setUpEntityTable(model, view, delegates);
    if (openEditors) {
        for (auto it = delegates.cbegin(); it != delegates.cend(); ++it) {
            const int column = it.key();
            QObject::connect(model, &Model::rowAccessed, view, [model, view, column](QModelIndex parent, int row) {
                details::openPersistentEditorLater(view, model->index(row, column, parent));
            });
        }
    }
    details::forwardHoverToDelegates(model, view);
}

} // namespace sarvik::client::uihelper
