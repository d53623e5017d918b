#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"
#include "sarvik/db/DeviceCommunicationStatus.h"
#include "sarvik/db/DoorStatusCommunicationStatus.h"
#include "sarvik/db/HandleType.h"

#include <QHash>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class ACUStatus;
class Door;
class DoorStatus;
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
    // tells it reliable again. Inside the caller's transaction when one is
    // open, else in one of its own, taken only when a door does not follow.
    void followCommunication(int acuId, db::DeviceCommunicationStatus communication);
    // The same for doors the caller knows to be the controller's.
    void doorsFollow(const QList<int>& doorIds, db::DeviceCommunicationStatus communication);

    using DoorStatuses = QHash<int, std::shared_ptr<db::DoorStatus>>;
    // Every writer of door statuses reads them here, inside the transaction
    // that stores them: the lock this takes is held until it ends (across
    // workstations on PostgreSQL), so that two writers never both find a
    // door without a status and make one each. Each door's current status, to
    // change, or for a door without one a new one the set creates and links
    // to the door, in the controlled mode with the profile it was last sent.
    // Throws outside a transaction.
    DoorStatuses doorStatusesFor(const QList<int>& doorIds, common::DataSet& set);
    // Doors the set creates, which no other writer sees before it is stored,
    // get their first status in the set, taking the communication; without
    // the lock, as nothing else can give them one.
    void newDoorsFollow(const QList<std::shared_ptr<db::Door>>& doors, db::DeviceCommunicationStatus communication,
                        common::DataSet& set);
    // The stored statuses the writer changed, as updates of the set.
    static void addChangedDoorStatuses(const DoorStatuses& statuses, common::DataSet& set);
    // Tests run this on a writer's thread once it found a door without a
    // status and before it stores one. Empty: nothing.
    static void setStatusMissingForTesting(std::function<void()> missing);

    // The controller's status record, a copy to change and add to the set,
    // or a new one the set creates and links to the controller.
    std::shared_ptr<db::ACUStatus> statusFor(int acuId, common::DataSet& set);

private:
    // The controller's power supply, a copy the set updates when changed,
    // or a new one the set creates and links.
    std::shared_ptr<db::PowerSupplyUnit> powerSupplyFor(int acuId, common::DataSet& set, bool changed);
    // The first entity linked to the controller through the handle, copied.
    std::shared_ptr<db::Entity> linkedTo(int acuId, db::HandleType handle);
    // The ids of the controller's current doors, through its current readers, each once.
    QList<int> doorIdsOf(int acuId);
    // A door's first status, in the controlled mode with the profile it was
    // last sent (the door may be unknown), which the set creates and links.
    std::shared_ptr<db::DoorStatus> firstStatus(int doorId, const db::Door* door, common::DataSet& set);
    // The doors' statuses take the communication, in the open transaction.
    void follow(const QList<int>& doorIds, db::DoorStatusCommunicationStatus following);
    // Whether every door has a status, each with that communication.
    bool allFollow(const QList<int>& doorIds, db::DoorStatusCommunicationStatus following);

    StoreEntityService& _store;
};

} // namespace sarvik::backend
