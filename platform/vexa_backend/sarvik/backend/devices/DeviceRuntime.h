#pragma once

#include "sarvik/backend/devices/DeviceEventIntake.h"
#include "sarvik/backend/devices/DeviceWriter.h"

#include <QDeadlineTimer>

#include <memory>
#include <mutex>

namespace sarvik::common::details {
class ILifecycleServiceMeta;
}

namespace sarvik::backend {

class DeviceGateway;
class DeviceStateRecorder;
class ShutdownDeadline;
class SimClock;
class StoreEntityService;

// The device side of the backend, set up as one part: the device writer on
// its thread, the controllers' events on their way into the store (the
// intake with its collector), what the controllers report by themselves
// (the state recorder), and their share of the lifecycle and of the end.
// The devices are the runtime's gateway; the monitoring's door lock and
// announcers reach the intake once the monitoring is made.
class DeviceRuntime : public std::enable_shared_from_this<DeviceRuntime>
{
public:
    // What the end leaves of its bound for closing once the devices' writes
    // are over: the store, the services and the program after them.
    static constexpr qint64 ClosingMs = 2000;
    // How often the end asks a store that refuses at once.
    static constexpr qint64 RoundMs = 250;

    DeviceRuntime(std::shared_ptr<StoreEntityService> store, std::shared_ptr<DeviceGateway> devices,
                  std::shared_ptr<SimClock> clock, DeviceWriter::Mode mode);
    ~DeviceRuntime();
    DeviceRuntime(const DeviceRuntime&) = delete;
    DeviceRuntime& operator=(const DeviceRuntime&) = delete;

    const std::shared_ptr<DeviceWriter>& writer() const { return _writer; }
    // Null until the events are taken; the lifecycle and the end go on
    // without it.
    const std::shared_ptr<DeviceEventIntake>& intake() const { return _intake; }

    // The controllers' events reach the store from now on (DeviceEventIntake).
    void takeEvents(std::shared_ptr<std::mutex> doorStatuses, DeviceEventIntake::Announce announce,
                    DeviceEventIntake::Progress progress);
    // Opening the devices asks the controllers for their power supplies;
    // closing them stores what the devices reported on the database that
    // closes (storeBeforeClosing). Once, after the parts that follow the
    // lifecycle before the devices' writes.
    void followLifecycle(const common::details::ILifecycleServiceMeta& lifecycle,
                         std::shared_ptr<const ShutdownDeadline> endsBy);
    // What waits for the store is tried a last time, the writer stops by the
    // deadline, and what is lost is named. False while a job still runs
    // past it: the services it uses must then be kept.
    bool end(QDeadlineTimer deadline);

private:
    // During the program's end (endsBy set) the writer is stopped after it,
    // otherwise closed for the database (DeviceWriter::close).
    void storeBeforeClosing(const ShutdownDeadline& endsBy);
    // What waits for the store is tried once more, now: the events too once
    // they are taken.
    void storeWhatWaits();
    // Events or states wait for the store.
    bool waits() const;

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<DeviceGateway> _devices;
    std::shared_ptr<DeviceWriter> _writer;
    std::shared_ptr<DeviceStateRecorder> _states;
    std::shared_ptr<DeviceEventIntake> _intake;
};

} // namespace sarvik::backend
