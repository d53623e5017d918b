/*
 * Takes the events the controllers tell on the gateway's threads and posts them to the device
 * writer, where the collector handles them. An event the writer does not take goes back to its
 * controller, which keeps it for a later collection. Since handlers, writer jobs and callers can
 * run on different threads, one mutex guards the queue counts, the handed-back serials and the
 * ended flag. When the program ends or the database closes, what the controllers still keep is
 * logged as lost.
 */
#include "sarvik/backend/devices/DeviceEventIntake.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/devices/EventCollector.h"
#include "sarvik/backend/devices/EventMarks.h"
#include "sarvik/backend/devices/LiveEventSink.h"
#include "sarvik/backend/store/StoreEntityService.h"

#include <QDebug>

namespace sarvik::backend {

DeviceEventIntake::DeviceEventIntake(std::shared_ptr<StoreEntityService> store, std::shared_ptr<DeviceGateway> devices,
                                     std::shared_ptr<DeviceWriter> writer, std::shared_ptr<std::mutex> doorStatuses,
                                     Announce announce, Progress progress)
    : _store(std::move(store)), _devices(std::move(devices)), _writer(std::move(writer)),
      _doorStatuses(std::move(doorStatuses))
{
    Q_ASSERT(_store && _devices && _writer && _doorStatuses);
    _sink = std::make_unique<LiveEventSink>(*_store, *_doorStatuses, std::move(announce));
    _marks = std::make_unique<EventMarks>(_store);
    _collector = std::make_unique<EventCollector>(*_devices, *_sink, *_marks, *_writer, std::move(progress));
    // The handlers are connected last, because an event may arrive on another thread at once and
    // told() already needs the collector.
    _accessDecided = _devices->onAccessDecided([this](const DeviceGateway::AccessEvent& event) {
        told(DeviceGateway::BufferedEvent{event.sequence, event, std::nullopt});
    });
    _liveEvent = _devices->onLiveEvent([this](const DeviceGateway::LiveEvent& event) {
        told(DeviceGateway::BufferedEvent{event.sequence, std::nullopt, event});
    });
    _eventsWaiting = _devices->onEventsWaiting([this](const QString& serial) {
        const auto ended = [this, serial] {
            const std::lock_guard<std::mutex> lock(_mutex);
            _handedBack.insert(serial);
        };
        // The job's second callback and a refused post both mark the serial, so that a later loss
        // is logged as waiting for the store.
        if (!_writer->post([this, serial] { _collector->collect(serial); }, ended))
            ended();
    });
}

DeviceEventIntake::~DeviceEventIntake()
{
    _accessDecided.disconnect();
    _liveEvent.disconnect();
    _eventsWaiting.disconnect();
}

void DeviceEventIntake::told(const DeviceGateway::BufferedEvent& event)
{
    const QString serial = event.serial();
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        // Counted before the post: the writer may run the job, and taken() with it, before post
        // returns, and a later increment would then never be counted off.
        ++_queued[serial];
    }
    // Read on the telling thread, so the job carries the count as it stood when the event was
    // told, not when the writer reaches it.
    const quint64 refusals = _collector->refusals();
    // Counted off once stored or kept again, so that it is never missed between the two.
    if (!_writer->post(
            [this, event, refusals, serial] {
                _collector->told(event, refusals);
                taken(serial);
            },
            [this, event, serial] {
                handBack(event);
                taken(serial);
            })) {
        handBack(event);
        taken(serial);
    }
}

void DeviceEventIntake::taken(const QString& serial)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    const auto queued = _queued.find(serial);
    // With two events queued, the first call leaves 1 and the second reaches 0 and removes the
    // entry, so the hash holds no serial without queued events.
    if (queued != _queued.end() && --*queued <= 0)
        _queued.erase(queued);
}

int DeviceEventIntake::undelivered(const QString& serial)
{
    // The gateway is asked before the mutex is taken, so the lock is not held during a call into
    // it. Three kept and two queued events give 5.
    const int kept = _devices->keptEvents().value(serial);
    const std::lock_guard<std::mutex> lock(_mutex);
    return kept + _queued.value(serial);
}

void DeviceEventIntake::handBack(const DeviceGateway::BufferedEvent& event)
{
    const QString serial = event.serial();
    _devices->keepUnstored(serial, {event});
    const std::lock_guard<std::mutex> lock(_mutex);
    _handedBack.insert(serial);
}

void DeviceEventIntake::storeWhatWaits()
{
    if (!_store->connections().isSet())
        return;
    for (const QString& serial : _collector->waiting())
        _writer->post([this, serial] { _collector->collect(serial); });
    _writer->retryNow();
}

void DeviceEventIntake::end()
{
    _accessDecided.disconnect();
    _liveEvent.disconnect();
    _eventsWaiting.disconnect();
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        // The flag is swapped under the lock, so of two calls only the first goes on to log.
        if (std::exchange(_ended, true))
            return;
    }
    _collector->end();
    logLost(_devices->keptEvents(), waitingForTheStore(), "The program ends");
}

void DeviceEventIntake::close()
{
    // Gathered before the handed-back serials and the collector are cleared; afterwards the log
    // could no longer tell which events waited for the store.
    const QSet<QString> waiting = waitingForTheStore();
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _handedBack.clear();
    }
    _collector->forget();
    logLost(_devices->forgetKeptEvents(), waiting, "The database closes");
}

QSet<QString> DeviceEventIntake::waitingForTheStore()
{
    QSet<QString> waiting;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        waiting = _handedBack;
    }
    for (const QString& serial : _collector->waiting())
        waiting.insert(serial);
    return waiting;
}

void DeviceEventIntake::logLost(const QMap<QString, int>& kept, const QSet<QString>& waiting, const char* by)
{
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        const QString lost =
            it.value() == 1 ? QStringLiteral("1 is lost.") : QStringLiteral("%1 are lost.").arg(it.value());
        if (waiting.contains(it.key()))
            qCWarning(lcVexaBackend).noquote()
                << by << "while events of the controller" << it.key() << "wait for the store:" << lost;
        else
            qCWarning(lcVexaBackend).noquote()
                << by << "while the controller" << it.key() << "keeps events it has not handed over:" << lost;
    }
}

} // namespace sarvik::backend
