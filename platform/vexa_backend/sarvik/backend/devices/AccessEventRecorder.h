#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"

#include <memory>
#include <optional>

namespace sarvik::db {
class Event;
}

namespace sarvik::backend {

class StoreEntityService;

// Stores a card decision a controller told as an Event: its code, the
// controller (by serial), door, reader, card number and user.
class AccessEventRecorder
{
public:
    explicit AccessEventRecorder(StoreEntityService& store);

    // The id of the stored event.
    int record(const DeviceGateway::AccessEvent& event);
    // The store's current controller of the serial.
    std::optional<int> controllerIdOf(const QString& serial);
    // The event to store, not yet in a data set.
    std::shared_ptr<db::Event> eventOf(const DeviceGateway::AccessEvent& event, std::optional<int> controllerId);

private:
    StoreEntityService& _store;
};

} // namespace sarvik::backend
