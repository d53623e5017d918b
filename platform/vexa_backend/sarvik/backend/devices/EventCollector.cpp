#include "sarvik/backend/devices/EventCollector.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/devices/EventMarks.h"
#include "sarvik/backend/devices/LiveEventSink.h"

#include <QDebug>

#include <algorithm>
#include <climits>
#include <optional>

namespace sarvik::backend {

namespace {

QString serialOf(const DeviceGateway::BufferedEvent& event)
{
    return event.access ? event.access->serial : event.live ? event.live->serial : QString();
}

} // namespace

EventCollector::EventCollector(DeviceGateway& devices, LiveEventSink& sink, const EventMarks& marks, Later later,
                               Progress progress)
    : _devices(devices), _sink(sink), _marks(marks), _later(std::move(later)), _progress(std::move(progress))
{
}

QPair<int, int> EventCollector::progress() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _state;
}

QStringList EventCollector::waiting() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    QStringList serials = _waiting.keys();
    serials.sort();
    return serials;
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

QList<int> EventCollector::store(const QList<DeviceGateway::BufferedEvent>& batch)
{
    const LiveEventSink::Numbering numbering{_marks, _devices.eventSource()};
    return _sink.store(batch, &numbering);
}

void EventCollector::told(const DeviceGateway::BufferedEvent& event)
{
    const std::lock_guard<std::mutex> running(_running);
    const QString serial = serialOf(event);
    bool waits = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        waits = _waiting.contains(serial);
    }
    // Older events of the controller wait: it keeps this one behind them.
    if (waits) {
        _devices.keepUnstored(serial, {event});
        return;
    }
    try {
        store({event});
    } catch (const std::exception& error) {
        startWaiting(serial, {event}, error.what());
    }
}

void EventCollector::collect(const QString& serial)
{
    const std::lock_guard<std::mutex> running(_running);
    bool retry = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _retryPlanned.remove(serial);
        retry = _waiting.contains(serial);
    }
    QList<DeviceGateway::BufferedEvent> kept;
    try {
        kept = _devices.uncollectedEvents(serial, INT_MAX);
    } catch (const DeviceGateway::Unreachable&) {
        return; // it tells once it answers again
    }
    if (!kept.isEmpty() && !drain(serial, kept, retry))
        return;
    // It keeps nothing any more: what it tells next is stored as it comes.
    std::optional<int> stored;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_waiting.contains(serial))
            stored = _waiting.take(serial);
    }
    if (stored)
        qCInfo(lcVexaBackend).noquote() << "The store takes writes again:" << *stored << "events of the controller"
                                        << serial << "that waited were stored.";
}

int EventCollector::unstored(const QString& serial, const QList<DeviceGateway::BufferedEvent>& kept) const
{
    const quint64 mark = _marks.read(_devices.eventSource(), {serial}).value(serial);
    return int(std::count_if(kept.begin(), kept.end(),
                             [mark](const DeviceGateway::BufferedEvent& each) { return each.sequence > mark; }));
}

// While it waits for the store, progress shows only once a batch is stored:
// a store that still refuses them shows no collection that does not happen.
bool EventCollector::drain(const QString& serial, const QList<DeviceGateway::BufferedEvent>& kept, bool retry)
{
    int total = 0;
    try {
        total = unstored(serial, kept);
    } catch (const std::exception& error) {
        startWaiting(serial, {}, error.what());
        return false;
    }
    int received = 0;
    bool shown = !retry;
    if (shown)
        report(total, 0);
    const auto end = [&](bool whole) {
        if (shown)
            report(0, 0);
        return whole;
    };
    for (;;) {
        QList<DeviceGateway::BufferedEvent> batch;
        try {
            batch = _devices.uncollectedEvents(serial, BatchSize);
        } catch (const DeviceGateway::Unreachable&) {
            return end(false);
        }
        if (batch.isEmpty())
            return end(true);
        QList<int> stored;
        try {
            stored = store(batch);
        } catch (const std::exception& error) {
            qCWarning(lcVexaBackend) << "The events collected from the controller" << serial
                                     << "were not stored:" << error.what();
            startWaiting(serial, {}, error.what());
            return end(false);
        }
        if (!stored.isEmpty()) {
            received += stored.size();
            {
                std::lock_guard<std::mutex> lock(_mutex);
                if (_waiting.contains(serial))
                    _waiting[serial] += stored.size();
            }
            shown = true;
            report(std::max(total, received), received);
        }
        try {
            _devices.acknowledgeEvents(serial, batch.last().sequence);
        } catch (const DeviceGateway::Unreachable&) {
            return end(false);
        }
    }
}

void EventCollector::startWaiting(const QString& serial, const QList<DeviceGateway::BufferedEvent>& givenBack,
                                  const char* reason)
{
    if (!givenBack.isEmpty())
        _devices.keepUnstored(serial, givenBack);
    bool plan = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_waiting.contains(serial)) {
            _waiting.insert(serial, 0);
            qCWarning(lcVexaBackend).noquote()
                << "The store does not take the events of the controller" << serial << "(" << reason
                << "): they wait with the controller and are stored once it does.";
        }
        plan = !_retryPlanned.contains(serial);
        _retryPlanned.insert(serial);
    }
    if (plan && _later)
        _later(RetryMs, [this, serial] { collect(serial); });
}

} // namespace sarvik::backend
