/*
 * Brings the controllers' events into the store on two paths: told stores a single event as it
 * comes, while collect and collectBatch drain what a controller kept. A store that fails on either
 * path ends in startWaiting, which plans another collect for that serial. The hashes under _mutex
 * remember which serials wait, are being collected or have a retry planned. _running makes the
 * device and store work take turns and is never requested while _mutex is held; keep that order,
 * or two threads can block each other.
 */
#include "sarvik/backend/devices/EventCollector.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/devices/EventMarks.h"
#include "sarvik/backend/devices/LiveEventSink.h"

#include <QDebug>

#include <algorithm>
#include <climits>
#include <optional>

namespace sarvik::backend {

EventCollector::EventCollector(DeviceGateway& devices, LiveEventSink& sink, const EventMarks& marks,
                               DeviceWriter& writer, Progress progress)
    : _devices(devices), _sink(sink), _marks(marks), _writer(writer), _progress(std::move(progress))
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

void EventCollector::forget()
{
    // Lets a batch under way finish first; otherwise its count would put an entry back into
    // _collections after the clearing.
    const std::lock_guard<std::recursive_mutex> running(_running);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _collections.clear();
        _waiting.clear();
        _reminded.clear();
        _retryPlanned.clear();
    }
    report();
}

// Once this returns, every refusal told before it is in the log, and none is told after it.
void EventCollector::end()
{
    // Takes _mutex alone, so it does not wait for a store call in progress. startWaiting tests
    // _ended and writes its log lines under the same lock.
    std::lock_guard<std::mutex> lock(_mutex);
    _ended = true;
}

// The shown collections added up.
void EventCollector::report()
{
    QPair<int, int> state{0, 0};
    {
        std::lock_guard<std::mutex> lock(_mutex);
        for (const Collection& each : std::as_const(_collections)) {
            if (each.shown) {
                // Events can arrive after the total was counted: with total 3 and 5 received, this
                // adds 5 and 5, so received never exceeds the total.
                state.first += std::max(each.total, each.received);
                state.second += each.received;
            }
        }
        if (state == _state)
            return;
        _state = state;
    }
    // Called without _mutex, which is not recursive: a callback that asks progress() or waiting()
    // would otherwise block itself.
    if (_progress)
        _progress(state.first, state.second);
}

QList<int> EventCollector::store(const QList<DeviceGateway::BufferedEvent>& batch)
{
    const LiveEventSink::Numbering numbering{_marks, _devices.eventSource()};
    return _sink.store(batch, &numbering);
}

void EventCollector::told(const DeviceGateway::BufferedEvent& event, quint64 refusalsWhenTold)
{
    const std::lock_guard<std::recursive_mutex> running(_running);
    const QString serial = event.serial();
    bool waits = false;
    bool late = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        waits = _waiting.contains(serial);
        // The store refused events while this one waited in the writer's
        // queue: it is late, and counted with what its controller keeps.
        late = !waits && _refusals != refusalsWhenTold;
        // The refusal count is shared by all controllers: an event told at count 4 that finds 5
        // here is late, even if another controller's event was refused.
        if (late) {
            // Only _waiting is filled, not _reminded, so that startWaiting still logs its first
            // warning should the collect fail.
            _waiting.insert(serial, 0);
            _retryPlanned.insert(serial);
        }
    }
    // Older events of the controller wait: it keeps this one behind them.
    if (waits || late) {
        // The event must be back with its controller before collect asks for it. Inline, the post
        // below runs collect within this call, which works only because _running is recursive.
        _devices.keepUnstored(serial, {event});
        if (late)
            _writer.post([this, serial] { collect(serial); });
        return;
    }
    try {
        store({event});
    } catch (const std::exception& error) {
        startWaiting(serial, {event}, error.what());
        return;
    }
    _writer.tookWrite();
}

void EventCollector::collect(const QString& serial)
{
    bool retry = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Cleared before the early return, so that the next refusal can plan a retry again.
        _retryPlanned.remove(serial);
        if (_collections.contains(serial))
            return; // it goes on by itself
        retry = _waiting.contains(serial);
    }
    const std::lock_guard<std::recursive_mutex> running(_running);
    QList<DeviceGateway::BufferedEvent> kept;
    int total = 0;
    try {
        // Fetches everything kept just to count it; the batches are fetched anew by collectBatch.
        kept = _devices.uncollectedEvents(serial, INT_MAX);
        if (!kept.isEmpty())
            total = unstored(serial, kept);
    } catch (const DeviceGateway::Unreachable&) {
        // No collection was entered yet, so there is none to end; a serial that waits goes on
        // waiting.
        return; // it tells once it answers again
    } catch (const std::exception& error) {
        // Nothing is given back here, as the controller still keeps its events; a failed read of
        // the marks counts as a refusal too.
        startWaiting(serial, {}, error.what());
        return;
    }
    if (kept.isEmpty()) {
        endCollection(serial, true);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The total can be 0 when the marks cover all that is kept. The batches run all the same,
        // since they still have to be acknowledged.
        _collections.insert(serial, {total, 0, !retry});
    }
    report();
    collectRest(serial);
}

// Inline, batch after batch; on the writer's thread each batch a job of
// its own, behind what was posted meanwhile.
void EventCollector::collectRest(const QString& serial)
{
    if (_writer.mode() == DeviceWriter::Mode::Inline) {
        // A loop, because posting to an Inline writer runs at once and would nest one call deeper
        // with every batch.
        while (collectBatch(serial)) {}
        return;
    }
    if (!collectBatch(serial))
        return;
    // Serves both a dropped job and a refused post. Without it the serial would stay in
    // _collections and collect would return early for it from then on.
    const auto ended = [this, serial] { endCollection(serial, false); };
    if (!_writer.post([this, serial] { collectRest(serial); }, ended))
        ended();
}

bool EventCollector::collectBatch(const QString& serial)
{
    const std::lock_guard<std::recursive_mutex> running(_running);
    QList<DeviceGateway::BufferedEvent> batch;
    try {
        // There is no offset: acknowledging a batch is what moves the next fetch on. 120 kept
        // events come as 50, 50 and 20, and a fourth, empty answer ends the collection as whole.
        batch = _devices.uncollectedEvents(serial, BatchSize);
    } catch (const DeviceGateway::Unreachable&) {
        endCollection(serial, false);
        return false;
    }
    if (batch.isEmpty()) {
        endCollection(serial, true);
        return false;
    }
    QList<int> stored;
    try {
        stored = store(batch);
    } catch (const std::exception& error) {
        startWaiting(serial, {}, error.what());
        endCollection(serial, false);
        return false;
    }
    _writer.tookWrite();
    // A batch that added nothing leaves the progress alone but is still acknowledged below, or the
    // same events would be fetched again and again.
    if (!stored.isEmpty()) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            Collection& collection = _collections[serial];
            collection.received += stored.size();
            collection.shown = true;
            if (_waiting.contains(serial))
                _waiting[serial] += stored.size();
        }
        report();
    }
    try {
        _devices.acknowledgeEvents(serial, batch.last().sequence);
    } catch (const DeviceGateway::Unreachable&) {
        endCollection(serial, false);
        return false;
    }
    return true;
}

// Whole: it keeps nothing any more, what it tells next is stored as it comes.
void EventCollector::endCollection(const QString& serial, bool whole)
{
    // Tells a serial that did not wait (no value, no log line) from one that waited with 0 events
    // stored.
    std::optional<int> stored;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _collections.remove(serial);
        if (whole && _waiting.contains(serial)) {
            stored = _waiting.take(serial);
            _reminded.remove(serial);
        }
    }
    report();
    if (stored)
        qCInfo(lcVexaBackend).noquote() << "The store takes writes again:" << counted(*stored, "event", "events")
                                        << "of the controller" << serial << "that waited"
                                        << (*stored == 1 ? "was" : "were") << "stored.";
}

int EventCollector::unstored(const QString& serial, const QList<DeviceGateway::BufferedEvent>& kept) const
{
    // With mark 7 and kept events 6 to 9, two are counted.
    const quint64 mark = _marks.read(_devices.eventSource(), {serial}).value(serial);
    return int(std::count_if(kept.begin(), kept.end(),
                             [mark](const DeviceGateway::BufferedEvent& each) { return each.sequence > mark; }));
}

void EventCollector::startWaiting(const QString& serial, const QList<DeviceGateway::BufferedEvent>& givenBack,
                                  const char* reason)
{
    if (!givenBack.isEmpty())
        _devices.keepUnstored(serial, givenBack);
    // Raised before the _ended test and for every failure, so that told recognises events queued
    // before it as late.
    ++_refusals;
    const QDateTime now = _writer.now();
    bool plan = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_ended)
            return;
        // True as well for a serial that told entered as late: it has a count but no reminder
        // time. Inserting its own value keeps that count, or starts at 0.
        if (!_waiting.contains(serial) || !_reminded.contains(serial)) {
            _waiting.insert(serial, _waiting.value(serial));
            _reminded.insert(serial, now);
            qCWarning(lcVexaBackend).noquote()
                << "The store does not take the events of the controller" << serial << "(" << reason
                << "): they wait with the controller and are stored once it does.";
        } else if (_reminded.value(serial).msecsTo(now) >= ReminderMs) {
            _reminded.insert(serial, now);
            qCWarning(lcVexaBackend).noquote()
                << "The events of the controller" << serial << "still wait for the store (" << reason << ").";
        }
        // One planned retry a serial is enough; further refusals before it runs add none.
        plan = !_retryPlanned.contains(serial);
        _retryPlanned.insert(serial);
    }
    if (plan)
        _writer.later(DeviceWriter::RetryMs, [this, serial] { collect(serial); });
}

} // namespace sarvik::backend
