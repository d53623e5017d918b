#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"

#include <QDateTime>

namespace sarvik::backend {

// A door command a simulated controller took, and when
// (DeviceSimulator::ReceivedCommand).
struct SimReceivedCommand
{
    DeviceGateway::DoorCommandRequest request;
    QDateTime time;
};

} // namespace sarvik::backend
