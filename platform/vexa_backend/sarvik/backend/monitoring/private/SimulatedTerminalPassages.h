#pragma once

#include "sarvik/db/EventCode.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace sarvik::db {
class Event;
}

namespace sarvik::backend {

class DeviceWriter;
class EventRecordingStore;
class SimClock;
class SimulatedCameraFrames;
class StoreEntityService;

// The worktime terminals of the simulated installation: a card held to one
// is a passage it reports as an event at the terminal (granted for an active
// user's usable card, else refused as unknown), and its own camera takes a
// picture of it, stored as the terminal's snapshot of that event. The
// terminal decides at once; the passage is stored through the device writer,
// and one the store does not take waits until it does.
class SimulatedTerminalPassages
{
public:
    // announce: told the stored event's id.
    SimulatedTerminalPassages(std::shared_ptr<StoreEntityService> store, std::shared_ptr<SimClock> clock,
                              std::shared_ptr<DeviceWriter> writer, std::shared_ptr<SimulatedCameraFrames> frames,
                              std::shared_ptr<EventRecordingStore> recordings,
                              std::function<void(const QList<int>&)> announce);

    struct Passage
    {
        db::EventCode code = db::EventCode::UnknownCard;
    };
    // Empty for a terminal the store does not hold.
    std::optional<Passage> present(int terminalId, quint64 cardNumber);

private:
    // The owner of a usable card, when active.
    std::optional<int> holderOf(quint64 cardNumber) const;
    // The terminal's picture of the stored passage.
    void takePicture(const db::Event& event, const QString& terminalName);

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<SimClock> _clock;
    std::shared_ptr<DeviceWriter> _writer;
    std::shared_ptr<SimulatedCameraFrames> _frames;
    std::shared_ptr<EventRecordingStore> _recordings;
    std::function<void(const QList<int>&)> _announce;
};

} // namespace sarvik::backend
