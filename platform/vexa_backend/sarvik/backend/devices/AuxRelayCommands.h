#pragma once

#include <memory>

namespace sarvik::db {
class ACU;
}

namespace sarvik::backend {

class DeviceGateway;
class StoreEntityService;

// Switches a controller's AUX relays over the gateway and stores the states
// the controller answers with on its status record.
class AuxRelayCommands
{
public:
    AuxRelayCommands(std::shared_ptr<DeviceGateway> devices, std::shared_ptr<StoreEntityService> store);

    // Throws what the gateway throws (DeviceGateway::Unreachable); nothing
    // is stored then.
    void switchRelays(const db::ACU& acu, bool relay1, bool relay2, bool on) const;

private:
    std::shared_ptr<DeviceGateway> _devices;
    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
