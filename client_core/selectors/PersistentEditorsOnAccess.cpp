/*
 * Hands an accessed row from the model's signal to a zero-delay timer, which opens the row's
 * editor from the event loop.
 */
#include "selectors/PersistentEditorsOnAccess.h"

#include "models/EntityModel.h"

#include <QAbstractItemView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>

namespace sarvik::client::core {

void openEditorsOnAccess(QAbstractItemView* view, EntityModel* model)
{
    QPointer<QAbstractItemView> guardedView(view);
    QPointer<EntityModel> guardedModel(model);
    QObject::connect(model, &EntityModel::rowAccessed, view, [guardedView, guardedModel](QModelIndex parent, int row) {
        // Rows can move or go before the timer fires; a persistent index follows them, where a
        // plain one could point at the wrong row.
        const QPersistentModelIndex index = guardedModel->index(row, 0, parent);
        QTimer::singleShot(0, guardedView, [guardedView, guardedModel, index] {
            if (guardedView && guardedModel && index.isValid() && index.model() == guardedView->model())
                guardedView->openPersistentEditor(index);
        });
    });
}

} // namespace sarvik::client::core
