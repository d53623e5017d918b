#pragma once

#include "sarvik/backend/DeviceGateway.h"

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

private:
    StoreEntityService& _store;
};

} // namespace sarvik::backend
