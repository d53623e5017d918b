#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

#include <memory>
#include <mutex>

namespace sarvik::backend {

class EventRecordingStore;
class SimClock;
class SimulatedCameraFrames;
class StoreEntityService;

// The cameras of the simulated installation that record for events: when an
// event is stored at a door that a recording rule names, each camera of the
// door on the rule's side takes a snapshot at once (the camera's picture of
// that moment) and records a clip of ClipSeconds, ready that long later by
// the clock. Failures of a camera and the recordings server losing a clip
// are injected by tests and scenarios. Recording names are made from the
// camera and the event, so the same traffic gives the same recordings.
class SimulatedRecordingCameras
{
public:
    static constexpr int ClipSeconds = 10;
    // A clip's size per second of it.
    static constexpr int ClipBytesPerSecond = 262144;

    struct Failures
    {
        bool snapshot = false;
        bool clip = false;
    };

    SimulatedRecordingCameras(std::shared_ptr<StoreEntityService> store, std::shared_ptr<SimClock> clock,
                              std::shared_ptr<SimulatedCameraFrames> frames,
                              std::shared_ptr<EventRecordingStore> recordings);

    // Records for the events just stored; an event without a door, or at a
    // door no rule names, gets nothing. A failure is logged, not thrown: the
    // event stays stored.
    void eventsStored(const QList<int>& eventIds);
    // From now on; a camera without failures records well.
    void setFailures(int cameraId, Failures failures);
    // The recordings server loses the clip; it is reported deleted.
    void deleteClipOnServer(int recordingId);
    // What the recordings server serves for a clip of that size: the same
    // bytes for the same recording.
    static QByteArray clipContent(int recordingId, int size);

private:
    struct Camera
    {
        int id = 0;
        QString name;
    };
    QList<Camera> recordingCameras(int doorId) const;
    void record(int eventId, const QDateTime& time, const Camera& camera);
    Failures failuresOf(int cameraId) const;

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<SimClock> _clock;
    std::shared_ptr<SimulatedCameraFrames> _frames;
    std::shared_ptr<EventRecordingStore> _recordings;
    mutable std::mutex _mutex;
    QHash<int, Failures> _failures;
};

} // namespace sarvik::backend
