#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"

#include <optional>

namespace sarvik::backend {

// A controller on the simulated network as a test or a scenario sets it
// up, with its injected failures (DeviceSimulator::NetworkController).
struct SimNetworkController
{
    DeviceGateway::ControllerStatus status;
    bool reachable = true;
    bool initFails = false;
    std::optional<int> upgradeFailsAtPercent; // 0 to 100
    std::optional<int> uploadFailsAtPercent; // 0 to 100
    bool rebootFails = false;
    // Stops answering once it handed over that many events in a
    // collection, before it forgets the last of them.
    std::optional<int> dropsAfterCollecting;
};

} // namespace sarvik::backend
