#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"

#include "sarvik/db/EventCode.h"

#include <functional>
#include <mutex>

namespace sarvik::backend {

class EventMarks;
class StoreEntityService;

// Where the controllers' events end up: a batch of card decisions and live
// events becomes its Event rows, the changed DoorStatus rows of its doors
// and, for tampers and AUX inputs, the controllers' ACUStatus rows (and
// last-tampered times) in one transaction (whose change notices the door
// tiles and datasheets follow), announced once with the new event ids. Nothing of a failed batch is
// stored or announced.
class LiveEventSink
{
public:
    using Announce = std::function<void(const QList<int>& eventIds)>;

    // doorStatuses is held while a door's status is read and written, the
    // lock the remote door commands take too.
    LiveEventSink(StoreEntityService& store, std::mutex& doorStatuses, Announce announce);

    // Events of the controllers' numbering (DeviceGateway::eventSource):
    // those the marks tell stored already are left out, and the marks move
    // to the batch's last numbers in the same transaction.
    struct Numbering
    {
        const EventMarks& marks;
        QString source;
    };

    // The ids of the stored events, in the batch's order; empty for an
    // empty batch. Throws what the store throws.
    QList<int> store(const QList<DeviceGateway::BufferedEvent>& batch, const Numbering* numbering = nullptr);

    static db::EventCode codeOf(const DeviceGateway::LiveEvent& event);
    static bool isAlert(DeviceGateway::LiveEventKind kind);
    // The door's sensor after the event; empty for events of no door.
    static std::optional<bool> sensorAfter(DeviceGateway::LiveEventKind kind);

private:
    StoreEntityService& _store;
    std::mutex& _doorStatuses;
    Announce _announce;
};

} // namespace sarvik::backend
