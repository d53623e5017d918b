#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"
#include "sarvik/common/dto/EventStressTestParameters.h"
#include "sarvik/common/dto/GuestStressTestParameters.h"

#include <QDateTime>
#include <QList>

#include <atomic>
#include <functional>
#include <memory>

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::backend {

class SimClock;
class StoreEntityService;

// The guest and event stress tests. A run touches only the records it
// creates: guests of a guest type made for the run, events of the stress
// test's own code on the chosen controller, removed again when the run ends.
// One run of each kind runs at a time on the database, whichever
// workstation starts it; a second start is refused, naming who started the
// running one.
class StressTestRuns
{
public:
    static constexpr int MaxGuests = 200;
    static constexpr int GuestStep = 20; // guests per stored step, and per upload when uploading by steps
    static constexpr int MaxEvents = 65535;
    static constexpr int BurstSize = 50;
    static constexpr qint64 ContinuousMs = 10 * 60 * 1000;
    static constexpr qint64 ContinuousStepMs = 1000;
    // How long the collector may take for what the controller keeps.
    static constexpr qint64 CollectMs = 60 * 1000;

    // The event sink: stores a batch, returns the new event ids.
    using Sink = std::function<QList<int>(const QList<DeviceGateway::BufferedEvent>&)>;
    // The upload of what waits for the controllers, as the operator's.
    using Upload = std::function<void(int operatorId)>;

    StressTestRuns(std::shared_ptr<StoreEntityService> store, std::shared_ptr<SimClock> clock);
    ~StressTestRuns();

    void setEvents(Sink sink, std::shared_ptr<DeviceGateway> devices);
    void setUpload(Upload upload);

    // Both run on the task's thread and throw APIException for what they
    // refuse; startedBy is the starting operator's name.
    void runGuests(const common::GuestStressTestParameters& parameters, int operatorId, const QString& startedBy,
                   qorb::common::AsyncTask& task);
    // Numbers an event run, mode Off included, when it is asked for, before
    // its task runs: an Off ends the continuous runs of this process asked
    // for before it, also one whose task has not begun yet.
    quint64 askForEvents() { return ++_eventsAsked; }
    void runEvents(const common::EventStressTestParameters& parameters, quint64 asked, const QString& startedBy,
                   qorb::common::AsyncTask& task);

private:
    struct EventRun;

    void deliver(EventRun& run, int count);
    void awaitCollection(EventRun& run, qorb::common::AsyncTask& task);
    void removeEvents(EventRun& run);
    bool stopped(const EventRun& run) const;
    // False once stopped or cancelled before the clock reached at.
    bool waitUntil(const QDateTime& at, qorb::common::AsyncTask& task, const std::function<bool()>& stop = {});
    void upload(int operatorId) const;

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<SimClock> _clock;
    Sink _sink;
    std::shared_ptr<DeviceGateway> _devices;
    Upload _upload;
    std::atomic<quint64> _eventsAsked{0};
    // The runs asked for before this number are to stop.
    std::atomic<quint64> _eventsStoppedBefore{0};
};

} // namespace sarvik::backend
