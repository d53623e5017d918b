/*
 * Turns controller reports into rows and links: a serial is resolved to a controller id, the
 * linked record is fetched or created, its fields are set, and one DataSet carries entities and
 * relations to persistDataSet. The helpers put a record into the set before its fields are filled,
 * so callers go on changing the same shared object until they persist. Door statuses take a
 * stricter path, since several writers may touch the same door: they are read and written in a
 * transaction, behind a named lock. Communication changes start at the controller's status and
 * then spread to its doors.
 */
#include "sarvik/backend/devices/DeviceStateStore.h"

#include "sarvik/backend/devices/AccessEventRecorder.h"
#include "sarvik/backend/records/StoreSqlNames.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/Transaction.h"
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
#include "sarvik/db/RelationType.h"

#include <QSqlQuery>

#include <mutex>
#include <stdexcept>

namespace sarvik::backend {

using common::DataSet;
using common::RelationWithKeys;

DeviceStateStore::DeviceStateStore(StoreEntityService& store) : _store(store) {}

// Takes the entity with the lowest id when several are linked, so repeated calls settle on the
// same record whatever order the relations come back in: of 12 and 9, 9 is used. The caller gets a
// clone to change, or null when nothing current is linked.
std::shared_ptr<db::Entity> DeviceStateStore::linkedTo(int acuId, db::HandleType handle)
{
    const auto found = _store.getRelationsOf(handle, {acuId}, common::RelationQueryMethod::Current,
                                             common::EntityQueryMethod::Current);
    std::shared_ptr<db::Entity> first;
    for (const auto& pair : found.value(acuId)) {
        if (pair.first && (!first || pair.first->getId() < first->getId()))
            first = pair.first;
    }
    return first ? _store.cloneEntity(first) : nullptr;
}

// Registers the status in the set before the caller has changed it. This works because the set and
// the caller share one object, so setters called afterwards are still stored, provided they run
// before the set is persisted.
std::shared_ptr<db::ACUStatus> DeviceStateStore::statusFor(int acuId, DataSet& set)
{
    if (auto status = std::static_pointer_cast<db::ACUStatus>(
            linkedTo(acuId, db::HandleType::ACUCurrentStatusRelation_CurrentStatusHandle))) {
        set.addEntities({status}, DataSet::updatedTag + status->getTypeName());
        return status;
    }
    // The new status already has an id here, which lets the relation name both ends before
    // anything is stored. The entity and its link go into the same set, so the controller's next
    // report finds this status through linkedTo instead of creating another.
    auto status = std::static_pointer_cast<db::ACUStatus>(_store.create(db::EntityType::ACUStatus));
    set.addEntities({status}, DataSet::createdTag + status->getTypeName());
    set.addRelations({RelationWithKeys(std::make_shared<db::ACUCurrentStatusRelation>(), status->getId(), acuId)},
                     DataSet::createdTag);
    return status;
}

// The changed flag matters only for a power supply that exists: with false it is returned without
// entering the set, so nothing of it is written. A new one enters the set either way, because
// whatever the caller links to it needs it stored.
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

// Writes the controller's status first and then passes the same value to its doors. The doors are
// checked even when the status already matched: a controller stored as Offline that again does not
// answer causes no status write, yet a door that lacks a status or differs is still brought in
// line.
std::optional<int> DeviceStateStore::storeCommunication(const QString& serial, bool answers)
{
    const std::optional<int> acuId = AccessEventRecorder(_store).controllerIdOf(serial);
    if (!acuId)
        return std::nullopt;
    const auto communication =
        answers ? db::DeviceCommunicationStatus::Reliable : db::DeviceCommunicationStatus::Offline;
    const auto status = std::static_pointer_cast<db::ACUStatus>(
        linkedTo(*acuId, db::HandleType::ACUCurrentStatusRelation_CurrentStatusHandle));
    // Updating the one column leaves the other fields of the status, such as the relay states, as
    // they are stored, instead of writing back the values read a moment ago.
    if (status && status->getCommunicationStatus() != communication) {
        _store.updateField(db::EntityType::ACUStatus, db::ACUStatus::CommunicationStatus,
                           {{status->getId(), int(communication)}});
    } else if (!status) {
        // Without a status there is no row whose column could be updated, so a whole record is
        // created and linked, with the communication set before it is persisted.
        auto set = std::make_shared<DataSet>();
        statusFor(*acuId, *set)->setCommunicationStatus(communication);
        _store.persistDataSet(set);
    }
    followCommunication(*acuId, communication);
    return acuId;
}

namespace {

// The lock every writer of door statuses takes in its transaction.
const QString DoorStatusWriters = QStringLiteral("door-statuses");

// Guards the hook below, which one thread may replace while a writer's thread is about to call it.
std::mutex doorStatusMissingMutex;
std::function<void()> doorStatusMissingHook;

void doorStatusMissing()
{
    // The hook is copied under the mutex and called after it is released, so a hook that blocks,
    // or that sets another hook, does not deadlock on this mutex.
    std::function<void()> hook;
    {
        const std::lock_guard<std::mutex> lock(doorStatusMissingMutex);
        hook = doorStatusMissingHook;
    }
    if (hook)
        hook();
}

// Maps by name between two separate enums instead of casting the number, so their values need not
// agree. A value without a case of its own becomes NotYetDetermined.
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

// Walks from the controller to its readers (ra) and from those to their doors (dr). In both
// relations the first id is the dependent side: reader to controller, then door to reader.
// DISTINCT is needed because a door with two readers on this controller would otherwise be listed
// twice. The four conditions at the end keep only current relations, readers and doors.
QList<int> DeviceStateStore::doorIdsOf(int acuId)
{
    const StoreSqlNames names(_store);
    const int readers = int(db::RelationType::ReaderACURelation);
    const int doors = int(db::RelationType::DoorReaderRelation);
    const QString sql =
        QStringLiteral("SELECT DISTINCT dr.first_id FROM %1 ra JOIN %2 r ON r.id = ra.first_id "
                       "JOIN %3 dr ON dr.second_id = r.id JOIN %4 d ON d.id = dr.first_id "
                       "WHERE ra.second_id = ? AND %5 AND %6 AND %7 AND %8")
            .arg(names.relationTable(readers), names.table(int(db::EntityType::Reader)), names.relationTable(doors),
                 names.table(int(db::EntityType::Door)), names.currentRelation(QStringLiteral("ra"), readers),
                 names.currentEntity(QStringLiteral("r"), int(db::EntityType::Reader)),
                 names.currentRelation(QStringLiteral("dr"), doors),
                 names.currentEntity(QStringLiteral("d"), int(db::EntityType::Door)));
    QList<int> ids;
    SqlRunner::runReused(_store.connections().database(), sql, {acuId}, [&ids](QSqlQuery& query) {
        while (query.next())
            ids << query.value(0).toInt();
    });
    return ids;
}

void DeviceStateStore::followCommunication(int acuId, db::DeviceCommunicationStatus communication)
{
    doorsFollow(doorIdsOf(acuId), communication);
}

// Inside an open transaction the work joins it and is committed or undone with the caller's.
// Otherwise a check without the lock comes first, and only a door that differs or has no status
// leads to a transaction. The statuses are then read again under the lock, so the write does not
// rest on what the earlier check saw.
void DeviceStateStore::doorsFollow(const QList<int>& doorIds, db::DeviceCommunicationStatus communication)
{
    const auto following = doorCommunicationOf(communication);
    if (doorIds.isEmpty())
        return;
    if (_store.isInTransaction()) {
        follow(doorIds, following);
        return;
    }
    // Most calls find the doors following already: no transaction nor lock for them.
    if (allFollow(doorIds, following))
        return;
    Transaction transaction(_store.transactions());
    follow(doorIds, following);
    transaction.commit();
}

void DeviceStateStore::follow(const QList<int>& doorIds, db::DoorStatusCommunicationStatus following)
{
    auto set = std::make_shared<DataSet>();
    const DoorStatuses statuses = doorStatusesFor(doorIds, *set);
    // Setting only differing values keeps the other statuses free of dirty fields, so they are
    // left out of the update below. Statuses just created are in the set already and take the
    // value through the shared object.
    for (const auto& status : statuses) {
        if (status->getCommunicationStatus() != following)
            status->setCommunicationStatus(following);
    }
    addChangedDoorStatuses(statuses, *set);
    if (!set->getEntities().isEmpty())
        _store.persistDataSet(set);
}

// Picks the status with the lowest id per door, the same choice doorStatusesFor makes. The two
// must agree: if a door had statuses 5 and 8 and this looked at 8 while the write changed 5, the
// check could keep failing and open a transaction on each call. A door without a status counts as
// not following, so that it gets one.
bool DeviceStateStore::allFollow(const QList<int>& doorIds, db::DoorStatusCommunicationStatus following)
{
    const auto found = _store.getRelationsOf(db::HandleType::DoorCurrentStatusRelation_CurrentStatusHandle, doorIds,
                                             common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    for (const int doorId : doorIds) {
        std::shared_ptr<db::DoorStatus> kept;
        for (const auto& pair : found.value(doorId)) {
            const auto held = std::dynamic_pointer_cast<db::DoorStatus>(pair.first);
            if (held && (!kept || held->getId() < kept->getId()))
                kept = held;
        }
        if (!kept || kept->getCommunicationStatus() != following)
            return false;
    }
    return true;
}

void DeviceStateStore::setStatusMissingForTesting(std::function<void()> missing)
{
    const std::lock_guard<std::mutex> lock(doorStatusMissingMutex);
    doorStatusMissingHook = std::move(missing);
}

DeviceStateStore::DoorStatuses DeviceStateStore::doorStatusesFor(const QList<int>& doorIds, DataSet& set)
{
    if (!_store.isInTransaction())
        throw std::logic_error("Door statuses are read for a write inside the transaction that stores them");
    DoorStatuses statuses;
    if (doorIds.isEmpty())
        return statuses;
    // The lock has to come before the read. Taken after it, two writers could both see a door
    // without a status and each create one.
    _store.keepLockedInTransaction(DoorStatusWriters);
    const auto found = _store.getRelationsOf(db::HandleType::DoorCurrentStatusRelation_CurrentStatusHandle, doorIds,
                                             common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    for (auto it = found.begin(); it != found.end(); ++it) {
        for (const auto& pair : it.value()) {
            const auto held = std::dynamic_pointer_cast<db::DoorStatus>(pair.first);
            const auto kept = statuses.value(it.key());
            if (held && (!kept || held->getId() < kept->getId()))
                statuses.insert(it.key(), held);
        }
    }
    QList<int> missing;
    // Collects each id once, so a door the caller lists twice gets a single new status: for 4, 4
    // and 7 with none stored, missing holds 4 and 7.
    for (const int doorId : doorIds) {
        if (!statuses.contains(doorId) && !missing.contains(doorId))
            missing << doorId;
    }
    if (missing.isEmpty())
        return statuses;
    doorStatusMissing();
    QHash<int, std::shared_ptr<db::Door>> doors;
    for (const auto& door : _store.getManyById(db::EntityType::Door, missing, common::EntityQueryMethod::Current))
        doors.insert(door->getId(), std::static_pointer_cast<db::Door>(door));
    // A door that is not among the current ones is absent from the hash, so firstStatus receives
    // null and leaves the profile unset.
    for (const int doorId : missing)
        statuses.insert(doorId, firstStatus(doorId, doors.value(doorId).get(), set));
    return statuses;
}

// Adds the status and its link to the set but does not store them; that is left to the caller. It
// does not look for an existing status, so callers must already know that the door has none.
std::shared_ptr<db::DoorStatus> DeviceStateStore::firstStatus(int doorId, const db::Door* door, DataSet& set)
{
    auto fresh = std::static_pointer_cast<db::DoorStatus>(_store.create(db::EntityType::DoorStatus));
    fresh->setCurrentMode(common::ACUHelper::doorOperationToMode(db::DoorTimelineOperation::Controlled));
    // Nothing holds a door that never reported: it runs the profile it was last sent.
    if (door)
        fresh->setCurrentProfile(door->getLastSetDoorProfile());
    set.addEntities({fresh}, DataSet::createdTag + fresh->getTypeName());
    set.addRelations({RelationWithKeys(std::make_shared<db::DoorCurrentStatusRelation>(), fresh->getId(), doorId)},
                     DataSet::createdTag);
    return fresh;
}

// The communication is set after firstStatus has put the status into the set, and is stored with
// it once the caller persists that set.
void DeviceStateStore::newDoorsFollow(const QList<std::shared_ptr<db::Door>>& doors,
                                      db::DeviceCommunicationStatus communication, DataSet& set)
{
    const auto following = doorCommunicationOf(communication);
    for (const auto& door : doors)
        firstStatus(door->getId(), door.get(), set)->setCommunicationStatus(following);
}

void DeviceStateStore::addChangedDoorStatuses(const DoorStatuses& statuses, DataSet& set)
{
    for (const auto& status : statuses) {
        // Statuses not yet persistent were added as created by firstStatus, and listing them here
        // too would enter them a second time as updates. Those without dirty fields are skipped,
        // so an unchanged status causes no write.
        if (status->isPersistent() && status->hasDirtyFields())
            set.addEntities({status}, DataSet::updatedTag + status->getTypeName());
    }
}

// The serial argument is the controller's and serves to find it, while supply.serial belongs to
// the power supply and is stored on it. An unknown controller returns before any record is
// created.
std::optional<int> DeviceStateStore::storePowerSupply(const QString& serial, const DeviceGateway::PowerSupply& supply)
{
    const std::optional<int> acuId = AccessEventRecorder(_store).controllerIdOf(serial);
    if (!acuId)
        return std::nullopt;
    auto set = std::make_shared<DataSet>();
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
    // The array counts from 0 and the fields from 1, so entry 0 goes to channel 1 and entry 3 to
    // channel 4.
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

// Creates a new BatteryTest on each call, so earlier tests stay as they are. If the controller has
// no power supply record yet, one is created in the same set, without measurements, so that the
// test has something to link to.
std::optional<int> DeviceStateStore::storeBatteryTest(const DeviceGateway::BatteryTestReport& report)
{
    const std::optional<int> acuId = AccessEventRecorder(_store).controllerIdOf(report.serial);
    if (!acuId)
        return std::nullopt;
    auto set = std::make_shared<DataSet>();
    const auto supply = powerSupplyFor(*acuId, *set, false);
    auto test = std::static_pointer_cast<db::BatteryTest>(_store.create(db::EntityType::BatteryTest));
    test->setPerformed(report.performed);
    test->setResult(report.result);
    // Copies the samples in the order reported into the type the entity stores; a report without
    // samples gives an empty list, and the test is still stored with its result.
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
