/*
 * Passes the devices' power supply and battery test reports on to the store until the recorder is
 * destroyed.
 */
#include "sarvik/backend/DeviceStateRecorder.h"

#include "sarvik/backend/DeviceStateStore.h"
#include "sarvik/backend/StoreEntityService.h"

#include <QDebug>

namespace sarvik::backend {

namespace {

// Holds the store alive for the length of one write; once the store is gone, reports are dropped
// silently. A std::exception is logged and goes no further, so a failed write does not reach
// whoever raised the report.
template <typename Fn>
void storing(const std::weak_ptr<StoreEntityService>& store, const QString& serial, const char* what, Fn fn)
{
    const auto alive = store.lock();
    if (!alive)
        return;
    try {
        fn(DeviceStateStore(*alive));
    } catch (const std::exception& error) {
        qWarning() << "The" << what << "of the controller" << serial << "was not stored:" << error.what();
    }
}

} // namespace

DeviceStateRecorder::DeviceStateRecorder(DeviceGateway& devices, std::weak_ptr<StoreEntityService> store)
    : _store(std::move(store))
{
    // The handler captures its own copy of the weak pointer, so it neither uses the recorder nor
    // keeps the store alive.
    _powerSupply = devices.onPowerSupplyReported(
        [store = _store](const QString& serial, const DeviceGateway::PowerSupply& supply) {
            storing(store, serial, "power supply",
                    [&](DeviceStateStore states) { states.storePowerSupply(serial, supply); });
        });
    _batteryTests = devices.onBatteryTested([store = _store](const DeviceGateway::BatteryTestReport& report) {
        storing(store, report.serial, "battery test",
                [&](DeviceStateStore states) { states.storeBatteryTest(report); });
    });
}

DeviceStateRecorder::~DeviceStateRecorder()
{
    _powerSupply.disconnect();
    _batteryTests.disconnect();
}

} // namespace sarvik::backend
