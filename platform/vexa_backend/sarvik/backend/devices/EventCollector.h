#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"

#include <QHash>
#include <QPair>
#include <QSet>

#include <functional>
#include <mutex>

namespace sarvik::backend {

class EventMarks;
class LiveEventSink;

// Stores the controllers' events into the sink, each once and in the order
// its controller made it: what a controller tells as it happens, and what it
// kept while it did not answer or while the store did not take writes,
// fetched batch by batch and reported as progress (total, received); (0, 0)
// once a collection is over. A batch is acknowledged only after it was
// stored, and the event marks move with it in its transaction, so that an
// event arrives once even when the controller stops answering between the
// two or a commit is not confirmed.
//
// An event the store does not take goes back to its controller, which keeps
// it and every later one until they are collected
// (DeviceGateway::keepUnstored); the collector tries again RetryMs later,
// and again, until the store takes them. The log tells when a controller's
// events start to wait and how many were stored once they could be.
//
// Meant to run on one thread, the device writer's; its calls take turns.
class EventCollector
{
public:
    static constexpr int BatchSize = 50;
    static constexpr qint64 RetryMs = 2000;
    using Progress = std::function<void(int total, int received)>;
    // Runs the function later, where the collector runs.
    using Later = std::function<void(qint64 delayMs, std::function<void()> fn)>;

    EventCollector(DeviceGateway& devices, LiveEventSink& sink, const EventMarks& marks, Later later,
                   Progress progress);

    // An event the controller told as it happened; one of the two is set.
    void told(const DeviceGateway::BufferedEvent& event);
    // Collects the controller's events; a controller that stops answering
    // ends it, and so does a batch that cannot be stored, which is tried
    // again later.
    void collect(const QString& serial);
    // (total, received) of the running collection, (0, 0) when none runs.
    QPair<int, int> progress() const;
    // The controllers whose events wait for the store.
    QStringList waiting() const;

private:
    // Until the controller keeps nothing; false when it ended early.
    bool drain(const QString& serial, const QList<DeviceGateway::BufferedEvent>& kept, bool retry);
    // How many of what it keeps the store does not hold yet.
    int unstored(const QString& serial, const QList<DeviceGateway::BufferedEvent>& kept) const;
    QList<int> store(const QList<DeviceGateway::BufferedEvent>& batch);
    void startWaiting(const QString& serial, const QList<DeviceGateway::BufferedEvent>& givenBack, const char* reason);
    void report(int total, int received);

    DeviceGateway& _devices;
    LiveEventSink& _sink;
    const EventMarks& _marks;
    Later _later;
    Progress _progress;
    std::mutex _running;
    mutable std::mutex _mutex;
    QPair<int, int> _state{0, 0};
    // By serial: how many of its events were stored since they began to wait.
    QHash<QString, int> _waiting;
    QSet<QString> _retryPlanned;
};

} // namespace sarvik::backend
