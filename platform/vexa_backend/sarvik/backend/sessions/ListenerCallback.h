#pragma once

#include <QList>

#include <memory>

namespace qorb::common {
class AsyncTaskService;
}

namespace sarvik::common {
class ICallback;
template <typename T>
class Callback;
} // namespace sarvik::common

namespace sarvik::backend {

// The rules every backend listener follows for the callback it delivers to.
class ListenerCallback
{
public:
    // Throws APIException(InvalidData, "Callback is not specified.") for null.
    static void require(const std::shared_ptr<common::ICallback>& callback);
    // Whether a delivery can still reach the callback. One whose context
    // object is gone is cleaned up here, which ends what it listens to.
    static bool isLive(const std::shared_ptr<common::ICallback>& callback);
    // Calls each live callback from a task, so that the thread announcing a
    // change never waits for the listeners.
    static void callSoon(qorb::common::AsyncTaskService& tasks,
                         const QList<std::shared_ptr<common::Callback<void>>>& callbacks);
};

} // namespace sarvik::backend
