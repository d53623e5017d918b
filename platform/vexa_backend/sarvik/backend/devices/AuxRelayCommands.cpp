/*
 * Sends the switch request to the gateway by the controller's serial, then stores the answered
 * states under its id; the gateway goes first, so if it throws, the stored states stay as they
 * were.
 */
#include "sarvik/backend/devices/AuxRelayCommands.h"

#include "sarvik/backend/devices/DeviceGateway.h"
#include "sarvik/backend/devices/DeviceStateStore.h"
#include "sarvik/db/ACU.h"

namespace sarvik::backend {

AuxRelayCommands::AuxRelayCommands(std::shared_ptr<DeviceGateway> devices, std::shared_ptr<StoreEntityService> store)
    : _devices(std::move(devices)), _store(std::move(store))
{
}

void AuxRelayCommands::switchRelays(const db::ACU& acu, bool relay1, bool relay2, bool on) const
{
    const DeviceGateway::AuxStates states = _devices->switchAuxRelays(acu.getSerial(), relay1, relay2, on);
    DeviceStateStore(*_store).storeAuxRelays(acu.getId(), states);
}

} // namespace sarvik::backend
