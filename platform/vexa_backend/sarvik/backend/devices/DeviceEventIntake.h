#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"

#include "qorb/common/DelegateConnection.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <memory>
#include <mutex>

namespace sarvik::backend {

class DeviceWriter;
class EventCollector;
class EventMarks;
class LiveEventSink;
class StoreEntityService;

// The controllers' events on their way into the store: what they tell as it
// happens and what they kept, handed to the collector on the device writer
// (EventCollector), stored by the sink (LiveEventSink) each once by the marks
// (EventMarks). Made and ended by the runtime, which owns the writer.
class DeviceEventIntake
{
public:
    using Announce = std::function<void(const QList<int>& eventIds)>;
    using Progress = std::function<void(int total, int received)>;

    // doorStatuses is held while a door's status is read and written, the
    // lock the remote door commands take too. announce hears the ids of the
    // stored events, progress the collections' (EventCollector).
    DeviceEventIntake(std::shared_ptr<StoreEntityService> store, std::shared_ptr<DeviceGateway> devices,
                      std::shared_ptr<DeviceWriter> writer, std::shared_ptr<std::mutex> doorStatuses, Announce announce,
                      Progress progress);
    ~DeviceEventIntake();
    DeviceEventIntake(const DeviceEventIntake&) = delete;
    DeviceEventIntake& operator=(const DeviceEventIntake&) = delete;

    LiveEventSink& sink() const { return *_sink; }
    const EventCollector& collector() const { return *_collector; }

    // How many of the controller's events are not stored yet: those on their
    // way in the writer's queue and those it keeps (for the store, or not yet
    // handed over while it does not answer). Any thread.
    int undelivered(const QString& serial);
    // What waits for the store is tried once more, now, unless no database
    // is open.
    void storeWhatWaits();
    // Once the writer stopped: what each controller keeps uncollected is
    // logged lost with its count, since the simulated controllers end with
    // the program: the events that wait for the store (handed back to the
    // controller when the writer did not come to them), and those a silent
    // controller has not handed over. Nothing is heard from them after; a
    // second call logs nothing.
    void end();
    // Once the writer closed their database, on its thread: the controllers
    // forget what they keep for it, logged lost as by end, and what they
    // tell from now on is the next database's.
    void close();

private:
    void told(const DeviceGateway::BufferedEvent& event);
    // An event the writer did not take goes back to its controller.
    void handBack(const DeviceGateway::BufferedEvent& event);
    void taken(const QString& serial);
    // The controllers' kept events by serial, lost as the program ends or as
    // the database closes (by); waiting: those whose events wait for the store.
    static void logLost(const QMap<QString, int>& kept, const QSet<QString>& waiting, const char* by);
    QSet<QString> waitingForTheStore();

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<DeviceGateway> _devices;
    std::shared_ptr<DeviceWriter> _writer;
    std::shared_ptr<std::mutex> _doorStatuses;
    std::unique_ptr<LiveEventSink> _sink;
    std::unique_ptr<EventMarks> _marks;
    std::unique_ptr<EventCollector> _collector;
    qorb::common::DelegateConnection _accessDecided;
    qorb::common::DelegateConnection _liveEvent;
    qorb::common::DelegateConnection _eventsWaiting;
    std::mutex _mutex;
    // The controllers whose events the writer did not come to.
    QSet<QString> _handedBack;
    // By serial, the events told and not yet taken by the writer.
    QHash<QString, int> _queued;
    bool _ended = false;
};

} // namespace sarvik::backend
