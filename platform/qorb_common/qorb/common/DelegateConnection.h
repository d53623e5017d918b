#pragma once

#include "qorb_common_export.h"

#include <functional>
#include <memory>

namespace qorb::common {

// Handle of one handler registration. Copies share the registration;
// disconnect() stops the handler and is safe to call more than once and
// from any thread.
class QORB_COMMON_EXPORT DelegateConnection
{
public:
    DelegateConnection() = default;
    explicit DelegateConnection(std::function<void()> disconnector);

    void disconnect();
    bool isConnected() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace qorb::common
