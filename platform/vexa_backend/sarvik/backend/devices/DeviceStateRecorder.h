#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"

#include "qorb/common/DelegateConnection.h"

#include <memory>

namespace sarvik::backend {

class StoreEntityService;

// Stores what the controllers report by themselves, as they report it: the
// measurements of their power supplies, their battery tests and whether
// they answer (DeviceStateStore). A report that cannot be stored is logged
// and lost.
class DeviceStateRecorder
{
public:
    DeviceStateRecorder(DeviceGateway& devices, std::weak_ptr<StoreEntityService> store);
    ~DeviceStateRecorder();
    DeviceStateRecorder(const DeviceStateRecorder&) = delete;
    DeviceStateRecorder& operator=(const DeviceStateRecorder&) = delete;

    // Asks every stored controller that answers for its power supply, as
    // the server does when it starts talking to the controllers.
    void collectPowerSupplies();

private:
    DeviceGateway& _devices;
    std::weak_ptr<StoreEntityService> _store;
    qorb::common::DelegateConnection _powerSupply;
    qorb::common::DelegateConnection _batteryTests;
    qorb::common::DelegateConnection _answers;
};

} // namespace sarvik::backend
