#include "sarvik/backend/devices/DeviceStateRecorder.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/devices/private/DeviceStateStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/db/ACU.h"

#include <QDebug>

namespace sarvik::backend {

namespace {

template <typename Fn>
void storing(const std::weak_ptr<StoreEntityService>& store, const QString& serial, const char* what, Fn fn)
{
    const auto alive = store.lock();
    if (!alive)
        return;
    try {
        fn(DeviceStateStore(*alive));
    } catch (const std::exception& error) {
        qCWarning(lcVexaBackend) << "The" << what << "of the controller" << serial << "was not stored:" << error.what();
    }
}

} // namespace

DeviceStateRecorder::DeviceStateRecorder(DeviceGateway& devices, std::weak_ptr<StoreEntityService> store)
    : _devices(devices), _store(std::move(store))
{
    _powerSupply = devices.onPowerSupplyReported(
        [store = _store](const QString& serial, const DeviceGateway::PowerSupply& supply) {
            storing(store, serial, "power supply",
                    [&](DeviceStateStore states) { states.storePowerSupply(serial, supply); });
        });
    _batteryTests = devices.onBatteryTested([store = _store](const DeviceGateway::BatteryTestReport& report) {
        storing(store, report.serial, "battery test",
                [&](DeviceStateStore states) { states.storeBatteryTest(report); });
    });
    _answers = devices.onAnswersChanged([store = _store](const QString& serial, bool answers) {
        storing(store, serial, "communication status",
                [&](DeviceStateStore states) { states.storeCommunication(serial, answers); });
    });
}

void DeviceStateRecorder::collectPowerSupplies()
{
    const auto store = _store.lock();
    if (!store)
        return;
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
            continue; // it reports once it is initialised or its supply changes
        }
        if (supply)
            storing(_store, serial, "power supply",
                    [&](DeviceStateStore states) { states.storePowerSupply(serial, *supply); });
    }
}

DeviceStateRecorder::~DeviceStateRecorder()
{
    _powerSupply.disconnect();
    _batteryTests.disconnect();
    _answers.disconnect();
}

} // namespace sarvik::backend
