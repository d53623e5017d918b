/*
 * Serves and changes access privileges as sets of records and links, read from and written to the
 * entity store. The reading side loads one fixed selection, and the dialog's reading cuts that
 * result down step by step, each cut working on what the one before left. The writing side first
 * checks the sent set by itself, then opens a transaction, takes the named lock, looks for other
 * sessions' locks and vanished records, and only then persists and commits. Saving and revoking
 * share the lock name and the lock check. The relation lists at the top decide which links count
 * as subject, location or time profile, so the checks, the lock requests and the accepted kinds
 * all follow them.
 */
#include "sarvik/backend/access/private/PrivilegeStore.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/ResourceLockStore.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessPrivilegeGrantorRelation.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/User.h"

#include <QHash>
#include <QMultiMap>
#include <QSet>
#include <QStringList>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;
using db::RelationType;

namespace {

// The links of a privilege, each with the privilege as its second side.
const QList<RelationType>& subjectLinks()
{
    // Code below relies on the privilege being secondId and the subject firstId in each of these
    // types. A type added here is at once accepted in saves, counted as a subject and included in
    // the lock check.
    static const QList<RelationType> links{
        RelationType::UserPrivilegesRelation, RelationType::AccessGroupPrivilegesRelation,
        RelationType::GuestTypePrivilegesRelation, RelationType::Truck_TruckPrivilegesRelation,
        RelationType::Truck_VehicleGroupPrivilegesRelation};
    return links;
}

// Same shape as the subject links: the zone or reader is firstId, the privilege secondId.
const QList<RelationType>& locationLinks()
{
    static const QList<RelationType> links{RelationType::ZonePrivilegesRelation,
                                           RelationType::ReaderPrivilegesRelation};
    return links;
}

// What a save may send (the dialog's and the access map's): no grantor.
QList<RelationType> savedLinks()
{
    // Five subject types, two location types and the time profile link make eight.
    // requireOnlyKinds() gets this list as the accepted relations, so a set that brings its own
    // grantor link is refused before stampGrants() adds the real one.
    return subjectLinks() + locationLinks() + QList<RelationType>{RelationType::PrivilegesTimeProfileRelation};
}

const BulkDataReader::Selection& privilegeData()
{
    // Built on the first call and shared by later ones. The memberships of users and vehicles are
    // not part of it; read() adds them itself.
    static const BulkDataReader::Selection selection{
        // The controllers only to name and find their readers.
        {EntityType::AccessZone, EntityType::Reader, EntityType::Door, EntityType::ACU, EntityType::AccessPrivilege,
         EntityType::TimeProfile, EntityType::Administrator, EntityType::User, EntityType::AccessGroup,
         EntityType::Truck_Truck, EntityType::Truck_VehicleGroup, EntityType::GuestType},
        savedLinks()
            + QList<RelationType>{RelationType::AccessPrivilegeGrantorRelation, RelationType::DoorReaderRelation,
                                  RelationType::ReaderACURelation, RelationType::ZoneDoorRelation},
        EntityQueryMethod::Current};
    return selection;
}

// The entity type of a relation's first or second side.
EntityType sideOf(RelationType type, bool first)
{
    // The sides come from the model descriptor by name, so callers need no table of their own
    // telling which entity a relation's firstId or secondId belongs to.
    const auto model = db::ModelDescriptors::getLatestModelDescriptor();
    const auto* relation = model->relationByTypeId(int(type));
    Q_ASSERT(relation);
    const auto* side = model->entityByName(first ? relation->entity1Name() : relation->entity2Name());
    Q_ASSERT(side);
    return EntityType(side->getTypeId());
}

// Drops the entities of the type that keep() refuses, and their links.
void keepOnly(DataSet& data, EntityType type, const std::function<bool(int id)>& keep)
{
    // Entities and links are gathered first and removed after each loop, so that no container
    // changes while it is being walked.
    DataSet::EntitySet dropped;
    QSet<int> droppedIds;
    for (const auto& entity : data.getEntities().value(type)) {
        if (!keep(entity->getId())) {
            dropped << entity;
            droppedIds << entity->getId();
        }
    }
    data.removeEntities(dropped);
    DataSet::RelationSet links;
    for (auto it = data.getRelations().begin(); it != data.getRelations().end(); ++it) {
        // Ids are unique only within one entity type, so a link is matched on the side that really
        // has this type. Dropping user 7 removes the user links with firstId 7, but leaves a zone
        // link whose firstId is also 7.
        const bool onFirst = sideOf(it.key(), true) == type;
        const bool onSecond = sideOf(it.key(), false) == type;
        for (const auto& link : it.value()) {
            if ((onFirst && droppedIds.contains(link.firstId)) || (onSecond && droppedIds.contains(link.secondId)))
                links << link;
        }
    }
    data.removeRelations(links);
}

// The first sides' ids of the links of the types.
QSet<int> firstIds(const DataSet& data, const QList<RelationType>& types)
{
    // Ids of several relation types would mix in one set, where user 5 and vehicle 5 look the
    // same. A caller that needs to tell them apart asks for one type at a time.
    QSet<int> ids;
    for (const auto type : types) {
        for (const auto& link : data.getRelations().value(type))
            ids << link.firstId;
    }
    return ids;
}

// The group's side of a membership: users name their group second, vehicle groups their vehicles first.
int groupOf(const RelationWithKeys& link, bool groupFirst)
{
    return groupFirst ? link.firstId : link.secondId;
}

// The opposite end to groupOf(); both must be given the same groupFirst, false for access groups
// and true for vehicle groups.
int memberOf(const RelationWithKeys& link, bool groupFirst)
{
    return groupFirst ? link.secondId : link.firstId;
}

// "id;count" of each group with members, joined by "|".
QString memberCounts(const QSet<RelationWithKeys>& memberships, bool groupFirst)
{
    // The map sorts by group id, which gives the text a stable order. Two links of group 3 and one
    // of group 8 become "3;2|8;1"; a group without links does not appear, and no links at all give
    // an empty text.
    QMap<int, int> counts;
    for (const auto& link : memberships)
        counts[groupOf(link, groupFirst)] += 1;
    QStringList parts;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        parts << QStringLiteral("%1;%2").arg(it.key()).arg(it.value());
    return parts.join(QLatin1Char('|'));
}

QSet<int> members(const QSet<RelationWithKeys>& memberships, bool groupFirst)
{
    QSet<int> ids;
    for (const auto& link : memberships)
        ids << memberOf(link, groupFirst);
    return ids;
}

// Of the operators only the grantors of the privileges the set holds.
void keepOnlyGrantors(DataSet& data)
{
    // Reads the grantor links still in the set, where the privilege is firstId and the operator
    // secondId. It therefore has to run again whenever privileges have been dropped, or operators
    // would stay whose privileges are gone.
    QSet<int> grantors;
    for (const auto& link : data.getRelations().value(RelationType::AccessPrivilegeGrantorRelation))
        grantors << link.secondId;
    keepOnly(data, EntityType::Administrator, [&](int id) { return grantors.contains(id); });
}

// What a refusal calls the subject, location or time profile a link names.
QString endName(EntityType type)
{
    static const QMap<EntityType, QString> names{{EntityType::User, QStringLiteral("user")},
                                                 {EntityType::AccessGroup, QStringLiteral("access group")},
                                                 {EntityType::GuestType, QStringLiteral("guest type")},
                                                 {EntityType::Truck_Truck, QStringLiteral("vehicle")},
                                                 {EntityType::Truck_VehicleGroup, QStringLiteral("vehicle group")},
                                                 {EntityType::AccessZone, QStringLiteral("access zone")},
                                                 {EntityType::Reader, QStringLiteral("reader")},
                                                 {EntityType::TimeProfile, QStringLiteral("time profile")}};
    // The fallback keeps the refusal readable for a type that is not in the map.
    return names.value(type, QStringLiteral("subject, location or time profile"));
}

bool isRemovalTag(const QString& tag)
{
    // A tag is the action followed by the type name, so the prefix alone tells a removal from an
    // addition, whatever the type.
    return tag.startsWith(DataSet::deletedTag);
}

// The links the set adds (or removes) by relation type.
QMultiMap<RelationType, RelationWithKeys> linksTagged(const DataSet& changes, bool removals)
{
    QMultiMap<RelationType, RelationWithKeys> out;
    const auto& tagged = changes.getTaggedRelations();
    for (auto it = tagged.begin(); it != tagged.end(); ++it) {
        // Each tag that does not mark a removal counts as an addition, so the two calls, with true
        // and with false, split the tagged links between them.
        if (isRemovalTag(it.key()) != removals)
            continue;
        for (const auto& link : it.value()) {
            // The tag is text and does not give the relation type as an enum value, so the type is
            // found by looking the link up among the set's relations of each type that may be
            // saved.
            for (const auto type : savedLinks()) {
                if (changes.getRelations().value(type).contains(link))
                    out.insert(type, link);
            }
        }
    }
    return out;
}

QSet<int> privilegesTagged(const DataSet& changes, const QString& tag)
{
    QSet<int> ids;
    // The key must be built just as the set tags it, action first and type name after. An unknown
    // key gives an empty set, not an error.
    for (const auto& entity : changes.getTaggedEntities().value(tag + db::AccessPrivilege::typeName))
        ids << entity->getId();
    return ids;
}

// Marked as never returning, so that code after a call may rely on the refused condition not
// holding.
[[noreturn]] void refuseInvalid(const QString& why)
{
    throw APIException(APIException::InvalidData, why);
}

// Every created privilege has one subject, one location and one time
// profile; a privilege that stays keeps its links.
void requireWholePrivileges(const DataSet& changes)
{
    if (!privilegesTagged(changes, DataSet::updatedTag).isEmpty())
        refuseInvalid(QStringLiteral("An access privilege is never changed, only replaced."));
    const QSet<int> created = privilegesTagged(changes, DataSet::createdTag);
    const QSet<int> ended = privilegesTagged(changes, DataSet::deletedTag);
    // Links per new privilege, keyed by its id. A missing key reads as 0 later, so a privilege
    // sent without any link fails the count just as one with two subjects does.
    QHash<int, int> subjects;
    QHash<int, int> locations;
    QHash<int, int> profiles;
    // The subject and the location of each new privilege: (link type, id).
    QHash<int, QPair<int, int>> subjectOf;
    QHash<int, QPair<int, int>> locationOf;
    const auto added = linksTagged(changes, false);
    for (auto it = added.begin(); it != added.end(); ++it) {
        // A link may only be added to a privilege created in the same set. Otherwise a stored one
        // would gain a second subject or location without being replaced.
        if (!created.contains(it.value().secondId))
            refuseInvalid(QStringLiteral("The links of a stored access privilege cannot be changed."));
        const bool subject = subjectLinks().contains(it.key());
        // What is neither a subject nor a location link can only be the time profile link, since
        // linksTagged() returns no types beyond savedLinks().
        auto& count = subject ? subjects : locationLinks().contains(it.key()) ? locations : profiles;
        count[it.value().secondId] += 1;
        if (subject)
            subjectOf[it.value().secondId] = qMakePair(int(it.key()), it.value().firstId);
        else if (locationLinks().contains(it.key()))
            locationOf[it.value().secondId] = qMakePair(int(it.key()), it.value().firstId);
    }
    // A cell is a subject and a location, each with its link type, so user 5 and access group 5 at
    // one reader are two cells.
    QSet<QPair<QPair<int, int>, QPair<int, int>>> cells;
    for (const int id : created) {
        // Checked before the cell is built: with each count at exactly one, subjectOf and
        // locationOf hold the privilege's only subject and location, not the last of several.
        if (subjects.value(id) != 1 || locations.value(id) != 1 || profiles.value(id) != 1)
            refuseInvalid(
                QStringLiteral("An access privilege needs exactly one subject, one location and one time profile."));
        const auto cell = qMakePair(subjectOf.value(id), locationOf.value(id));
        // Two new privileges of user 5 at reader 9 are refused even when their time profiles
        // differ, because the time profile is not part of the cell.
        if (cells.contains(cell))
            refuseInvalid(QStringLiteral("A subject has one new access privilege at a location."));
        cells << cell;
    }
    const auto removed = linksTagged(changes, true);
    for (const auto& link : removed) {
        // Links may go only together with their privilege; taking one from a privilege that stays
        // would leave it without a subject, location or time profile.
        if (!ended.contains(link.secondId))
            refuseInvalid(QStringLiteral("The links of a stored access privilege cannot be changed."));
    }
}

} // namespace

PrivilegeStore::PrivilegeStore(std::shared_ptr<StoreEntityService> store, BackendClock clock)
    : _store(std::move(store)), _clock(std::move(clock))
{
    // The clock is handed to the lock store on each lock check, so an empty one would fail only
    // there. The assertion catches it at construction in debug builds.
    Q_ASSERT(_clock);
}

std::shared_ptr<DataSet> PrivilegeStore::read() const
{
    auto data = BulkDataReader::read(*_store, privilegeData());
    // Added before any filtering, as readDialog() needs the full memberships to tell who is
    // grouped and to count the members it leaves out.
    data->addRelations(_store->getRelationRecords(RelationType::AccessGroupUserRelation, EntityQueryMethod::Current));
    data->addRelations(
        _store->getRelationRecords(RelationType::Truck_VehicleGroupTrucksRelation, EntityQueryMethod::Current));
    // The selection loads all current operators; those who granted none of the loaded privileges
    // are dropped here.
    keepOnlyGrantors(*data);
    return data;
}

common::UserDataResponse PrivilegeStore::readDialog(std::optional<int> readerId, std::optional<int> accessZoneId,
                                                    std::optional<int> accessGroupId, std::optional<int> userId,
                                                    std::optional<int> vehicleId,
                                                    std::optional<int> vehicleGroupId) const
{
    auto data = read();
    // Both membership sets are taken before the cuts below, which also remove the links of dropped
    // users and vehicles. Taken later, grouped users would look ungrouped and the counts would be
    // too low.
    const auto groupMembers = data->getRelations().value(RelationType::AccessGroupUserRelation);
    const auto vehicleMembers = data->getRelations().value(RelationType::Truck_VehicleGroupTrucksRelation);

    // The privileges of the given entities, whatever their other side.
    const QList<std::pair<std::optional<int>, RelationType>> given{
        {readerId, RelationType::ReaderPrivilegesRelation},
        {accessZoneId, RelationType::ZonePrivilegesRelation},
        {accessGroupId, RelationType::AccessGroupPrivilegesRelation},
        {userId, RelationType::UserPrivilegesRelation},
        {vehicleId, RelationType::Truck_TruckPrivilegesRelation},
        {vehicleGroupId, RelationType::Truck_VehicleGroupPrivilegesRelation}};
    // An id that was not given matches nothing, and the matches of the given ones are joined.
    // Reader 9 with user 5 shows the privileges at that reader and those of that user, not only
    // the ones they share; with no id at all, no privilege is shown.
    QSet<int> shown;
    for (const auto& [id, type] : given) {
        for (const auto& link : data->getRelations().value(type)) {
            if (id && link.firstId == *id)
                shown << link.secondId;
        }
    }
    keepOnly(*data, EntityType::AccessPrivilege, [&](int id) { return shown.contains(id); });
    // read() kept the grantors of all privileges; this second pass drops those whose privileges
    // were just cut.
    keepOnlyGrantors(*data);

    // Visitors and group members are not offered, members being offered
    // through their groups; those of a shown privilege stay for its row, a
    // member with his membership, so that he is still not offered alone.
    // Users and vehicles are numbered apart: each kind by its own privileges.
    const QSet<int> usersShown = firstIds(*data, {RelationType::UserPrivilegesRelation});
    // Access group memberships name the user first, vehicle group memberships the vehicle second,
    // hence false here and true for the vehicles below.
    const QSet<int> grouped = members(groupMembers, false);
    keepOnly(*data, EntityType::User, [&](int id) {
        const auto user = std::static_pointer_cast<db::User>(data->getEntity(EntityType::User, id));
        return usersShown.contains(id) || (!grouped.contains(id) && user && !user->getIsGuest());
    });
    const QSet<int> vehiclesShown = firstIds(*data, {RelationType::Truck_TruckPrivilegesRelation});
    const QSet<int> groupedVehicles = members(vehicleMembers, true);
    keepOnly(*data, EntityType::Truck_Truck, [&](int id) {
        const auto vehicle = std::static_pointer_cast<db::Truck_Truck>(data->getEntity(EntityType::Truck_Truck, id));
        return vehiclesShown.contains(id) || (!groupedVehicles.contains(id) && vehicle && !vehicle->getIsGuest());
    });

    // The members not served go as counts.
    common::UserDataResponse response;
    // The response shares the set that the cuts were made on, so the differences below see exactly
    // the memberships that are served.
    response.dataSet_ = data;
    // All memberships minus those still in the set. If group 4 has users 10, 11 and 12 and only
    // user 10 stays for a shown privilege, his membership is served and the entry reads "4;2", so
    // the served links and the count add up to three.
    response.values_.insert(
        QStringLiteral("groups"),
        memberCounts(groupMembers - data->getRelations().value(RelationType::AccessGroupUserRelation), false));
    response.values_.insert(
        QStringLiteral("vehicle_groups"),
        memberCounts(vehicleMembers - data->getRelations().value(RelationType::Truck_VehicleGroupTrucksRelation),
                     true));
    return response;
}

void PrivilegeStore::applyChanges(const std::shared_ptr<DataSet>& changes, const Caller& caller)
{
    if (!changes)
        refuseInvalid(QStringLiteral("No changes were given."));
    // These two checks need only the sent set, so a malformed one is refused before a transaction
    // or lock is taken. The kinds come first, because the next check takes for granted that no
    // other link types are present.
    requireOnlyKinds(*changes, {EntityType::AccessPrivilege}, savedLinks(),
                     QStringLiteral("Only access privileges and their links can be saved here."));
    requireWholePrivileges(*changes);

    Transaction transaction(_store->transactions());
    // revoke() uses the same name, so the two cannot end the same privilege between each other's
    // check and write. The name must stay identical in both.
    _store->keepLockedInTransaction(QStringLiteral("access-privileges"));
    requireNotLockedByOthers(changes, caller);
    const auto ended = privilegesTagged(*changes, DataSet::deletedTag);
    // The ids form a set without repeats, so fewer records than ids means that at least one
    // privilege is no longer current.
    if (_store->getManyById(EntityType::AccessPrivilege, ended.values(), EntityQueryMethod::Current).size()
        != ended.size())
        throw APIException(APIException::ResourceNotAvailable,
                           QStringLiteral("The access privilege no longer exists."));
    // Also one whose row is still there, closed by a removal since it was read.
    const auto added = linksTagged(*changes, false);
    for (auto it = added.begin(); it != added.end(); ++it) {
        // In all saved link types the first side is the subject, location or time profile, while
        // the second is the new privilege, which is not stored yet and must not be looked up.
        const EntityType side = sideOf(it.key(), true);
        if (!_store->getById(side, it.value().firstId, EntityQueryMethod::Current))
            throw APIException(APIException::ResourceNotAvailable,
                               QStringLiteral("The %1 no longer exists.").arg(endName(side)));
    }
    // Has to follow the check of kinds, which would refuse the grantor links, and precede the
    // persist, which writes them along with the privileges.
    stampGrants(*changes, caller);
    _store->persistDataSet(changes);
    transaction.commit();
}

void PrivilegeStore::revoke(const QList<int>& privilegeIds, const Caller& caller)
{
    Transaction transaction(_store->transactions());
    _store->keepLockedInTransaction(QStringLiteral("access-privileges"));
    const auto privileges = _store->getManyById(EntityType::AccessPrivilege, privilegeIds, EntityQueryMethod::Current);
    // Nothing has been written yet, so leaving without a commit loses nothing. Unlike
    // applyChanges(), ids without a current privilege are simply absent from the result.
    if (privileges.isEmpty())
        return;
    auto ended = std::make_shared<DataSet>();
    ended->addEntities(DataSet::EntitySet(privileges.begin(), privileges.end()),
                       DataSet::deletedTag + db::AccessPrivilege::typeName);
    // This set has no links, so only the privileges themselves and their set are checked, not
    // their subjects or locations.
    requireNotLockedByOthers(ended, caller);
    _store->persistDataSet(ended);
    transaction.commit();
}

// Whoever edits a privilege, its set or an entity it links keeps this save out.
void PrivilegeStore::requireNotLockedByOthers(const std::shared_ptr<DataSet>& changes, const Caller& caller) const
{
    using common::LockableResource;
    const auto read = common::ResourceLockType::Read; // conflicts with writers only
    ResourceLockStore::LockMap wanted;
    // A new privilege for user 5 at reader 9 with time profile 2 asks for seven locks: the
    // privilege set, then the set and the record of the user, the reader and the time profile. An
    // ended privilege adds one for itself.
    wanted.insert({LockableResource::EntitySetKind, EntityType::AccessPrivilege, -1}, read);
    for (const int id : privilegesTagged(*changes, DataSet::deletedTag))
        wanted.insert({LockableResource::EntityKind, EntityType::AccessPrivilege, id}, read);
    const auto added = linksTagged(*changes, false);
    for (auto it = added.begin(); it != added.end(); ++it) {
        const EntityType side = sideOf(it.key(), true);
        wanted.insert({LockableResource::EntitySetKind, side, -1}, read);
        wanted.insert({LockableResource::EntityKind, side, it.value().firstId}, read);
    }
    ResourceLockStore locks(_store->connections(), _store->transactions(), _clock);
    ResourceLockStore::refuseFor(
        locks.conflictingNames(wanted, {caller.context.token, caller.admin ? caller.admin->getUsername() : QString()}));
}

// The grantor and the grant time are the backend's: the caller's operator and
// the store's clock. A new privilege holds until it is ended.
void PrivilegeStore::stampGrants(DataSet& changes, const Caller& caller) const
{
    const QSet<int> created = privilegesTagged(changes, DataSet::createdTag);
    DataSet::RelationSet grants;
    for (const auto& entity : changes.getTaggedEntities().value(DataSet::createdTag + db::AccessPrivilege::typeName)) {
        const auto privilege = std::static_pointer_cast<db::AccessPrivilege>(entity);
        // Clears whatever validity came with the sent record, so the caller cannot choose when a
        // privilege starts or ends.
        privilege->setHistoricValidFrom(QDateTime());
        privilege->setHistoricValidTo(QDateTime());
        // Without an operator no grantor link is made and the privileges are saved without one.
        if (caller.admin)
            grants << RelationWithKeys(std::make_shared<db::AccessPrivilegeGrantorRelation>(), entity->getId(),
                                       caller.admin->getId());
    }
    // One operator grants the whole set, so there is either a link for each created privilege or
    // none.
    Q_ASSERT(grants.isEmpty() || grants.size() == created.size());
    // The created tag with the relation's type name marks the links as new records to be written
    // with the set.
    if (!grants.isEmpty())
        changes.addRelations(grants, DataSet::createdTag + db::AccessPrivilegeGrantorRelation::typeName);
}

} // namespace sarvik::backend
