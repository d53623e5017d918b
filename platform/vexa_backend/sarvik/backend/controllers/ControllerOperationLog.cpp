/*
 * Keeps the newest progress for each controller and operation under one mutex. A new step
 * overwrites the previous one and wakes the waiters, which look the entry up afresh each time.
 */
#include "sarvik/backend/controllers/ControllerOperationLog.h"

#include <chrono>

namespace sarvik::backend {

void ControllerOperationLog::record(int acuId, Operation operation, const Progress& progress)
{
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _last.insert({acuId, operation}, progress);
    }
    _changed.notify_all();
}

std::optional<ControllerOperationLog::Progress> ControllerOperationLog::last(int acuId, Operation operation) const
{
    const std::lock_guard<std::mutex> lock(_mutex);
    const auto it = _last.constFind({acuId, operation});
    return it == _last.cend() ? std::nullopt : std::optional<Progress>(*it);
}

std::optional<ControllerOperationLog::Progress>
ControllerOperationLog::waitForEnd(int acuId, Operation operation, const std::function<bool()>& stop, int pollMs) const
{
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        const auto it = _last.constFind({acuId, operation});
        if (it == _last.cend())
            return std::nullopt;
        if (it->state != DeviceGateway::OperationState::Running)
            return *it;
        // Called with the mutex held, so stop() must not call back into this log.
        if (stop && stop())
            return std::nullopt;
        // The timeout bounds how long a change in stop() goes unnoticed, since nothing notifies
        // for it.
        _changed.wait_for(lock, std::chrono::milliseconds(pollMs));
    }
}

} // namespace sarvik::backend
