/*
 * Gathers a door and what is linked to it into one data set. From the door it walks outwards: each
 * addRelated call adds the links of one handle and the entities at their far ends, and returns the
 * ids of those ends, which later calls take as owners. The order of calls therefore matters, as
 * readers, zones and profiles must be known before what hangs on them. Dropping dangling links and
 * removing secrets come last, over the finished set.
 */
#include "sarvik/backend/DoorDatasheetReader.h"

#include "sarvik/backend/APIDataSanitizer.h"
#include "sarvik/backend/BulkDataReader.h"
#include "sarvik/backend/DataSetScope.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/DataSet.h"

#include <QSet>

namespace sarvik::backend {

using db::EntityType;
using db::HandleType;
using db::RelationType;

namespace {

// Keeps the first occurrence of each id and the order of the rest: 5, 3, 5 becomes 5, 3.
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

// The links of the handle and the current entities at their far ends; the
// ids of those ends.
QList<int> addRelated(StoreEntityService& store, common::DataSet& data, HandleType handle, EntityType type,
                      const QList<int>& owners)
{
    // Several owners may share a far end, such as two readers on one controller, so the ids are
    // reduced to one each.
    const QList<int> far = unique(addCurrentLinks(store, data, handle, owners));
    // Users come as first-card users and as subjects: each once.
    QSet<int> held;
    for (const auto& entity : data.getEntities().value(type))
        held << entity->getId();
    QList<int> missing;
    for (const int id : far)
        if (!held.contains(id))
            missing << id;
    addCurrentEntities(store, data, type, missing);
    // The full list is returned, not just the missing ids, so the next step also follows the links
    // of entities that an earlier call had added.
    return far;
}

// Every relation the set may hold: a link whose far end was deleted is
// dropped, since the client's entity manager refuses such a set.
const QList<RelationType>& servedRelations()
{
    // The list must name the relation of each handle read below; links of a relation left out
    // would not be checked for a missing end.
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
        RelationType::ReaderPrivilegesRelation,
        RelationType::ZonePrivilegesRelation,
        RelationType::PrivilegesTimeProfileRelation,
        RelationType::AccessPrivilegeGrantorRelation,
        RelationType::UserPrivilegesRelation,
        RelationType::AccessGroupPrivilegesRelation,
    };
    return relations;
}

} // namespace

DoorDatasheetReader::DoorDatasheetReader(StoreEntityService& store) : store(store) {}

std::shared_ptr<common::DataSet> DoorDatasheetReader::read(int doorId, bool withPrivileges) const
{
    auto data = std::make_shared<common::DataSet>();
    // A deleted door is still shown, marked deleted.
    const auto door = store.getById(EntityType::Door, doorId, common::EntityQueryMethod::All);
    // An unknown id yields an empty set, not null or an exception.
    if (!door)
        return data;
    const auto clones = StoreEntityService::cloned({door});
    data->addEntities(common::DataSet::EntitySet(clones.begin(), clones.end()));
    const QList<int> doors{doorId};

    // These ids are the owners for the controller, area, masterlock, multicard and bag check
    // lookups further down, and for the readers' privileges.
    const QList<int> readers =
        addRelated(store, *data, HandleType::DoorReaderRelation_ReadersHandle, EntityType::Reader, doors);
    addRelated(store, *data, HandleType::ReaderACURelation_AcuHandle, EntityType::ACU, readers);
    const QList<int> zones =
        addRelated(store, *data, HandleType::ZoneDoorRelation_ZonesHandle, EntityType::AccessZone, doors);
    // Door to profile, profile to timeline group and group to timeline form a chain, each call fed
    // with the ids from the one before.
    const QList<int> profiles = addRelated(store, *data, HandleType::DoorProfileDoorRelation_DoorProfilesHandle,
                                           EntityType::DoorProfile, doors);
    const QList<int> groups = addRelated(store, *data, HandleType::DoorProfileDoorTimelineRelation_TimelineGroupsHandle,
                                         EntityType::TimelineGroup, profiles);
    addRelated(store, *data, HandleType::TimelineGroupTimelinesRelation_TimelinesHandle, EntityType::DoorTimeline,
               groups);
    addRelated(store, *data, HandleType::InterlockConfigDoorsRelation_InterlockConfigHandle,
               EntityType::InterlockConfig, doors);
    addRelated(store, *data, HandleType::ACUAntiPassbackAreaReadersRelation_AntiPassbackAreaHandle,
               EntityType::AntiPassbackAreaACU, readers);
    addRelated(store, *data, HandleType::ACUMasterlockConfigReadersRelation_MasterlockConfigHandle,
               EntityType::MasterlockConfigACU, readers);
    addRelated(store, *data, HandleType::ACUHeadcountAreaReadersRelation_HeadcountAreaHandle,
               EntityType::HeadcountAreaACU, readers);
    addRelated(store, *data, HandleType::MulticardConfigReaderRelation_MulticardConfigHandle,
               EntityType::MulticardConfig, readers);
    addRelated(store, *data, HandleType::BagcheckConfigReaderRelation_BagcheckConfigHandle, EntityType::BagcheckConfig,
               readers);
    addRelated(store, *data, HandleType::DoorFirstCardUsersRelation_FirstCardUsersHandle, EntityType::User, doors);

    if (withPrivileges) {
        // A privilege may cover both a reader and a zone of the door: 4, 5 from the readers and 5,
        // 6 from the zones give 4, 5, 6, so the lookups below ask for each privilege once.
        const QList<int> privileges =
            unique(addRelated(store, *data, HandleType::ReaderPrivilegesRelation_AccessPrivilegesHandle,
                              EntityType::AccessPrivilege, readers)
                   + addRelated(store, *data, HandleType::ZonePrivilegesRelation_AccessPrivilegesHandle,
                                EntityType::AccessPrivilege, zones));
        addRelated(store, *data, HandleType::PrivilegesTimeProfileRelation_TimeProfileHandle, EntityType::TimeProfile,
                   privileges);
        addRelated(store, *data, HandleType::AccessPrivilegeGrantorRelation_GrantorHandle, EntityType::Administrator,
                   privileges);
        // A user already in the set as a first-card user is not added again, but the links to the
        // privileges are.
        addRelated(store, *data, HandleType::UserPrivilegesRelation_UserHandle, EntityType::User, privileges);
        addRelated(store, *data, HandleType::AccessGroupPrivilegesRelation_AccessGroupHandle, EntityType::AccessGroup,
                   privileges);
    }
    // This has to wait until everything is in: run earlier, it would drop links whose far ends a
    // later call was still to add.
    BulkDataReader::dropDanglingRelations(*data, servedRelations());
    // Grantors and users go out without their secrets.
    APIDataSanitizer::sanitizeDataSet(*data, nullptr);
    return data;
}

} // namespace sarvik::backend
