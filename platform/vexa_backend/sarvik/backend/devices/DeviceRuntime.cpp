#include "sarvik/backend/devices/DeviceRuntime.h"

#include "sarvik/backend/devices/DeviceStateRecorder.h"
#include "sarvik/backend/devices/EventCollector.h"
#include "sarvik/backend/records/ShutdownDeadline.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/ConnectionProvider.h"
#include "sarvik/common/DeadlineJoin.h"
#include "sarvik/common/details/ILifecycleServiceMeta.h"

#include "qorb/common/WorkerBlockScope.h"

#include <QElapsedTimer>

#include <thread>

namespace sarvik::backend {

namespace {

// Outside the end, closing the database waits for what is under way for as
// long as a statement may wait out the store's busy timeout, and a margin.
constexpr qint64 AfterClosingMs = ConnectionProvider::BusyTimeoutMs + 2000;

using common::DeadlineJoin;

} // namespace

DeviceRuntime::DeviceRuntime(std::shared_ptr<StoreEntityService> store, std::shared_ptr<DeviceGateway> devices,
                             std::shared_ptr<SimClock> clock, DeviceWriter::Mode mode)
    : _store(std::move(store)), _devices(std::move(devices)),
      _writer(std::make_shared<DeviceWriter>(mode, std::move(clock))),
      _states(std::make_shared<DeviceStateRecorder>(*_devices, _store, _writer))
{
    _writer->setLockWait([store = std::weak_ptr<StoreEntityService>(_store)](int ms) {
        if (const auto alive = store.lock())
            alive->connections().setLockWait(ms);
    });
    // A job ends on the database it began on: one chosen while it waits for
    // a lock gets none of its writes.
    _writer->setJobHold([store = std::weak_ptr<StoreEntityService>(_store)]() -> std::function<void()> {
        const auto alive = store.lock();
        if (!alive)
            return {};
        try {
            alive->connections().database();
        } catch (const std::exception&) {
            return {}; // its first statement fails as it would
        }
        alive->connections().pin();
        return [alive] { alive->connections().unpin(); };
    });
}

DeviceRuntime::~DeviceRuntime() = default;

void DeviceRuntime::takeEvents(std::shared_ptr<std::mutex> doorStatuses, DeviceEventIntake::Announce announce,
                               DeviceEventIntake::Progress progress)
{
    _intake = std::make_shared<DeviceEventIntake>(_store, _devices, _writer, std::move(doorStatuses),
                                                  std::move(announce), std::move(progress));
}

void DeviceRuntime::followLifecycle(const common::details::ILifecycleServiceMeta& lifecycle,
                                    std::shared_ptr<const ShutdownDeadline> endsBy)
{
    using Meta = common::details::ILifecycleServiceMeta;
    // What the devices reported on the database that closes is written there,
    // and what that brings (the cameras' recordings of the events) too.
    QObject::connect(&lifecycle, &Meta::deinitializeACUCommunication,
                     [weak = std::weak_ptr<DeviceRuntime>(weak_from_this()), endsBy] {
                         // On the lifecycle's pool worker, which it lends while it waits.
                         const qorb::common::WorkerBlockScope blocking;
                         if (const auto alive = weak.lock())
                             alive->storeBeforeClosing(*endsBy);
                     });
    // After the live traffic's installation is stored.
    QObject::connect(&lifecycle, &Meta::initializeACUCommunication,
                     [states = std::weak_ptr<DeviceStateRecorder>(_states)] {
                         if (const auto alive = states.lock())
                             alive->collectPowerSupplies();
                     });
}

// Every controller's events and every state are tried in each round, until
// all is stored or the bound is over: at the end only what closing needs is
// left of its deadline. What the writer has not stored then is named lost at
// once: with the program, as a task still running may keep the runtime from
// ending in time; or with the closing database, as the devices' reports go
// to the database opened next from then on.
void DeviceRuntime::storeBeforeClosing(const ShutdownDeadline& endsBy)
{
    const bool ending = endsBy.isSet();
    const QDeadlineTimer by =
        ending ? endsBy.deadline(ClosingMs) : QDeadlineTimer(qMin<qint64>(AfterClosingMs, endsBy.boundMs()));
    _writer->waitForLocksUntil(by);
    for (;;) {
        QElapsedTimer round;
        round.start();
        storeWhatWaits();
        if (!_writer->flush(DeadlineJoin::msLeft(by)) || by.hasExpired() || !waits())
            break;
        // A store that refuses at once, as a stopped server does, is not asked again at once.
        std::this_thread::sleep_for(
            std::chrono::milliseconds(qBound<qint64>(0, RoundMs - round.elapsed(), DeadlineJoin::msLeft(by))));
    }
    if (ending) {
        _writer->stop(by);
        if (_intake)
            _intake->end();
        return;
    }
    _writer->close(by, [intake = _intake] {
        if (intake)
            intake->close();
    });
    _writer->waitForLocksUntil(QDeadlineTimer(QDeadlineTimer::Forever));
}

void DeviceRuntime::storeWhatWaits()
{
    if (_intake)
        _intake->storeWhatWaits();
    else if (_store->connections().isSet())
        _writer->retryNow();
}

bool DeviceRuntime::waits() const
{
    return (_intake && !_intake->collector().waiting().isEmpty()) || !_writer->waitingStates().isEmpty();
}

bool DeviceRuntime::end(QDeadlineTimer deadline)
{
    // Its jobs use the services: what waits for the store is tried a last time first.
    storeWhatWaits();
    const bool written = _writer->stop(deadline);
    if (_intake)
        _intake->end();
    return written;
}

} // namespace sarvik::backend
