#pragma once

#include "sarvik/backend/devices/PlateReaderGateway.h"

#include <QList>

#include <memory>

namespace sarvik::db {
class Truck_Truck;
}

namespace sarvik::backend {

class StoreEntityService;

// Where the recognizers' reads end up: a read on a channel becomes one Event
// per reader the channel serves, at the reader's door and controller, with
// the text as read (a plate, or a container on a container channel). A
// plate of a known vehicle names it and is granted; anything else is
// refused as unknown. One transaction.
class PlateReadRecorder
{
public:
    explicit PlateReadRecorder(StoreEntityService& store);

    // The ids of the stored events; empty when the channel serves no reader
    // or the recognizer has no such channel. Throws what the store throws.
    QList<int> record(const PlateReaderGateway::PlateRead& read);

    // The current vehicle of the plate, compared without case, blanks and dashes.
    std::shared_ptr<db::Truck_Truck> vehicleOf(const QString& plate) const;

private:
    StoreEntityService& _store;
};

} // namespace sarvik::backend
