#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"
#include "sarvik/db/DeviceCommunicationStatus.h"
#include "sarvik/db/HandleType.h"

#include <QList>

#include <memory>
#include <optional>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class ACUStatus;
class Entity;
class PowerSupplyUnit;
} // namespace sarvik::db

namespace sarvik::backend {

class StoreEntityService;

// What the controllers report of themselves, stored where the pages read
// it: AUX relay states and whether it answers on the controller's status record, the power
// supply's measurements on its PowerSupplyUnit and each battery test as a
// BatteryTest of that power supply. A controller without a status record or
// power supply gets one linked to it. Each store is one transaction, whose
// change notices announce it.
class DeviceStateStore
{
public:
    explicit DeviceStateStore(StoreEntityService& store);

    void storeAuxRelays(int acuId, const DeviceGateway::AuxStates& states);
    // Both return the controller's id; empty (nothing stored) for a serial
    // no current controller has.
    std::optional<int> storePowerSupply(const QString& serial, const DeviceGateway::PowerSupply& supply);
    std::optional<int> storeBatteryTest(const DeviceGateway::BatteryTestReport& report);
    // Whether the controller answers, as its "Comm. status" (Reliable or
    // Offline, what a communication test stores); that one column of its
    // status, and only when it differs. Its doors follow it.
    std::optional<int> storeCommunication(const QString& serial, bool answers);
    // A door reaches the server only through its controller: the statuses of
    // the controller's doors take its communication (that column alone,
    // where it differs), and a door without a status gets one, in the
    // controlled mode with the profile it was last sent. A door's own report
    // tells it reliable again.
    void followCommunication(int acuId, db::DeviceCommunicationStatus communication);

    // The controller's status record, a copy to change and add to the set,
    // or a new one the set creates and links to the controller.
    std::shared_ptr<db::ACUStatus> statusFor(int acuId, common::DataSet& set);

private:
    // The controller's power supply, a copy the set updates when changed,
    // or a new one the set creates and links.
    std::shared_ptr<db::PowerSupplyUnit> powerSupplyFor(int acuId, common::DataSet& set, bool changed);
    // The first entity linked to the controller through the handle, copied.
    std::shared_ptr<db::Entity> linkedTo(int acuId, db::HandleType handle);
    // The ids of the current entities linked to the owners through the handle, each once.
    QList<int> linkedIds(db::HandleType handle, const QList<int>& owners);

    StoreEntityService& _store;
};

} // namespace sarvik::backend
