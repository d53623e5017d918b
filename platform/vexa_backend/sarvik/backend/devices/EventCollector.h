#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"

#include <QDateTime>
#include <QHash>
#include <QPair>
#include <QSet>

#include <atomic>
#include <functional>
#include <mutex>

namespace sarvik::backend {

class DeviceWriter;
class EventMarks;
class LiveEventSink;

// Stores the controllers' events into the sink, each once and in the order
// its controller made it: what a controller tells as it happens, and what it
// kept while it did not answer or while the store did not take writes,
// fetched batch by batch and reported as progress (total, received) of the
// collections that run; (0, 0) once none does. A batch is acknowledged only
// after it was stored, and the event marks move with it in its transaction,
// so that an event arrives once even when the controller stops answering
// between the two or a commit is not confirmed. A collection stores one
// batch a writer job, so that what another controller tells meanwhile waits
// one batch at most.
//
// An event the store does not take goes back to its controller, which keeps
// it and every later one until they are collected
// (DeviceGateway::keepUnstored); the collector tries again
// DeviceWriter::RetryMs later, and again, until the store takes them. So
// does an event that waited in the writer's queue while the store refused
// one. The log tells once when a controller's events start to wait, again
// at most every ReminderMs while they do, and how many were stored late
// once they could be.
//
// Runs on the device writer; its calls take turns.
class EventCollector
{
public:
    static constexpr int BatchSize = 50;
    // How often the log repeats that a controller's events still wait.
    static constexpr qint64 ReminderMs = 60000;
    using Progress = std::function<void(int total, int received)>;

    EventCollector(DeviceGateway& devices, LiveEventSink& sink, const EventMarks& marks, DeviceWriter& writer,
                   Progress progress);

    // How often the store refused the controllers' events so far: read when
    // an event is told, handed to told with it.
    quint64 refusals() const { return _refusals; }
    // An event the controller told as it happened; one of the two is set.
    void told(const DeviceGateway::BufferedEvent& event, quint64 refusalsWhenTold);
    // Collects the controller's events, unless a collection of them runs; a
    // controller that stops answering ends it, and so does a batch that
    // cannot be stored, which is tried again later.
    void collect(const QString& serial);
    // (total, received) of the running collections, (0, 0) when none runs.
    QPair<int, int> progress() const;
    // The controllers whose events wait for the store.
    QStringList waiting() const;
    // Their database closed: nothing waits or is collected any more.
    void forget();
    // The program ends and names what still waits as lost: a write still
    // running then that the store refuses promises nothing more.
    void end();

private:
    struct Collection
    {
        int total = 0;
        int received = 0;
        // While it waits for the store, progress shows only once a batch is
        // stored: a store that still refuses shows no collection that does
        // not happen.
        bool shown = false;
    };
    // Stores the next batch; false once the collection ended.
    bool collectBatch(const QString& serial);
    void collectRest(const QString& serial);
    void endCollection(const QString& serial, bool whole);
    // How many of what it keeps the store does not hold yet.
    int unstored(const QString& serial, const QList<DeviceGateway::BufferedEvent>& kept) const;
    QList<int> store(const QList<DeviceGateway::BufferedEvent>& batch);
    void startWaiting(const QString& serial, const QList<DeviceGateway::BufferedEvent>& givenBack, const char* reason);
    void report();

    DeviceGateway& _devices;
    LiveEventSink& _sink;
    const EventMarks& _marks;
    DeviceWriter& _writer;
    Progress _progress;
    // Inline, a collection goes on within the call that stores its batch.
    std::recursive_mutex _running;
    std::atomic<quint64> _refusals{0};
    bool _ended = false; // under _mutex, as the refusals' telling is
    mutable std::mutex _mutex;
    QPair<int, int> _state{0, 0};
    QHash<QString, Collection> _collections;
    // By serial: how many of its events were stored since they began to wait.
    QHash<QString, int> _waiting;
    QHash<QString, QDateTime> _reminded;
    QSet<QString> _retryPlanned;
};

} // namespace sarvik::backend
