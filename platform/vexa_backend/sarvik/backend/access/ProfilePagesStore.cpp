/*
 * Reads and changes time profiles, door profiles with their weekly groups and timelines, and the
 * dated assignments of door profiles to doors. Reads fetch a fixed selection in bulk and drop
 * dangling relations. Writes open a transaction, take a named lock, check the stored records,
 * persist and commit; the door writes also check the stored outcome before the commit, so a
 * refusal there skips it. Removing door profiles and saving assignments share one lock name, as
 * both change which profile a door has when. Seeding stands apart and adds only the built-in
 * profiles that are absent.
 */
#include "sarvik/backend/access/ProfilePagesStore.h"

#include "sarvik/backend/records/BuiltInDoorProfiles.h"
#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/TimelineGroup.h"

#include <QColor>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using common::Predicate;
using common::RelationWithKeys;
using db::EntityType;
using db::RelationType;

namespace {

// Seven low bits set, one for each weekday: 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127.
constexpr unsigned WholeWeek = 127;

// Being noreturn, it ends the caller's path as well: after a null check that refuses, the pointer
// can be used without an else branch.
[[noreturn]] void refuse(const QString& why)
{
    throw APIException(APIException::InvalidData, why);
}

// Entities and relations are selected by separate type lists, so a link may name an entity that
// the read did not bring. Only the relation types of the selection are pruned.
std::shared_ptr<DataSet> readPruned(StoreEntityService& store, const BulkDataReader::Selection& selection)
{
    auto data = BulkDataReader::read(store, selection);
    BulkDataReader::dropDanglingRelations(*data, selection.relations);
    return data;
}

// The selection is a local static, built on the first call and then shared by reference, so it
// does not depend on the order in which files initialise their globals.
const BulkDataReader::Selection& timeProfileData()
{
    static const BulkDataReader::Selection selection{
        {EntityType::TimeProfile, EntityType::TimelineGroup, EntityType::AccessTimeline},
        {RelationType::TimeProfileTimelineRelation, RelationType::TimelineGroupTimelinesRelation},
        EntityQueryMethod::Current};
    return selection;
}

// The next-profile relation has a door profile at both ends, so the one DoorProfile entry covers
// both.
const BulkDataReader::Selection& doorProfileData()
{
    static const BulkDataReader::Selection selection{
        {EntityType::DoorProfile, EntityType::TimelineGroup, EntityType::DoorTimeline, EntityType::Door,
         EntityType::InterlockConfig},
        {RelationType::DoorProfileDoorTimelineRelation, RelationType::TimelineGroupTimelinesRelation,
         RelationType::DoorProfileDoorRelation, RelationType::InterlockConfigDoorsRelation,
         RelationType::DoorProfileNextProfileRelation},
        EntityQueryMethod::Current};
    return selection;
}

// Compared with doorProfileData, this adds the users linked to doors as first-card users and
// leaves out the next-profile links.
const BulkDataReader::Selection& assignmentData()
{
    static const BulkDataReader::Selection selection{
        {EntityType::DoorProfile, EntityType::TimelineGroup, EntityType::DoorTimeline, EntityType::Door,
         EntityType::InterlockConfig, EntityType::User},
        {RelationType::DoorProfileDoorTimelineRelation, RelationType::TimelineGroupTimelinesRelation,
         RelationType::DoorProfileDoorRelation, RelationType::InterlockConfigDoorsRelation,
         RelationType::DoorFirstCardUsersRelation},
        EntityQueryMethod::Current};
    return selection;
}

// All instead of Current, since a history must also show what is no longer current. Groups and
// timelines are not read, so the profiles come without their week.
const BulkDataReader::Selection& historyData()
{
    static const BulkDataReader::Selection selection{
        {EntityType::Door, EntityType::DoorProfile}, {RelationType::DoorProfileDoorRelation}, EntityQueryMethod::All};
    return selection;
}

// The key is the deleted tag followed directly by the type name. A set without that key gives an
// empty result, not an error.
QSet<int> deletedIds(const DataSet& changes, const QString& typeName)
{
    QSet<int> ids;
    for (const auto& entity : changes.getTaggedEntities().value(DataSet::deletedTag + typeName))
        ids << entity->getId();
    return ids;
}

// The groups and timelines of the profiles, to go with them.
void addSchedulesOf(StoreEntityService& store, RelationType groupsOf, const QList<int>& profileIds,
                    EntityType timelineType, DataSet& removal)
{
    // Walks two levels down, with the child as the second id each time: profile to groups, then
    // groups to timelines. If profile 5 has groups 8 and 9, and these have timelines 20 and 21,
    // all four go into the removal.
    QList<int> groupIds;
    for (const auto& link : BulkDataReader::relationsOf(store, groupsOf, profileIds, EntityQueryMethod::Current))
        groupIds << link.secondId;
    QList<int> timelineIds;
    for (const auto& link : BulkDataReader::relationsOf(store, RelationType::TimelineGroupTimelinesRelation, groupIds,
                                                        EntityQueryMethod::Current))
        timelineIds << link.secondId;
    const auto groups = store.getManyById(EntityType::TimelineGroup, groupIds, EntityQueryMethod::Current);
    const auto timelines = store.getManyById(timelineType, timelineIds, EntityQueryMethod::Current);
    removal.addEntities(DataSet::EntitySet(groups.begin(), groups.end()),
                        DataSet::deletedTag + db::TimelineGroup::typeName);
    // The type name comes from the first timeline, because callers pass either access or door
    // timelines. That is why the list must be tested: first() needs at least one element.
    if (!timelines.isEmpty())
        removal.addEntities(DataSet::EntitySet(timelines.begin(), timelines.end()),
                            DataSet::deletedTag + timelines.first()->getTypeName());
}

// Whatever is not a time profile is taken for a door profile by an unchecked cast. A third kind of
// entity would need its own branch here and in requireRemovable.
QString profileName(const std::shared_ptr<db::Entity>& entity)
{
    if (const auto time = std::dynamic_pointer_cast<db::TimeProfile>(entity))
        return time->getName();
    return std::static_pointer_cast<db::DoorProfile>(entity)->getName();
}

// Callers run this for each profile before they persist, so one built-in profile among several
// refuses the whole removal.
void requireRemovable(const std::shared_ptr<db::Entity>& profile)
{
    const bool builtIn = profile->getType() == EntityType::TimeProfile
        ? std::static_pointer_cast<db::TimeProfile>(profile)->getIsBuiltIn()
        : std::static_pointer_cast<db::DoorProfile>(profile)->getIsBuiltIn();
    if (builtIn)
        refuse(QStringLiteral("The built-in profile \"%1\" cannot be removed.").arg(profileName(profile)));
}

// The stored profiles of the ids, each one present, else ResourceNotAvailable.
StoreEntityService::EntityList requireStored(StoreEntityService& store, EntityType type, const QList<int>& ids)
{
    // The count is compared with the distinct ids: for 4, 4 and 7 two records are expected. A
    // single missing record fails the whole call, so later steps can rely on having them all.
    const auto stored = store.getManyById(type, ids, EntityQueryMethod::Current);
    if (stored.size() != QSet<int>(ids.begin(), ids.end()).size())
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("The profile no longer exists."));
    return stored;
}

// -- the built-in profiles --

template <typename T>
std::shared_ptr<T> created(StoreEntityService& store, EntityType type, DataSet& set)
{
    // The entity is put into the set before its fields are filled in; callers rely on the set
    // holding the same object. Its id must be in place straight from create(), because link uses
    // it before anything is persisted. The cast is unchecked, so T must be the class that belongs
    // to type.
    auto entity = std::static_pointer_cast<T>(store.create(type));
    set.addEntities({entity}, DataSet::createdTag + entity->getTypeName());
    return entity;
}

// The order of the ids matters: the owner comes first, as in profile then group, or group then
// timeline. addSchedulesOf and the manager check follow the links in that direction.
void link(DataSet& set, RelationType type, int first, int second)
{
    set.addRelations({RelationWithKeys(db::createRelation(type), first, second)}, DataSet::createdTag);
}

// Matches the built-in flag and the number, not the name. A renamed built-in profile is therefore
// not added a second time, and a user's own profile with the same number does not stop the
// seeding.
bool hasBuiltIn(StoreEntityService& store, EntityType type, const common::Field& builtIn, const common::Field& number,
                int value)
{
    const Predicate predicate =
        Predicate(Predicate::Equal, builtIn, true) && Predicate(Predicate::Equal, number, value);
    return store.getCount(type, predicate, EntityQueryMethod::Current) > 0;
}

// One group over the whole week with one timeline over the whole day.
std::shared_ptr<db::TimelineGroup> wholeWeek(StoreEntityService& store, DataSet& set,
                                             const std::shared_ptr<db::Timeline>& timeline)
{
    auto group = created<db::TimelineGroup>(store, EntityType::TimelineGroup, set);
    group->setNumber(1);
    group->setWeekdays(db::WeekdayType(WholeWeek));
    timeline->setStartTime(QTime(0, 0));
    // QTime has no 24:00, so the last minute of the day is given as the end.
    timeline->setEndTime(QTime(23, 59));
    link(set, RelationType::TimelineGroupTimelinesRelation, group->getId(), timeline->getId());
    return group;
}

// Adds nothing when the profile is already stored, and so never resets the name or colour of an
// existing one.
void seedTimeProfile(StoreEntityService& store, DataSet& set, const QString& name, int number, QColor color,
                     bool always)
{
    if (hasBuiltIn(store, EntityType::TimeProfile, db::TimeProfile::IsBuiltIn, db::TimeProfile::Number, number))
        return;
    auto profile = created<db::TimeProfile>(store, EntityType::TimeProfile, set);
    profile->setName(name);
    profile->setNumber(number);
    profile->setIsBuiltIn(true);
    // rgb() is unsigned with the alpha byte on top, so the stored number is negative: QColor(255,
    // 64, 64) is 0xFFFF4040, which becomes -49088 as a 32-bit int.
    profile->setColor(int(color.rgb()));
    // A profile without any group covers no time at all, which is what "Never" needs.
    if (!always)
        return;
    auto timeline = created<db::AccessTimeline>(store, EntityType::AccessTimeline, set);
    timeline->setCondition(db::AccessTimelineCondition(0));
    timeline->setFallbackOperation(db::AccessTimelineFallbackOperation(0));
    const auto group = wholeWeek(store, set, timeline);
    link(set, RelationType::TimeProfileTimelineRelation, profile->getId(), group->getId());
}

// Controlled is the mode of every minute no range covers: it needs no group.
void seedDoorProfile(StoreEntityService& store, DataSet& set, const QString& name, int number, QColor color,
                     db::DoorTimelineOperation operation)
{
    if (hasBuiltIn(store, EntityType::DoorProfile, db::DoorProfile::IsBuiltIn, db::DoorProfile::Number, number))
        return;
    auto profile = created<db::DoorProfile>(store, EntityType::DoorProfile, set);
    profile->setName(name);
    profile->setNumber(number);
    profile->setIsBuiltIn(true);
    profile->setColor(int(color.rgb()));
    if (operation == db::DoorTimelineOperation::Controlled)
        return;
    // Reached for the modes other than Controlled, which need a range covering the whole week to
    // take effect.
    auto timeline = created<db::DoorTimeline>(store, EntityType::DoorTimeline, set);
    timeline->setOperation(operation);
    const auto group = wholeWeek(store, set, timeline);
    link(set, RelationType::DoorProfileDoorTimelineRelation, profile->getId(), group->getId());
}

} // namespace

ProfilePagesStore::ProfilePagesStore(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

std::shared_ptr<DataSet> ProfilePagesStore::readTimeProfiles() const
{
    return readPruned(*_store, timeProfileData());
}

void ProfilePagesStore::removeTimeProfiles(const QList<int>& ids)
{
    // An empty list is no error; it returns before a transaction is opened or the lock taken.
    if (ids.isEmpty())
        return;
    Transaction transaction(_store->transactions());
    // The lock comes before the first read, so what the checks below find still holds at the
    // persist against other writers that take the same lock.
    _store->keepLockedInTransaction(QStringLiteral("time-profiles"));
    const auto profiles = requireStored(*_store, EntityType::TimeProfile, ids);
    for (const auto& profile : profiles) {
        requireRemovable(profile);
        // A privilege has exactly one time profile: it must not lose it.
        if (!BulkDataReader::relationsOf(*_store, RelationType::PrivilegesTimeProfileRelation, {profile->getId()},
                                         EntityQueryMethod::Current)
                 .isEmpty())
            refuse(QStringLiteral("The time profile \"%1\" is used by access privileges.").arg(profileName(profile)));
    }
    // The removal is built only after the loop has passed every profile, so either all the ids go
    // or none.
    auto removal = std::make_shared<DataSet>();
    removal->addEntities(DataSet::EntitySet(profiles.begin(), profiles.end()),
                         DataSet::deletedTag + db::TimeProfile::typeName);
    addSchedulesOf(*_store, RelationType::TimeProfileTimelineRelation, ids, EntityType::AccessTimeline, *removal);
    _store->persistDataSet(removal);
    transaction.commit();
}

std::shared_ptr<DataSet> ProfilePagesStore::readDoorProfiles() const
{
    return readPruned(*_store, doorProfileData());
}

// Takes a change set instead of ids, because removing a profile may need new assignments or next
// profiles in the same step. The set is altered on the way: updated profiles are taken out and the
// schedules of the deleted ones are added, so the caller should not use it again.
void ProfilePagesStore::removeDoorProfiles(const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        refuse(QStringLiteral("No changes were given."));
    // This must run before addSchedulesOf, which puts groups and timelines into the same set:
    // these kinds are not on the list and would be refused.
    requireOnlyKinds(*changes, {EntityType::DoorProfile},
                     {RelationType::DoorProfileDoorRelation, RelationType::DoorProfileNextProfileRelation},
                     QStringLiteral("Only door profiles, their assignments and next profiles can be saved here."));
    if (!changes->getTaggedEntities().value(DataSet::createdTag + db::DoorProfile::typeName).isEmpty())
        refuse(QStringLiteral("Door profiles cannot be created here."));
    const QSet<int> deleted = deletedIds(*changes, db::DoorProfile::typeName);
    // Nothing of a profile's own fields changes here: only the links go in.
    DataSet::EntitySet updated = changes->getTaggedEntities().value(DataSet::updatedTag + db::DoorProfile::typeName);
    if (!updated.isEmpty())
        changes->removeEntities(updated);

    Transaction transaction(_store->transactions());
    _store->keepLockedInTransaction(QStringLiteral("door-profiles"));
    for (const auto& profile : requireStored(*_store, EntityType::DoorProfile, deleted.values()))
        requireRemovable(profile);
    // Gathers the doors whose assignments may change, first those named in the set and further
    // down those of the removed profiles. The overlap check looks at this list alone, so a door
    // left out would go unchecked.
    QList<int> doors;
    for (const auto& link : changes->getRelations().value(RelationType::DoorProfileDoorRelation))
        doors << link.secondId;
    addSchedulesOf(*_store, RelationType::DoorProfileDoorTimelineRelation, deleted.values(), EntityType::DoorTimeline,
                   *changes);
    // Read before the rows go: a removed profile takes its assignments along.
    for (const auto& link : BulkDataReader::relationsOf(*_store, RelationType::DoorProfileDoorRelation,
                                                        deleted.values(), EntityQueryMethod::Current))
        doors << link.secondId;
    // A removed profile takes its links along: one still naming it as next
    // profile must be reset by the set itself, not lost silently.
    QSet<QPair<int, int>> unlinked;
    // A deleted link counts with its own pair, an updated one with the pair it had before. If
    // profile 7 had 3 as its next and the set changes that to 1, the old pair (7, 3) is noted, and
    // removing profile 3 does not fail over it.
    for (auto it = changes->getTaggedRelations().begin(); it != changes->getTaggedRelations().end(); ++it) {
        for (const auto& link : it.value()) {
            if (it.key().startsWith(DataSet::deletedTag))
                unlinked << qMakePair(link.firstId, link.secondId);
            else if (const auto* old = link.getOldRelation())
                unlinked << qMakePair(old->firstId, old->secondId);
        }
    }
    const QList<int> profiles =
        _store->getIds(EntityType::DoorProfile, common::ConstantPredicate::All, EntityQueryMethod::Current);
    for (const auto& link : BulkDataReader::relationsOf(*_store, RelationType::DoorProfileNextProfileRelation, profiles,
                                                        EntityQueryMethod::Current)) {
        // Refuses when the named profile goes, the naming one stays and the set leaves the link
        // alone. With profile 3 removed, an untouched link from 7 to 3 is refused, but it passes
        // if 7 is removed too.
        if (deleted.contains(link.secondId) && !deleted.contains(link.firstId)
            && !unlinked.contains(qMakePair(link.firstId, link.secondId)))
            refuse(QStringLiteral("A removed door profile is still named as a next profile."));
    }
    _store->persistDataSet(changes);
    // Runs after the persist because it reads the stored assignments and so sees old and new ones
    // together. It must stay before the commit, which a refusal then skips.
    requireNoOverlaps(doors);
    transaction.commit();
}

std::shared_ptr<DataSet> ProfilePagesStore::readAssignment() const
{
    return readPruned(*_store, assignmentData());
}

// Does not persist the set it was given. It builds a second one from the links, with their tags as
// sent, and from the stored doors with just the last set profile taken over, so other door fields
// in the request do not reach the store.
void ProfilePagesStore::saveAssignment(const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        refuse(QStringLiteral("No changes were given."));
    requireOnlyKinds(*changes, {EntityType::Door},
                     {RelationType::DoorProfileDoorRelation, RelationType::DoorFirstCardUsersRelation},
                     QStringLiteral("Only doors' profile assignments and managers can be saved here."));
    const auto& tagged = changes->getTaggedEntities();
    if (!tagged.value(DataSet::createdTag + db::Door::typeName).isEmpty()
        || !tagged.value(DataSet::deletedTag + db::Door::typeName).isEmpty())
        refuse(QStringLiteral("Doors cannot be created or removed here."));
    // The start is required, while a missing end is accepted and means an open-ended assignment.
    // An end equal to the start passes too, as a period of one second. A link without a relation
    // object of the right class fails the same test.
    for (const auto& link : changes->getRelations().value(RelationType::DoorProfileDoorRelation)) {
        const auto relation = std::dynamic_pointer_cast<db::DoorProfileDoorRelation>(link.relation);
        if (!relation || !relation->getValidFrom().isValid()
            || (relation->getValidTo().isValid() && relation->getValidTo() < relation->getValidFrom()))
            refuse(QStringLiteral("A door profile assignment needs a start before its end."));
    }

    // Of a door only the number of its last set profile comes from here.
    auto writes = std::make_shared<DataSet>();
    // Doors come from the entities sent and from the assignment links, since a link may name a
    // door that was not sent itself. The same id can appear twice; it is reduced to distinct ids
    // before the lookup.
    QList<int> doorIds;
    const DataSet::EntitySet sent = changes->getEntities().value(EntityType::Door);
    for (const auto& entity : sent)
        doorIds << entity->getId();
    for (const auto& link : changes->getRelations().value(RelationType::DoorProfileDoorRelation))
        doorIds << link.secondId;
    for (auto it = changes->getTaggedRelations().begin(); it != changes->getTaggedRelations().end(); ++it)
        writes->addRelations(it.value(), it.key());

    Transaction transaction(_store->transactions());
    _store->keepLockedInTransaction(QStringLiteral("door-profiles"));
    QHash<int, std::shared_ptr<db::Entity>> stored;
    for (const auto& door :
         requireStored(*_store, EntityType::Door, QSet<int>(doorIds.begin(), doorIds.end()).values()))
        stored.insert(door->getId(), door);
    DataSet::EntitySet doors;
    for (const auto& entity : sent) {
        // The lookup finds an entry for each sent door, because requireStored above has already
        // thrown if one was missing.
        auto door = std::static_pointer_cast<db::Door>(stored.value(entity->getId()));
        door->setLastSetDoorProfile(std::static_pointer_cast<db::Door>(entity)->getLastSetDoorProfile());
        doors << door;
    }
    if (!doors.isEmpty())
        writes->addEntities(doors, DataSet::updatedTag + db::Door::typeName);
    _store->persistDataSet(writes);
    requireNoOverlaps(doorIds);
    // The door is the first id of this relation, whereas in the assignment links it is the second.
    // The check comes after the persist so that it counts the managers that remain, not those
    // before the change.
    QList<int> managed;
    for (const auto& link : changes->getRelations().value(RelationType::DoorFirstCardUsersRelation))
        managed << link.firstId;
    requireManagersWhereNeeded(managed);
    transaction.commit();
}

// The first-card users dialog's rule: a door whose profiles act on managers keeps at least one.
void ProfilePagesStore::requireManagersWhereNeeded(const QList<int>& doorIds) const
{
    if (doorIds.isEmpty())
        return;
    // Works from both ends. It first narrows the doors to those without a manager, and only if
    // some are left does it go from timelines to groups to profiles to find which profiles need
    // one.
    const QSet<int> doors(doorIds.begin(), doorIds.end());
    QSet<int> withManagers;
    for (const auto& link : BulkDataReader::relationsOf(*_store, RelationType::DoorFirstCardUsersRelation,
                                                        doors.values(), EntityQueryMethod::Current))
        withManagers << link.firstId;
    // For doors 1, 2 and 3 with a manager on door 2 alone, this leaves 1 and 3.
    const QSet<int> unmanaged = doors - withManagers;
    if (unmanaged.isEmpty())
        return;
    QSet<int> managingTimelines;
    for (const auto& entity : _store->getAll(EntityType::DoorTimeline, EntityQueryMethod::Current)) {
        const int operation = int(std::static_pointer_cast<db::DoorTimeline>(entity)->getOperation());
        // Operations are compared by number, so 5 and 10 count while 6 and 9 do not. Inserting or
        // reordering values in DoorTimelineOperation would silently change which timelines require
        // a manager.
        if ((operation >= 3 && operation <= 5) || (operation >= 10 && operation <= 15))
            managingTimelines << entity->getId();
    }
    // One managing timeline is enough to mark its group, and one such group marks the profile,
    // whatever else the week contains.
    QSet<int> managingGroups;
    for (const auto& link :
         _store->getRelationRecords(RelationType::TimelineGroupTimelinesRelation, EntityQueryMethod::Current)) {
        if (managingTimelines.contains(link.secondId))
            managingGroups << link.firstId;
    }
    QList<int> managingProfiles;
    for (const auto& link :
         _store->getRelationRecords(RelationType::DoorProfileDoorTimelineRelation, EntityQueryMethod::Current)) {
        if (managingGroups.contains(link.secondId))
            managingProfiles << link.firstId;
    }
    for (const auto& link : BulkDataReader::relationsOf(*_store, RelationType::DoorProfileDoorRelation,
                                                        managingProfiles, EntityQueryMethod::Current)) {
        // The first unmanaged door found under a managing profile refuses the whole save.
        if (unmanaged.contains(link.secondId))
            refuse(QStringLiteral("Adding a managed profile requires at least one manager on each door."));
    }
}

std::shared_ptr<DataSet> ProfilePagesStore::readHistory() const
{
    return readPruned(*_store, historyData());
}

// Sorts the assignments of each door by start and compares each one with its predecessor.
// Neighbours suffice as long as no period ends before it starts, which saveAssignment checks for
// the links it is sent.
void ProfilePagesStore::requireNoOverlaps(const QList<int>& doorIds) const
{
    if (doorIds.isEmpty())
        return;
    const QSet<int> unique(doorIds.begin(), doorIds.end());
    // The result is grouped by door id, so periods of different doors are never compared. The
    // relation object, which carries the dates, is the second part of each pair.
    const auto byDoor = _store->getRelationsOf(db::DoorProfileDoorRelation::DoorProfilesHandle, unique.values(),
                                               common::RelationQueryMethod::Current, EntityQueryMethod::Current);
    for (auto it = byDoor.begin(); it != byDoor.end(); ++it) {
        QList<std::shared_ptr<db::DoorProfileDoorRelation>> periods;
        for (const auto& pair : it.value())
            periods << std::static_pointer_cast<db::DoorProfileDoorRelation>(pair.second);
        std::sort(periods.begin(), periods.end(),
                  [](const auto& a, const auto& b) { return a->getValidFrom() < b->getValidFrom(); });
        for (int i = 1; i < periods.size(); ++i) {
            // An invalid end means open-ended, so only the last period may lack one. After a
            // period ending at 11:59:59, a start at 12:00:00 passes and one at 11:59:59 is
            // refused.
            const QDateTime previousEnd = periods.at(i - 1)->getValidTo();
            // The valid-to is the last second covered: the next may start a second later.
            if (!previousEnd.isValid() || periods.at(i)->getValidFrom() <= previousEnd)
                refuse(QStringLiteral("Door profile assignments of a door must not overlap."));
        }
    }
}

// Can be run again at any time: profiles already stored are skipped, and the missing ones are
// gathered in one set and persisted together.
void ProfilePagesStore::seedBuiltInProfiles(StoreEntityService& store)
{
    auto set = std::make_shared<DataSet>();
    // Controlled first: the lowest id, which the profiles' next-profile reset takes.
    seedDoorProfile(store, *set, QStringLiteral("Controlled"), BuiltInDoorProfiles::Controlled, QColor(255, 255, 64),
                    db::DoorTimelineOperation::Controlled);
    seedDoorProfile(store, *set, QStringLiteral("Keep open"), BuiltInDoorProfiles::KeepOpen, QColor(64, 255, 64),
                    db::DoorTimelineOperation::Open);
    seedDoorProfile(store, *set, QStringLiteral("Keep closed"), BuiltInDoorProfiles::KeepClosed, QColor(255, 64, 64),
                    db::DoorTimelineOperation::Closed);
    // The numbers may repeat those of door profiles, since hasBuiltIn counts within one entity
    // type. They identify the profile on later runs, so changing one would seed a second copy.
    seedTimeProfile(store, *set, QStringLiteral("Never"), 0, QColor(255, 64, 64), false);
    seedTimeProfile(store, *set, QStringLiteral("Always"), 1, QColor(64, 255, 64), true);
    // With all five profiles present the set stays empty, and nothing is written.
    if (!set->getEntities().isEmpty())
        store.persistDataSet(set);
}

} // namespace sarvik::backend
