#include "sarvik/backend/monitoring/private/DoorDatasheetReader.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/ModelDescriptors.h"

#include <QSet>

#include <algorithm>

namespace sarvik::backend {

using db::EntityType;
using db::HandleType;
using db::RelationType;

namespace {

QList<int> unique(const QList<int>& ids)
{
    QList<int> once;
    QSet<int> seen;
    for (const int id : ids) {
        if (!seen.contains(id)) {
            seen.insert(id);
            once << id;
        }
    }
    return once;
}

// The current links of the handle around the owners and clones of the
// current entities at their far ends, read in one pass; the far ends' ids.
// An entity already in the set (users come as managers and as subjects) is
// added once.
QList<int> addRelated(StoreEntityService& store, common::DataSet& data, HandleType handle, const QList<int>& owners)
{
    if (owners.isEmpty())
        return {};
    const bool ownerFirst = int(handle) > 0;
    const auto* relation = db::ModelDescriptors::getLatestModelDescriptor()->relationByHandle(int(handle));
    const auto type = RelationType(relation ? relation->getTypeId() : 0);
    auto found =
        store.getRelationsOf(handle, owners, common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    QSet<QPair<int, int>> held;
    const auto entities = data.getEntities();
    for (auto it = entities.cbegin(); it != entities.cend(); ++it)
        for (const auto& entity : it.value())
            held.insert({int(it.key()), entity->getId()});
    QSet<common::RelationWithKeys> links;
    StoreEntityService::EntityList fresh;
    QList<int> far;
    for (auto it = found.begin(); it != found.end(); ++it) {
        for (const auto& [entity, record] : it.value()) {
            if (!entity)
                continue;
            const int other = entity->getId();
            links << common::RelationWithKeys(record ? record : db::createRelation(type), ownerFirst ? it.key() : other,
                                              ownerFirst ? other : it.key());
            far << other;
            if (!held.contains({int(entity->getType()), other})) {
                held.insert({int(entity->getType()), other});
                fresh << entity;
            }
        }
    }
    if (!links.isEmpty())
        data.addRelations(links);
    // Only the fresh list holds them now: they need no copy.
    found.clear();
    if (!fresh.isEmpty())
        data.addEntities(BulkDataReader::detached(std::move(fresh)));
    return unique(far);
}

QSet<int> idsHeld(const common::DataSet& data, EntityType type)
{
    QSet<int> ids;
    for (const auto& entity : data.getEntities().value(type))
        ids << entity->getId();
    return ids;
}

// The current links of the handle around the privileges and the linked
// entities. A few privileges go through the links' index; a zone's many
// take one scan of the link table and one read of the linked entities
// instead of a joined read per block of owners.
void addPrivilegeLinks(StoreEntityService& store, common::DataSet& data, HandleType handle, EntityType other,
                       const QList<int>& privileges)
{
    constexpr int few = 500;
    if (privileges.size() <= few) {
        addRelated(store, data, handle, privileges);
        return;
    }
    const bool privilegeFirst = int(handle) > 0;
    const auto* relation = db::ModelDescriptors::getLatestModelDescriptor()->relationByHandle(int(handle));
    const auto type = RelationType(relation ? relation->getTypeId() : 0);
    const QList<int> others = store.getIds(other, common::ConstantPredicate::All, common::EntityQueryMethod::Current);
    const auto links = privilegeFirst
        ? BulkDataReader::relationsBetween(store, type, privileges, others, common::EntityQueryMethod::Current)
        : BulkDataReader::relationsBetween(store, type, others, privileges, common::EntityQueryMethod::Current);
    if (links.isEmpty())
        return;
    const QSet<int> held = idsHeld(data, other);
    QSet<int> wanted;
    for (const auto& link : links) {
        const int id = privilegeFirst ? link.secondId : link.firstId;
        if (!held.contains(id))
            wanted << id;
    }
    data.addRelations(common::DataSet::RelationMap{{type, links}});
    if (wanted.isEmpty())
        return;
    // Once most of the type is wanted, one read of all of it beats reading
    // the ids block by block.
    StoreEntityService::EntityList read;
    if (2 * wanted.size() >= others.size()) {
        read = store.getAll(other, common::EntityQueryMethod::Current);
        read.erase(std::remove_if(read.begin(), read.end(),
                                  [&](const auto& entity) { return !entity || !wanted.contains(entity->getId()); }),
                   read.end());
    } else {
        read = store.getManyById(other, QList<int>(wanted.begin(), wanted.end()), common::EntityQueryMethod::Current);
    }
    data.addEntities(BulkDataReader::detached(std::move(read)));
}

// Every relation the set may hold: a link whose far end was deleted is
// dropped, since the client's entity manager refuses such a set.
const QList<RelationType>& servedRelations()
{
    static const QList<RelationType> relations{
        RelationType::DoorReaderRelation,
        RelationType::ReaderACURelation,
        RelationType::ZoneDoorRelation,
        RelationType::DoorProfileDoorRelation,
        RelationType::DoorProfileDoorTimelineRelation,
        RelationType::TimelineGroupTimelinesRelation,
        RelationType::InterlockConfigDoorsRelation,
        RelationType::ACUAntiPassbackAreaReadersRelation,
        RelationType::ACUMasterlockConfigReadersRelation,
        RelationType::ACUHeadcountAreaReadersRelation,
        RelationType::MulticardConfigReaderRelation,
        RelationType::BagcheckConfigReaderRelation,
        RelationType::DoorFirstCardUsersRelation,
        RelationType::DoorCurrentStatusRelation,
        RelationType::ReaderPrivilegesRelation,
        RelationType::ZonePrivilegesRelation,
        RelationType::PrivilegesTimeProfileRelation,
        RelationType::AccessPrivilegeGrantorRelation,
        RelationType::UserPrivilegesRelation,
        RelationType::AccessGroupPrivilegesRelation,
    };
    return relations;
}

// The door's status, and the profile it reports running when that is not
// among the door's own: a door kept open or closed runs a built-in one.
void addRunningProfile(StoreEntityService& store, common::DataSet& data, const QList<int>& doors)
{
    addRelated(store, data, HandleType::DoorCurrentStatusRelation_CurrentStatusHandle, doors);
    const auto statuses = data.getEntities().value(EntityType::DoorStatus);
    if (statuses.isEmpty())
        return;
    const int number = std::static_pointer_cast<db::DoorStatus>(*statuses.begin())->getCurrentProfile();
    for (const auto& profile : data.getEntities().value(EntityType::DoorProfile)) {
        if (std::static_pointer_cast<db::DoorProfile>(profile)->getNumber() == number)
            return;
    }
    // Stored numbers are unique; of profiles sharing one, the first made.
    auto running = store.getRange(EntityType::DoorProfile,
                                  common::Predicate(common::Predicate::Equal, db::DoorProfile::Number, number),
                                  common::EntityQueryMethod::Current, 1);
    if (!running.isEmpty())
        data.addEntities(BulkDataReader::detached(std::move(running)));
}

} // namespace

DoorDatasheetReader::DoorDatasheetReader(StoreEntityService& store) : store(store) {}

std::shared_ptr<common::DataSet> DoorDatasheetReader::read(int doorId, bool withPrivileges) const
{
    auto data = std::make_shared<common::DataSet>();
    // A deleted door is still shown, marked deleted.
    const auto door = store.getById(EntityType::Door, doorId, common::EntityQueryMethod::All);
    if (!door)
        return data;
    const auto clones = StoreEntityService::cloned({door});
    data->addEntities(common::DataSet::EntitySet(clones.begin(), clones.end()));
    const QList<int> doors{doorId};

    const QList<int> readers = addRelated(store, *data, HandleType::DoorReaderRelation_ReadersHandle, doors);
    addRelated(store, *data, HandleType::ReaderACURelation_AcuHandle, readers);
    const QList<int> zones = addRelated(store, *data, HandleType::ZoneDoorRelation_ZonesHandle, doors);
    const QList<int> profiles = addRelated(store, *data, HandleType::DoorProfileDoorRelation_DoorProfilesHandle, doors);
    const QList<int> groups =
        addRelated(store, *data, HandleType::DoorProfileDoorTimelineRelation_TimelineGroupsHandle, profiles);
    addRelated(store, *data, HandleType::TimelineGroupTimelinesRelation_TimelinesHandle, groups);
    addRelated(store, *data, HandleType::InterlockConfigDoorsRelation_InterlockConfigHandle, doors);
    addRelated(store, *data, HandleType::ACUAntiPassbackAreaReadersRelation_AntiPassbackAreaHandle, readers);
    addRelated(store, *data, HandleType::ACUMasterlockConfigReadersRelation_MasterlockConfigHandle, readers);
    addRelated(store, *data, HandleType::ACUHeadcountAreaReadersRelation_HeadcountAreaHandle, readers);
    addRelated(store, *data, HandleType::MulticardConfigReaderRelation_MulticardConfigHandle, readers);
    addRelated(store, *data, HandleType::BagcheckConfigReaderRelation_BagcheckConfigHandle, readers);
    addRelated(store, *data, HandleType::DoorFirstCardUsersRelation_FirstCardUsersHandle, doors);
    addRunningProfile(store, *data, doors);

    if (withPrivileges) {
        const QList<int> privileges =
            unique(addRelated(store, *data, HandleType::ReaderPrivilegesRelation_AccessPrivilegesHandle, readers)
                   + addRelated(store, *data, HandleType::ZonePrivilegesRelation_AccessPrivilegesHandle, zones));
        addPrivilegeLinks(store, *data, HandleType::PrivilegesTimeProfileRelation_TimeProfileHandle,
                          EntityType::TimeProfile, privileges);
        addPrivilegeLinks(store, *data, HandleType::AccessPrivilegeGrantorRelation_GrantorHandle,
                          EntityType::Administrator, privileges);
        addPrivilegeLinks(store, *data, HandleType::UserPrivilegesRelation_UserHandle, EntityType::User, privileges);
        addPrivilegeLinks(store, *data, HandleType::AccessGroupPrivilegesRelation_AccessGroupHandle,
                          EntityType::AccessGroup, privileges);
    }
    BulkDataReader::dropDanglingRelations(*data, servedRelations());
    // Grantors and users go out without their secrets.
    APIDataSanitizer::sanitizeDataSet(*data, nullptr);
    return data;
}

} // namespace sarvik::backend
