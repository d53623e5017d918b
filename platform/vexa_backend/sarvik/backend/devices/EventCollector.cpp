#include "sarvik/backend/devices/EventCollector.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/devices/LiveEventSink.h"

#include <QDebug>

#include <climits>

namespace sarvik::backend {

EventCollector::EventCollector(DeviceGateway& devices, LiveEventSink& sink, Progress progress)
    : _devices(devices), _sink(sink), _progress(std::move(progress))
{
}

QPair<int, int> EventCollector::progress() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _state;
}

void EventCollector::report(int total, int received)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _state = {total, received};
    }
    if (_progress)
        _progress(total, received);
}

void EventCollector::collect(const QString& serial)
{
    const std::lock_guard<std::mutex> running(_running);
    QList<DeviceGateway::BufferedEvent> waiting;
    try {
        waiting = _devices.uncollectedEvents(serial, INT_MAX);
    } catch (const DeviceGateway::Unreachable&) {
        return;
    }
    if (waiting.isEmpty())
        return;
    int total = 0;
    for (const DeviceGateway::BufferedEvent& each : waiting) {
        if (each.sequence > _stored.value(serial))
            ++total;
    }
    report(total, 0);
    while (collectBatch(serial)) {}
    report(0, 0);
}

bool EventCollector::collectBatch(const QString& serial)
{
    QList<DeviceGateway::BufferedEvent> batch;
    try {
        batch = _devices.uncollectedEvents(serial, BatchSize);
    } catch (const DeviceGateway::Unreachable&) {
        return false;
    }
    if (batch.isEmpty())
        return false;
    QList<DeviceGateway::BufferedEvent> fresh;
    for (const DeviceGateway::BufferedEvent& each : batch) {
        if (each.sequence > _stored.value(serial))
            fresh << each;
    }
    try {
        _sink.store(fresh);
    } catch (const std::exception& error) {
        qCWarning(lcVexaBackend) << "The events collected from the controller" << serial
                                 << "were not stored:" << error.what();
        return false;
    }
    if (!fresh.isEmpty()) {
        _stored.insert(serial, fresh.last().sequence);
        const QPair<int, int> now = progress();
        report(now.first, now.second + fresh.size());
    }
    try {
        _devices.acknowledgeEvents(serial, batch.last().sequence);
    } catch (const DeviceGateway::Unreachable&) {
        return false;
    }
    return batch.size() == BatchSize;
}

} // namespace sarvik::backend
