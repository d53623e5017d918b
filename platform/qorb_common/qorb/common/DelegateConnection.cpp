/*
 * Runs a registration's disconnector at most once across all copies of a handle. The function sits
 * in a shared state, and the first disconnect swaps it out under the lock, leaving later calls
 * nothing to run.
 */
#include "qorb/common/DelegateConnection.h"

#include <mutex>

namespace qorb::common {

struct DelegateConnection::State
{
    std::mutex mutex;
    std::function<void()> disconnector;
};

DelegateConnection::DelegateConnection(std::function<void()> disconnector) : _state(std::make_shared<State>())
{
    _state->disconnector = std::move(disconnector);
}

void DelegateConnection::disconnect()
{
    if (!_state)
        return;
    std::function<void()> disconnector;
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        disconnector.swap(_state->disconnector);
    }
    // Called after the lock is released, so the function may itself use this connection without a
    // deadlock.
    if (disconnector)
        disconnector();
}

bool DelegateConnection::isConnected() const
{
    if (!_state)
        return false;
    std::lock_guard<std::mutex> lock(_state->mutex);
    return static_cast<bool>(_state->disconnector);
}

} // namespace qorb::common
