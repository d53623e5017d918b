#include "sarvik/backend/sessions/ListenerCallback.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"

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
    callback->doCleanup();
    return false;
}

void ListenerCallback::callSoon(qorb::common::AsyncTaskService& tasks,
                                const QList<std::shared_ptr<common::Callback<void>>>& callbacks)
{
    if (callbacks.isEmpty())
        return;
    makeCoreTask(tasks, [callbacks] {
        for (const auto& callback : callbacks) {
            if (isLive(callback))
                callback->call();
        }
    })->runUnmanaged();
}

} // namespace sarvik::backend
