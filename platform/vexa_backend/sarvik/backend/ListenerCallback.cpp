/*
 * Checks callbacks for the listener services: require() rejects null on registration, and isLive()
 * is asked before each delivery.
 */
#include "sarvik/backend/ListenerCallback.h"

#include "sarvik/common/APIException.h"
#include "sarvik/common/ICallback.h"

namespace sarvik::backend {

void ListenerCallback::require(const std::shared_ptr<common::ICallback>& callback)
{
    if (!callback)
        throw common::APIException(common::APIException::InvalidData, QStringLiteral("Callback is not specified."));
}

bool ListenerCallback::isLive(const std::shared_ptr<common::ICallback>& callback)
{
    if (!callback || callback->isRemoved())
        return false;
    if (!callback->isContextDestroyed())
        return true;
    // Reached only when the callback is not yet removed but its context is gone.
    callback->doCleanup();
    return false;
}

} // namespace sarvik::backend
