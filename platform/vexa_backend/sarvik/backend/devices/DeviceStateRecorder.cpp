/*
 * Carries what controllers report about themselves (power supply, battery tests, whether they
 * answer) from the gateway to the store. Gateway handlers, connected in the constructor, wrap each
 * write as a job and hand it to the writer; collectPowerSupplies() asks the controllers itself and
 * joins the same path at storePowerSupply(). Jobs hold the store weakly and the gateway by raw
 * pointer, so the gateway must outlive every job.
 */
#include "sarvik/backend/devices/DeviceStateRecorder.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/devices/DeviceStateStore.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/db/ACU.h"

#include <QDebug>

namespace sarvik::backend {

namespace {

// Runs fn with the store's state store; nothing once the store is gone.
template <typename Fn>
std::function<void()> storing(const std::weak_ptr<StoreEntityService>& store, Fn fn)
{
    // The job holds its own weak pointer, so a waiting job does not keep the store alive; the lock
    // does so only while fn runs.
    return [store, fn] {
        if (const auto alive = store.lock())
            fn(DeviceStateStore(*alive));
    };
}

} // namespace

DeviceStateRecorder::DeviceStateRecorder(DeviceGateway& devices, std::weak_ptr<StoreEntityService> store,
                                         std::shared_ptr<DeviceWriter> writer)
    : _devices(devices), _store(std::move(store)), _writer(std::move(writer))
{
    _powerSupply = devices.onPowerSupplyReported(
        [this](const QString& serial, const DeviceGateway::PowerSupply& supply) { storePowerSupply(serial, supply); });
    // Each test is a result of its own, so it goes through storeEach without a key, and the report
    // is copied into the job.
    _batteryTests = devices.onBatteryTested([this](const DeviceGateway::BatteryTestReport& report) {
        const auto store = storing(_store, [report](DeviceStateStore states) { states.storeBatteryTest(report); });
        _writer->storeEach(QStringLiteral("battery test of the controller %1").arg(report.serial), store);
    });
    _answers = devices.onAnswersChanged([this](const QString& serial, bool answers) {
        DeviceGateway* gateway = &_devices;
        // The key joins kind and serial: serial A1 gives "communication A1", distinct from its
        // "power supply A1" and from other controllers' keys.
        _writer->storeLatest(
            QStringLiteral("communication %1").arg(serial),
            QStringLiteral("communication status of the controller %1").arg(serial),
            storing(_store, [serial, answers](DeviceStateStore states) { states.storeCommunication(serial, answers); }),
            storing(_store, [serial, gateway](DeviceStateStore states) {
                // Asks the controller anew, so this job stores the state at the time it runs, not
                // the reported one.
                states.storeCommunication(serial, gateway->testCommunication(serial).reachable);
            }));
    });
}

void DeviceStateRecorder::storePowerSupply(const QString& serial, const DeviceGateway::PowerSupply& supply)
{
    // Captured instead of this, so the job does not depend on the recorder still existing.
    DeviceGateway* gateway = &_devices;
    _writer->storeLatest(
        QStringLiteral("power supply %1").arg(serial), QStringLiteral("power supply of the controller %1").arg(serial),
        storing(_store, [serial, supply](DeviceStateStore states) { states.storePowerSupply(serial, supply); }),
        storing(_store, [serial, gateway](DeviceStateStore states) {
            std::optional<DeviceGateway::PowerSupply> now;
            try {
                now = gateway->controllerStatus(serial).powerSupply;
            } catch (const DeviceGateway::Unreachable&) {
                return; // it reports once it answers again
            }
            // A controller without a power supply writes nothing here; what the store holds stays.
            if (now)
                states.storePowerSupply(serial, *now);
        }));
}

void DeviceStateRecorder::collectPowerSupplies()
{
    const auto store = _store.lock();
    if (!store)
        return;
    // The serials are read completely first: if the store fails, no controller has been asked yet.
    QStringList serials;
    try {
        for (const auto& entity : store->getAll(db::EntityType::ACU, common::EntityQueryMethod::Current))
            serials << std::static_pointer_cast<db::ACU>(entity)->getSerial();
    } catch (const std::exception& error) {
        qCWarning(lcVexaBackend) << "The controllers' power supplies were not collected:" << error.what();
        return;
    }
    for (const QString& serial : serials) {
        std::optional<DeviceGateway::PowerSupply> supply;
        try {
            supply = _devices.controllerStatus(serial).powerSupply;
        } catch (const DeviceGateway::Unreachable&) {
            // Skips this controller only; the remaining ones are still asked.
            continue; // it reports once it is initialised or its supply changes
        }
        if (supply)
            storePowerSupply(serial, *supply);
    }
}

// The handlers capture this, so they are disconnected before the members they use are destroyed.
DeviceStateRecorder::~DeviceStateRecorder()
{
    _powerSupply.disconnect();
    _batteryTests.disconnect();
    _answers.disconnect();
}

} // namespace sarvik::backend
