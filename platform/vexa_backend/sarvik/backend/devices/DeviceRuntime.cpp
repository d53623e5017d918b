#include "sarvik/backend/devices/DeviceRuntime.h"

#include "sarvik/backend/devices/DeviceStateRecorder.h"
#include "sarvik/backend/records/ShutdownDeadline.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/ConnectionProvider.h"
#include "sarvik/common/details/ILifecycleServiceMeta.h"

namespace sarvik::backend {

namespace {

// Once the database closes, a statement under way may still wait out the
// store's busy timeout; the stops after it need a little more.
constexpr qint64 AfterClosingMs = ConnectionProvider::BusyTimeoutMs + 2000;

} // namespace

DeviceRuntime::DeviceRuntime(std::shared_ptr<StoreEntityService> store, std::shared_ptr<DeviceGateway> devices,
                             std::shared_ptr<SimClock> clock, DeviceWriter::Mode mode)
    : _store(std::move(store)), _devices(std::move(devices)),
      _writer(std::make_shared<DeviceWriter>(mode, std::move(clock))),
      _states(std::make_shared<DeviceStateRecorder>(*_devices, _store, _writer))
{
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
    // what waits for it tried once more, and what that brings (the cameras'
    // recordings of the events) written too; during the program's end until
    // a statement under way can still end in time.
    QObject::connect(
        &lifecycle, &Meta::deinitializeACUCommunication,
        [writer = std::weak_ptr<DeviceWriter>(_writer), intake = std::weak_ptr<DeviceEventIntake>(_intake), endsBy] {
            if (const auto events = intake.lock())
                events->storeWhatWaits();
            if (const auto alive = writer.lock())
                alive->flush(endsBy->boundMs(AfterClosingMs));
        });
    // After the live traffic's installation is stored.
    QObject::connect(&lifecycle, &Meta::initializeACUCommunication,
                     [states = std::weak_ptr<DeviceStateRecorder>(_states)] {
                         if (const auto alive = states.lock())
                             alive->collectPowerSupplies();
                     });
}

bool DeviceRuntime::end(QDeadlineTimer deadline)
{
    // Its jobs use the services: what waits for the store is tried a last time first.
    _intake->storeWhatWaits();
    const bool written = _writer->stop(deadline);
    _intake->end();
    return written;
}

} // namespace sarvik::backend
