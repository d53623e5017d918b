#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"

#include <QMap>
#include <QPair>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace sarvik::backend {

// The last step of each controller's last initialisation and firmware
// upgrade, by controller id, so that a monitor started after the end still
// learns how it ended.
class ControllerOperationLog
{
public:
    using Operation = DeviceGateway::Operation;
    using Progress = DeviceGateway::OperationProgress;

    void record(int acuId, Operation operation, const Progress& progress);
    std::optional<Progress> last(int acuId, Operation operation) const;
    // Until the operation has ended or stop() holds (checked every pollMs):
    // the ending step, or empty when stopped or when none was ever recorded.
    std::optional<Progress> waitForEnd(int acuId, Operation operation, const std::function<bool()>& stop,
                                       int pollMs = 50) const;

private:
    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    QMap<QPair<int, Operation>, Progress> _last;
};

} // namespace sarvik::backend
