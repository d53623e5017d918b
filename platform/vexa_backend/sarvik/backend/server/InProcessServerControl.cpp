/*
 * Posts the connected signal through meta's event loop; with meta as context, the call is dropped
 * if meta is destroyed first.
 */
#include "sarvik/backend/server/InProcessServerControl.h"

#include <QMetaObject>

namespace sarvik::backend {

InProcessServerControl::InProcessServerControl()
{
    auto* meta = getMeta();
    QMetaObject::invokeMethod(
        meta, [meta] { emit meta->serverConnected(); }, Qt::QueuedConnection);
}

} // namespace sarvik::backend
