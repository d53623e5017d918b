/*
 * Turns what a controller reports into records of the store. Methods that take a serial resolve it
 * to a controller id first, and return empty before anything is written when that fails. Most
 * stores then gather their changes in one DataSet, fetching or creating the record to fill through
 * statusFor() or powerSupplyFor(), and persist the set once at the end. The communication status
 * takes another way: an existing record gets a single-column updateField(), and
 * followCommunication() carries the value on to the doors behind the controller's readers.
 */
#include "sarvik/backend/devices/private/DeviceStateStore.h"

#include "sarvik/backend/devices/AccessEventRecorder.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACUCurrentStatusRelation.h"
#include "sarvik/db/ACUPowerSupplyRelation.h"
#include "sarvik/db/ACUStatus.h"
#include "sarvik/db/BatteryTest.h"
#include "sarvik/db/DeviceCommunicationStatus.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCurrentStatusRelation.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/PowerSupplyBatteryTestRelation.h"
#include "sarvik/db/PowerSupplyUnit.h"

#include <QSet>

namespace sarvik::backend {

using common::DataSet;
using common::RelationWithKeys;

DeviceStateStore::DeviceStateStore(StoreEntityService& store) : _store(store) {}

// With several current relations the lowest id wins, so repeated calls settle on the same record
// whatever order the pairs come in: of linked entities 12 and 7, it is 7. Null means nothing is
// linked, which the callers answer by creating a record.
std::shared_ptr<db::Entity> DeviceStateStore::linkedTo(int acuId, db::HandleType handle)
{
    const auto found = _store.getRelationsOf(handle, {acuId}, common::RelationQueryMethod::Current,
                                             common::EntityQueryMethod::Current);
    std::shared_ptr<db::Entity> first;
    for (const auto& pair : found.value(acuId)) {
        if (pair.first && (!first || pair.first->getId() < first->getId()))
            first = pair.first;
    }
    // Callers set new values on the result, so they get a copy and the entity that came from the
    // relations stays as it was.
    return first ? _store.cloneEntity(first) : nullptr;
}

// The record joins the set before it has its new values. Callers write them through the returned
// pointer and must do so before they persist the set.
std::shared_ptr<db::ACUStatus> DeviceStateStore::statusFor(int acuId, DataSet& set)
{
    if (auto status = std::static_pointer_cast<db::ACUStatus>(
            linkedTo(acuId, db::HandleType::ACUCurrentStatusRelation_CurrentStatusHandle))) {
        set.addEntities({status}, DataSet::updatedTag + status->getTypeName());
        return status;
    }
    auto status = std::static_pointer_cast<db::ACUStatus>(_store.create(db::EntityType::ACUStatus));
    set.addEntities({status}, DataSet::createdTag + status->getTypeName());
    // The relation refers to the new record by the id it already carries from create(), so both
    // can go into the same set.
    set.addRelations({RelationWithKeys(std::make_shared<db::ACUCurrentStatusRelation>(), status->getId(), acuId)},
                     DataSet::createdTag);
    return status;
}

// The flag matters only for a supply that exists already: without it, changes to the returned copy
// would not be stored. A new supply joins the set either way, since its relation needs it.
std::shared_ptr<db::PowerSupplyUnit> DeviceStateStore::powerSupplyFor(int acuId, DataSet& set, bool changed)
{
    if (auto supply = std::static_pointer_cast<db::PowerSupplyUnit>(
            linkedTo(acuId, db::HandleType::ACUPowerSupplyRelation_PowerSupplyHandle))) {
        if (changed)
            set.addEntities({supply}, DataSet::updatedTag + supply->getTypeName());
        return supply;
    }
    auto supply = std::static_pointer_cast<db::PowerSupplyUnit>(_store.create(db::EntityType::PowerSupplyUnit));
    set.addEntities({supply}, DataSet::createdTag + supply->getTypeName());
    set.addRelations({RelationWithKeys(std::make_shared<db::ACUPowerSupplyRelation>(), supply->getId(), acuId)},
                     DataSet::createdTag);
    return supply;
}

void DeviceStateStore::storeAuxRelays(int acuId, const DeviceGateway::AuxStates& states)
{
    auto set = std::make_shared<DataSet>();
    const auto status = statusFor(acuId, *set);
    status->setAuxRelay1State(states.relay1);
    status->setAuxRelay2State(states.relay2);
    _store.persistDataSet(set);
}

// Three cases for the controller's own record: a differing status gets one column updated, an
// equal one is left alone, and a missing one is created with the value. The doors are brought in
// line after each of them.
std::optional<int> DeviceStateStore::storeCommunication(const QString& serial, bool answers)
{
    const std::optional<int> acuId = AccessEventRecorder(_store).controllerIdOf(serial);
    if (!acuId)
        return std::nullopt;
    const auto communication =
        answers ? db::DeviceCommunicationStatus::Reliable : db::DeviceCommunicationStatus::Offline;
    // Looked up without statusFor(), which would put an existing record into a set as a whole
    // update. Here at most one of its columns may be written.
    const auto status = std::static_pointer_cast<db::ACUStatus>(
        linkedTo(*acuId, db::HandleType::ACUCurrentStatusRelation_CurrentStatusHandle));
    if (status && status->getCommunicationStatus() != communication) {
        // Writing the one column keeps the record's other values, such as the relay states from
        // storeAuxRelays(), from being replaced by those of this copy.
        _store.updateField(db::EntityType::ACUStatus, db::ACUStatus::CommunicationStatus,
                           {{status->getId(), int(communication)}});
    } else if (!status) {
        auto set = std::make_shared<DataSet>();
        statusFor(*acuId, *set)->setCommunicationStatus(communication);
        _store.persistDataSet(set);
    }
    // Runs even when the controller's status was already right, so a door that differs or has no
    // status yet is still caught.
    followCommunication(*acuId, communication);
    return acuId;
}

namespace {

// Maps by name, so the two enums need not share their numbers. A value without a case of its own
// becomes NotYetDetermined.
db::DoorStatusCommunicationStatus doorCommunicationOf(db::DeviceCommunicationStatus communication)
{
    using Device = db::DeviceCommunicationStatus;
    using Door = db::DoorStatusCommunicationStatus;
    switch (communication) {
    case Device::Reliable:
        return Door::Reliable;
    case Device::BestEffort:
        return Door::BestEffort;
    case Device::RecieveProblems:
        return Door::RecieveProblems;
    case Device::TransmitProblems:
        return Door::TransmitProblems;
    case Device::Offline:
        return Door::Offline;
    default:
        return Door::NotYetDetermined;
    }
}

} // namespace

QList<int> DeviceStateStore::linkedIds(db::HandleType handle, const QList<int>& owners)
{
    // Two readers of one door lead to the same id, and the set keeps it once: readers 4 and 5 at
    // door 9 give just 9. The order of the result is unspecified.
    QSet<int> ids;
    const auto found =
        _store.getRelationsOf(handle, owners, common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    for (const auto& pairs : found) {
        for (const auto& pair : pairs) {
            if (pair.first)
                ids << pair.first->getId();
        }
    }
    return ids.values();
}

// Doors are reached through the controller's readers, as no direct link is used: controller to
// readers, readers to doors, doors to their statuses. Each step asks for its whole list in one
// call instead of once per door.
void DeviceStateStore::followCommunication(int acuId, db::DeviceCommunicationStatus communication)
{
    const auto following = doorCommunicationOf(communication);
    const QList<int> readers = linkedIds(db::HandleType::ReaderACURelation_ReadersHandle, {acuId});
    const auto doors =
        _store.getManyById(db::EntityType::Door, linkedIds(db::HandleType::DoorReaderRelation_DoorHandle, readers),
                           common::EntityQueryMethod::Current);
    QList<int> doorIds;
    for (const auto& door : doors)
        doorIds << door->getId();
    const auto statuses =
        _store.getRelationsOf(db::HandleType::DoorCurrentStatusRelation_CurrentStatusHandle, doorIds,
                              common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    // Existing statuses are gathered here by status id, new ones in the set below. They are
    // written apart because only the existing ones are limited to a single column.
    QMap<int, QVariant> changed;
    auto created = std::make_shared<DataSet>();
    for (const auto& entity : doors) {
        const auto door = std::static_pointer_cast<db::Door>(entity);
        std::shared_ptr<db::DoorStatus> status;
        for (const auto& pair : statuses.value(door->getId())) {
            const auto held = std::dynamic_pointer_cast<db::DoorStatus>(pair.first);
            // The same lowest-id rule as in linkedTo(), so a door with several statuses has the
            // same one updated each time.
            if (held && (!status || held->getId() < status->getId()))
                status = held;
        }
        if (status) {
            // Only differing statuses are written: when three doors stand at Offline, Offline and
            // Reliable and the controller goes Offline, just the third is updated.
            if (status->getCommunicationStatus() != following)
                changed.insert(status->getId(), int(following));
            continue;
        }
        auto fresh = std::static_pointer_cast<db::DoorStatus>(_store.create(db::EntityType::DoorStatus));
        fresh->setCommunicationStatus(following);
        fresh->setCurrentMode(common::ACUHelper::doorOperationToMode(db::DoorTimelineOperation::Controlled));
        fresh->setCurrentProfile(door->getLastSetDoorProfile());
        created->addEntities({fresh}, DataSet::createdTag + fresh->getTypeName());
        created->addRelations(
            {RelationWithKeys(std::make_shared<db::DoorCurrentStatusRelation>(), fresh->getId(), door->getId())},
            DataSet::createdTag);
    }
    // Both writes are skipped when empty, so a repeated report that changes nothing causes no
    // write for the doors.
    if (!changed.isEmpty())
        _store.updateField(db::EntityType::DoorStatus, db::DoorStatus::CommunicationStatus, changed);
    if (!created->getEntities().isEmpty())
        _store.persistDataSet(created);
}

std::optional<int> DeviceStateStore::storePowerSupply(const QString& serial, const DeviceGateway::PowerSupply& supply)
{
    const std::optional<int> acuId = AccessEventRecorder(_store).controllerIdOf(serial);
    if (!acuId)
        return std::nullopt;
    auto set = std::make_shared<DataSet>();
    // The flag puts an existing supply into the set as an update. The setters below overwrite its
    // earlier measurements, so the record holds the latest report only.
    const auto stored = powerSupplyFor(*acuId, *set, true);
    stored->setSerial(supply.serial);
    stored->setIsSarvikPSU(supply.ourMaker);
    stored->setInputVoltage(supply.inputVoltage);
    stored->setChannel1Voltage(supply.channel1Voltage);
    stored->setChannel2Voltage(supply.channel2Voltage);
    stored->setBatteryVoltage(supply.batteryVoltage);
    stored->setChannel1Current(supply.channel1Current);
    stored->setChannel2Current(supply.channel2Current);
    stored->setBatteryCurrent(supply.batteryCurrent);
    // Channels 1 to 4 sit at indexes 0 to 3, so the report must carry four statuses.
    stored->setChannel1Status(supply.channelStatuses[0]);
    stored->setChannel2Status(supply.channelStatuses[1]);
    stored->setChannel3Status(supply.channelStatuses[2]);
    stored->setChannel4Status(supply.channelStatuses[3]);
    stored->setAcError(supply.acError);
    stored->setBatteryStatus(supply.batteryStatus);
    stored->setBatteryCapacity(supply.batteryCapacity);
    stored->setEstimatedBackupTime(supply.estimatedBackupMinutes);
    stored->setLastPowerOutageFrom(supply.outageFrom);
    stored->setLastPowerOutageTo(supply.outageTo);
    _store.persistDataSet(set);
    return acuId;
}

std::optional<int> DeviceStateStore::storeBatteryTest(const DeviceGateway::BatteryTestReport& report)
{
    const std::optional<int> acuId = AccessEventRecorder(_store).controllerIdOf(report.serial);
    if (!acuId)
        return std::nullopt;
    auto set = std::make_shared<DataSet>();
    // The supply is needed only for its id, so an existing one is not marked as updated. A missing
    // one is created in the same set, and the test is stored together with the supply it belongs
    // to.
    const auto supply = powerSupplyFor(*acuId, *set, false);
    // Each report becomes a record of its own, and earlier tests of the supply are neither read
    // nor changed.
    auto test = std::static_pointer_cast<db::BatteryTest>(_store.create(db::EntityType::BatteryTest));
    test->setPerformed(report.performed);
    test->setResult(report.result);
    // The samples keep the order of the report. Without samples the test is still stored, with an
    // empty list.
    QList<db::BatteryTestData_Data> samples;
    for (const DeviceGateway::BatterySample& sample : report.samples) {
        db::BatteryTestData_Data stored;
        stored.setVoltage(sample.voltage);
        stored.setCurrent(sample.current);
        samples << stored;
    }
    db::BatteryTestData data;
    data.setData(samples);
    test->setData(data);
    set->addEntities({test}, DataSet::createdTag + test->getTypeName());
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::PowerSupplyBatteryTestRelation>(), test->getId(), supply->getId())},
        DataSet::createdTag);
    _store.persistDataSet(set);
    return acuId;
}

} // namespace sarvik::backend
