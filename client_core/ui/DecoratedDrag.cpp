/*
 * Runs a Qt drag that offers the move action alone and signals its start and an accepted drop.
 */
#include "ui/DecoratedDrag.h"

namespace sarvik::client {

DecoratedDrag::DecoratedDrag(QObject* dragSource) : QDrag(dragSource) {}

DecoratedDrag::~DecoratedDrag() = default;

void DecoratedDrag::exec()
{
    Q_EMIT dragStarted(mimeData());
    if (QDrag::exec(Qt::MoveAction) != Qt::IgnoreAction)
        Q_EMIT dropped(mimeData());
}

} // namespace sarvik::client
