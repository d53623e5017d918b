#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"

#include "qorb/common/DelegateConnection.h"

#include <memory>

namespace sarvik::backend {

class DeviceWriter;
class StoreEntityService;

// Stores what the controllers report by themselves, as they report it, through
// the device writer: the measurements of their power supplies, their battery
// tests and whether they answer (DeviceStateStore). A state the store does
// not take is stored from the controller as it is then once the store takes
// writes again; a battery test's report as it was told.
class DeviceStateRecorder
{
public:
    DeviceStateRecorder(DeviceGateway& devices, std::weak_ptr<StoreEntityService> store,
                        std::shared_ptr<DeviceWriter> writer);
    ~DeviceStateRecorder();
    DeviceStateRecorder(const DeviceStateRecorder&) = delete;
    DeviceStateRecorder& operator=(const DeviceStateRecorder&) = delete;

    // Asks every stored controller that answers for its power supply, as
    // the server does when it starts talking to the controllers.
    void collectPowerSupplies();

private:
    void storePowerSupply(const QString& serial, const DeviceGateway::PowerSupply& supply);

    DeviceGateway& _devices;
    std::weak_ptr<StoreEntityService> _store;
    std::shared_ptr<DeviceWriter> _writer;
    qorb::common::DelegateConnection _powerSupply;
    qorb::common::DelegateConnection _batteryTests;
    qorb::common::DelegateConnection _answers;
};

} // namespace sarvik::backend
