#pragma once

#include <memory>

namespace sarvik::common {
class ICallback;
}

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
};

} // namespace sarvik::backend
