#pragma once

#include "sarvik/backend/PlateReaderGateway.h"

#include <QList>

namespace sarvik::backend {

class StoreEntityService;

// Where the recognizers' reads end up: a plate read on a channel becomes one
// Event per reader the channel serves, at the reader's door and controller,
// granted for a known vehicle and refused as unknown otherwise, in one
// transaction.
class PlateReadRecorder
{
public:
    explicit PlateReadRecorder(StoreEntityService& store);

    // The ids of the stored events; empty when the channel serves no reader
    // or the recognizer has no such channel. Throws what the store throws.
    QList<int> record(const PlateReaderGateway::PlateRead& read);

private:
    bool isKnownVehicle(const QString& plate) const;

    StoreEntityService& _store;
};

} // namespace sarvik::backend
