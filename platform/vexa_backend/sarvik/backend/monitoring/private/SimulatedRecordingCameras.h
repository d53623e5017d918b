#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>

#include <memory>
#include <mutex>

namespace sarvik::db {
class Recording;
}

namespace sarvik::backend {

class DeviceWriter;
class EventRecordingStore;
class SimulatedCameraFrames;
class StoreEntityService;

// The cameras of the simulated installation that record for events: when an
// event is stored at a door that a recording rule names, each camera of the
// door on the rule's side takes a snapshot at once (the camera's picture of
// that moment) and records a clip of ClipSeconds, ready that long later by
// the clock. Failures of a camera and the recordings server losing a clip
// are injected by tests and scenarios. Recording names are made from the
// camera and the event, so the same traffic gives the same recordings. They
// are stored through the device writer: an event's recordings that the store
// does not take are taken once it does.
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

    SimulatedRecordingCameras(std::shared_ptr<StoreEntityService> store, std::shared_ptr<DeviceWriter> writer,
                              std::shared_ptr<SimulatedCameraFrames> frames,
                              std::shared_ptr<EventRecordingStore> recordings);

    // Records for the events just stored, each event's recordings in one
    // transaction; an event without a door, or at a door no rule names,
    // gets nothing. The event stays stored whatever happens to them.
    void eventsStored(const QList<int>& eventIds);
    // From now on; a camera without failures records well.
    void setFailures(int cameraId, Failures failures);
    // The recordings server loses the clip; it is reported deleted.
    void deleteClipOnServer(int recordingId);
    // What the recordings server serves for a clip of that size: the same
    // bytes for the same recording.
    static QByteArray clipContent(int recordingId, int size);
    // "<device>_<event>_<UTC time>.<suffix>", the device's name made safe.
    static QString fileNameOf(const QString& device, int eventId, const QDateTime& time, const char* suffix);

private:
    struct Camera
    {
        int id = 0;
        QString name;
    };
    QList<Camera> recordingCameras(int doorId) const;
    void recordEvent(int eventId);
    // The clip, ready ClipSeconds later.
    std::shared_ptr<db::Recording> record(int eventId, const QDateTime& time, const Camera& camera);
    void finishLater(int clipId, bool failed);
    Failures failuresOf(int cameraId) const;

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<DeviceWriter> _writer;
    std::shared_ptr<SimulatedCameraFrames> _frames;
    std::shared_ptr<EventRecordingStore> _recordings;
    mutable std::mutex _mutex;
    QHash<int, Failures> _failures;
};

} // namespace sarvik::backend
