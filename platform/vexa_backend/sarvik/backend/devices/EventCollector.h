#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"

#include <QHash>
#include <QPair>

#include <functional>
#include <mutex>

namespace sarvik::backend {

class LiveEventSink;

// Fetches what a controller kept while it did not answer, batch by batch,
// into the sink, and reports the progress (total, received); (0, 0) once
// the collection is over. A batch is acknowledged only after it was
// stored, and what was stored is remembered by sequence number, so that an
// event arrives once even when the controller stops answering between the
// two.
class EventCollector
{
public:
    static constexpr int BatchSize = 50;
    using Progress = std::function<void(int total, int received)>;

    EventCollector(DeviceGateway& devices, LiveEventSink& sink, Progress progress);

    // Collects the controller's events; a controller that stops answering
    // or a batch that cannot be stored ends it, the rest waits for the next
    // time. One collection runs at a time.
    void collect(const QString& serial);
    // (total, received) of the running collection, (0, 0) when none runs.
    QPair<int, int> progress() const;

private:
    // False when the collection ends here.
    bool collectBatch(const QString& serial);
    void report(int total, int received);

    DeviceGateway& _devices;
    LiveEventSink& _sink;
    Progress _progress;
    std::mutex _running;
    mutable std::mutex _mutex;
    QPair<int, int> _state{0, 0};
    QHash<QString, quint64> _stored; // the last sequence stored, by serial
};

} // namespace sarvik::backend
