/*
 * Builds the data sets behind the door tiles and writes back which doors belong to a monitor
 * profile. Reading starts from a list of door ids and walks outward link by link: the ids found at
 * one step are the owners for the next, and everything lands in one shared DataSet that loses its
 * password hashes at the end. The status path is lighter and returns one record per door. Saving
 * replaces stored links by deleting and creating them inside a single locked transaction, so the
 * stored links have to be read after the locks are taken.
 */
#include "sarvik/backend/monitoring/private/PinnedDoorsStore.h"

#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/DoorsMonitorRelation.h"
#include "sarvik/db/MonitorProfile.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QHash>
#include <QSet>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;
using db::HandleType;

namespace {

// Saves exclude each other across workstations only while they all pass this same value to the
// lock.
constexpr qint64 WorkstationLockKey = 0x7665786150696e44; // "vexaPinD"

QList<int> idsOf(const QList<std::shared_ptr<db::Entity>>& entities)
{
    QList<int> ids;
    for (const auto& entity : entities)
        ids << entity->getId();
    return ids;
}

// Goes through a hash set, so the order of the ids is lost: {4, 4, 2} comes back as 2 and 4 in
// either order. Callers must not rely on the sequence.
QList<int> unique(const QList<int>& ids)
{
    return QSet<int>(ids.begin(), ids.end()).values();
}

[[noreturn]] void refuse(const QString& why)
{
    throw APIException(APIException::InvalidData, why);
}

// The hashes are the controllers' and terminals' own business.
void dropPasswordHashes(DataSet& data)
{
    for (const auto& entity : data.getEntities().value(EntityType::ACU))
        std::static_pointer_cast<db::ACU>(entity)->setPasswordHash(QString());
    for (const auto& entity : data.getEntities().value(EntityType::WorktimeTerminal))
        std::static_pointer_cast<db::WorktimeTerminal>(entity)->setPasswordHash(QString());
}

// Relations are filed under the tag followed by the relation's type name. A tag that was not used
// gives an empty set, so callers can join the results without checking.
QSet<RelationWithKeys> tagged(const DataSet& set, const QString& tag)
{
    return set.getTaggedRelations().value(tag + db::DoorsMonitorRelation::typeName);
}

// What a tile names: the doors' own profiles, the one each door was last
// sent, and the built-in ones, which a door kept open or closed runs.
void addDoorProfiles(StoreEntityService& store, DataSet& data, const QList<int>& doors)
{
    QList<int> profiles = addCurrentLinks(store, data, HandleType::DoorProfileDoorRelation_DoorProfilesHandle, doors);
    QSet<int> lastSent;
    for (const auto& door : data.getEntities().value(EntityType::Door))
        lastSent << std::static_pointer_cast<db::Door>(door)->getLastSetDoorProfile();
    // A door keeps the number of the profile last sent, not its id, so all current profiles are
    // searched to turn numbers into ids. With a last sent number of 5, the profile whose
    // getNumber() is 5 is added even if no link joins it to the door.
    for (const auto& entity : store.getAll(EntityType::DoorProfile, EntityQueryMethod::Current)) {
        const auto profile = std::static_pointer_cast<db::DoorProfile>(entity);
        if (profile->getIsBuiltIn() || lastSent.contains(profile->getNumber()))
            profiles << profile->getId();
    }
    // A built-in profile may also be linked to a door and so be listed twice; the repeats go
    // before loading.
    addCurrentEntities(store, data, EntityType::DoorProfile, unique(profiles));
}

} // namespace

PinnedDoorsStore::PinnedDoorsStore(std::shared_ptr<StoreEntityService> store) : _store(std::move(store))
{
    Q_ASSERT(_store);
}

// The doors of a profile that is not built in, or all doors.
QList<int> PinnedDoorsStore::doorsShown(std::optional<int> monitorProfileId) const
{
    const QList<int> all = idsOf(_store->getAll(EntityType::Door, EntityQueryMethod::Current));
    if (!monitorProfileId)
        return all;
    const auto profile = std::static_pointer_cast<db::MonitorProfile>(
        _store->getById(EntityType::MonitorProfile, *monitorProfileId, EntityQueryMethod::Current));
    // A missing profile is an error and not an empty list, so a caller can tell it from a profile
    // that has no doors.
    if (!profile)
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("The monitor profile no longer exists."));
    if (profile->getIsBuiltIn())
        return all;
    QList<int> doors;
    for (const auto& link : currentLinks(*_store, HandleType::DoorsMonitorRelation_DoorsHandle, {*monitorProfileId})) {
        // A link may still name a door that is not among the current ones; such doors are left
        // out.
        if (all.contains(link.secondId))
            doors << link.secondId;
    }
    return unique(doors);
}

std::shared_ptr<DataSet> PinnedDoorsStore::read(std::optional<int> monitorProfileId) const
{
    // Comes first so that a profile that does not exist throws before anything is collected.
    const QList<int> doors = doorsShown(monitorProfileId);
    auto data = std::make_shared<DataSet>();
    StoreEntityService& store = *_store;
    addCurrentEntities(store, *data, EntityType::Door, doors);
    // One hop: adds the links of the owners and the entities at their far end, then returns the
    // far ids without repeats. The result is kept where another hop starts from it, as with zones
    // and readers.
    const auto linked = [&](HandleType handle, const QList<int>& owners, EntityType type) {
        const QList<int> far = unique(addCurrentLinks(store, *data, handle, owners));
        addCurrentEntities(store, *data, type, far);
        return far;
    };
    QList<int> profiles =
        linked(HandleType::DoorsMonitorRelation_MonitorProfilesHandle, doors, EntityType::MonitorProfile);
    // Profiles are otherwise reached only through their doors, so a requested one with no doors,
    // or a built-in one without links to them, would be absent from the answer.
    if (monitorProfileId && !profiles.contains(*monitorProfileId))
        addCurrentEntities(store, *data, EntityType::MonitorProfile, {*monitorProfileId});
    linked(HandleType::DoorCurrentStatusRelation_CurrentStatusHandle, doors, EntityType::DoorStatus);
    // Needs the doors added above.
    addDoorProfiles(store, *data, doors);
    const QList<int> zones = linked(HandleType::ZoneDoorRelation_ZonesHandle, doors, EntityType::AccessZone);
    // The global masterlocks of those zones, for the tiles' menus.
    linked(HandleType::MasterlockConfigGlobalZonesRelation_GlobalMasterlockConfigsHandle, zones,
           EntityType::MasterlockConfigGlobal);
    const QList<int> readers = linked(HandleType::DoorReaderRelation_ReadersHandle, doors, EntityType::Reader);
    linked(HandleType::ReaderACURelation_AcuHandle, readers, EntityType::ACU);
    linked(HandleType::ACUMasterlockConfigReadersRelation_MasterlockConfigHandle, readers,
           EntityType::MasterlockConfigACU);
    linked(HandleType::DoorCameraRelation_CamerasHandle, doors, EntityType::Camera);
    linked(HandleType::MapDoorRelation_MapHandle, doors, EntityType::Map);
    linked(HandleType::InterlockConfigDoorsRelation_InterlockConfigHandle, doors, EntityType::InterlockConfig);
    // Terminals do not depend on the doors shown: all current ones are added, whichever profile
    // was asked for.
    const QList<int> terminals = idsOf(store.getAll(EntityType::WorktimeTerminal, EntityQueryMethod::Current));
    addCurrentEntities(store, *data, EntityType::WorktimeTerminal, terminals);
    linked(HandleType::WorktimeTerminalCameraRelation_CameraHandle, terminals, EntityType::Camera);
    dropPasswordHashes(*data);
    return data;
}

QList<common::DoorStatusData> PinnedDoorsStore::statuses(const QList<int>& doorIds) const
{
    // Repeated ids give one entry and ids without a current door give none, so the answer can be
    // shorter than the request and in another order. The doors are clones, as are the statuses
    // below, which keeps changes to the result away from the store's own objects.
    const auto doors =
        StoreEntityService::cloned(_store->getManyById(EntityType::Door, unique(doorIds), EntityQueryMethod::Current));
    const auto statusOf =
        _store->getRelationsOf(HandleType::DoorCurrentStatusRelation_CurrentStatusHandle, idsOf(doors),
                               common::RelationQueryMethod::Current, EntityQueryMethod::Current);
    // The door's profiles travel with its status: a client replaces the ones it holds with them.
    QHash<int, QList<common::RelationWithKeys>> profilesOf;
    // The second key of these links is the door, the first the profile.
    for (const auto& link : currentLinks(*_store, HandleType::DoorProfileDoorRelation_DoorProfilesHandle, idsOf(doors)))
        profilesOf[link.secondId] << link;
    QList<common::DoorStatusData> out;
    for (const auto& door : doors) {
        common::DoorStatusData data;
        data.door_ = std::static_pointer_cast<db::Door>(door);
        const auto status = statusOf.value(door->getId());
        // A door without a current status is still returned, with doorStatus_ left unset.
        if (!status.isEmpty() && status.first().first)
            data.doorStatus_ = std::static_pointer_cast<db::DoorStatus>(status.first().first->clone());
        data.doorProfileRelations_ = profilesOf.value(door->getId());
        data.lastSetDoorProfileId_ = data.door_->getLastSetDoorProfile();
        out << data;
    }
    return out;
}

// Works on pairs of profile and door. If the set creates (3, 7) while (3, 7) and (3, 8) are
// stored, the old (3, 7) is deleted, the new one is created and (3, 8) stays as it is.
void PinnedDoorsStore::saveOrder(const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        refuse(QStringLiteral("No changes were given."));
    requireOnlyKinds(*changes, {}, {db::RelationType::DoorsMonitorRelation},
                     QStringLiteral("Only the order of the doors of a monitor profile can be saved here."));
    // An updated link is written anew like a created one: the stored one goes.
    const auto written = tagged(*changes, DataSet::createdTag) + tagged(*changes, DataSet::updatedTag);
    // Pairs from all three tags, so a door that is only unlinked is deleted below without being
    // written again.
    QSet<QPair<int, int>> touched;
    for (const auto& link : written + tagged(*changes, DataSet::deletedTag))
        touched << qMakePair(link.firstId, link.secondId);

    Transaction transaction(_store->transactions());
    _store->keepLockedInTransaction(QStringLiteral("pinned-doors"));
    // Both locks come before the stored links are read. Otherwise two saves could read the same
    // old links, and the later one would not delete what the earlier one had just written.
    SqlRunner::lockAcrossWorkstations(_store->connections().database(), WorkstationLockKey);
    auto write = std::make_shared<DataSet>();
    QSet<int> profiles;
    for (const auto& pair : touched)
        profiles << pair.first;
    // The deletion uses the relation as stored now and not the caller's copy, which may be out of
    // date. A pair with nothing stored simply adds no deletion.
    for (const auto& stored : currentLinks(*_store, HandleType::DoorsMonitorRelation_DoorsHandle, profiles.values())) {
        if (touched.contains(qMakePair(stored.firstId, stored.secondId)))
            write->addRelations({stored}, DataSet::deletedTag + db::DoorsMonitorRelation::typeName);
    }
    QSet<QPair<int, int>> added;
    for (const auto& link : written) {
        if (added.contains(qMakePair(link.firstId, link.secondId)))
            continue; // once per door and profile
        added << qMakePair(link.firstId, link.secondId);
        if (!std::dynamic_pointer_cast<db::DoorsMonitorRelation>(link.relation))
            refuse(QStringLiteral("Only the order of the doors of a monitor profile can be saved here."));
        // Checked under the locks and before persisting, so a link to a profile or door that has
        // gone stops the whole save and none of its links are persisted.
        if (!_store->getById(EntityType::MonitorProfile, link.firstId, EntityQueryMethod::Current)
            || !_store->getById(EntityType::Door, link.secondId, EntityQueryMethod::Current))
            throw APIException(APIException::ResourceNotAvailable,
                               QStringLiteral("The monitor profile or the door no longer exists."));
        write->addRelations({RelationWithKeys(link.relation, link.firstId, link.secondId)},
                            DataSet::createdTag + db::DoorsMonitorRelation::typeName);
    }
    _store->persistDataSet(write);
    transaction.commit();
}

} // namespace sarvik::backend
