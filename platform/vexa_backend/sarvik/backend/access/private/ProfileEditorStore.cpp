/*
 * Reads and saves the weekly schedules of time profiles and door profiles through one shared path,
 * steered by a constant that names the entity types, the relation and the messages of each kind.
 * The data form a chain: a profile links to timeline groups, each with its weekdays, and a group
 * links to timelines, its time ranges. A save checks the sent set, opens a transaction, takes the
 * locks, finds the stored profiles concerned, prepares and persists the set, and clears away
 * timelines left behind. Names, schedules and interlocks are checked last, against the stored
 * result, and the commit comes only after all of them pass. The order matters, as several steps
 * use what was read before the persist and others need what it wrote.
 */
#include "sarvik/backend/access/private/ProfileEditorStore.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/ResourceLockStore.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/EnumSupport.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/TimelineGroupTimelinesRelation.h"

#include <QHash>
#include <algorithm>
#include <QRegExp>
#include <QStringList>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using db::EntityType;
using db::RelationType;

// What differs between the two kinds. The constants below fill it by position, and the four texts
// share one type, so swapping two of them would compile and give the wrong message.
struct ProfileEditorStore::Kind
{
    EntityType profile;
    EntityType timeline;
    // Links a profile (first) to its timeline groups (second).
    RelationType groups;
    QString onlyKinds;
    QString invalidName;
    QString takenName;
    // Takes the names of the lock holders as %1.
    QString lockedBy;
};

namespace {

const ProfileEditorStore::Kind TimeProfiles{
    EntityType::TimeProfile,
    EntityType::AccessTimeline,
    RelationType::TimeProfileTimelineRelation,
    QStringLiteral("Only time profiles with their timelines can be saved here."),
    QStringLiteral("Time profiles must have a name between 3 and 50 characters."),
    QStringLiteral("Another time profile already has this name."),
    QStringLiteral("The time profile is being edited by %1."),
};

const ProfileEditorStore::Kind DoorProfiles{
    EntityType::DoorProfile,
    EntityType::DoorTimeline,
    RelationType::DoorProfileDoorTimelineRelation,
    QStringLiteral("Only door profiles with their timelines can be saved here."),
    QStringLiteral("Door profiles must have a name between 3 and 50 characters."),
    QStringLiteral("Another door profile already has this name."),
    QStringLiteral("The door profile is being edited by %1."),
};

// The operations that keep a door open, which no door of an interlock may get.
bool keepsOpen(db::DoorTimelineOperation operation)
{
    return operation == db::DoorTimelineOperation::Open || operation == db::DoorTimelineOperation::ManagerOpen;
}

// Like the three helpers after it, takes either a time profile or a door profile. What is not a
// time profile is cast to a door profile unchecked, so no other entity may be passed.
QString nameOf(const std::shared_ptr<db::Entity>& entity)
{
    if (const auto time = std::dynamic_pointer_cast<db::TimeProfile>(entity))
        return time->getName();
    return std::static_pointer_cast<db::DoorProfile>(entity)->getName();
}

int numberOf(const std::shared_ptr<db::Entity>& entity)
{
    if (const auto time = std::dynamic_pointer_cast<db::TimeProfile>(entity))
        return time->getNumber();
    return std::static_pointer_cast<db::DoorProfile>(entity)->getNumber();
}

void setNumberOf(const std::shared_ptr<db::Entity>& entity, int number)
{
    if (const auto time = std::dynamic_pointer_cast<db::TimeProfile>(entity))
        time->setNumber(number);
    else
        std::static_pointer_cast<db::DoorProfile>(entity)->setNumber(number);
}

bool isBuiltIn(const std::shared_ptr<db::Entity>& entity)
{
    if (const auto time = std::dynamic_pointer_cast<db::TimeProfile>(entity))
        return time->getIsBuiltIn();
    return std::static_pointer_cast<db::DoorProfile>(entity)->getIsBuiltIn();
}

// The entity must belong to the set: one that is not in it is missing from the remaining ones too
// and would count as deleted.
bool isDeleted(const DataSet& changes, const std::shared_ptr<db::Entity>& entity)
{
    return !changes.filterDeleted(entity->getType()).contains(entity);
}

// second id -> first id of every current record of the relation whose first ends are given.
QHash<int, int> ownerOf(StoreEntityService& store, RelationType type, const QList<int>& owners)
{
    // Turns links around for lookups from the child. Links 1 to 10, 1 to 11 and 2 to 12 give 10:1,
    // 11:1 and 12:2, so the keys are also the list of all children, which callers use for the next
    // step down the chain.
    QHash<int, int> owner;
    for (const auto& link : BulkDataReader::relationsOf(store, type, owners, Current))
        owner.insert(link.secondId, link.firstId);
    return owner;
}

} // namespace

ProfileEditorStore::ProfileEditorStore(std::shared_ptr<StoreEntityService> store, common::CallerContext caller,
                                       QString holderName)
    : _store(std::move(store)), _caller(std::move(caller)), _holderName(std::move(holderName))
{
    Q_ASSERT(_store);
}

std::shared_ptr<DataSet> ProfileEditorStore::readTimeProfiles() const
{
    return read(TimeProfiles);
}

std::shared_ptr<DataSet> ProfileEditorStore::readDoorProfiles() const
{
    auto data = read(DoorProfiles);
    // Read apart from the shared path, since only door profiles are assigned to doors. The
    // interlocks come along with their doors, the same relation that
    // requireNoOpenInterlockedDoor() goes by on saving.
    const auto doors =
        BulkDataReader::read(*_store,
                             {{EntityType::Door, EntityType::InterlockConfig},
                              {RelationType::DoorProfileDoorRelation, RelationType::InterlockConfigDoorsRelation},
                              Current});
    data->addEntities(doors->getEntities());
    data->addRelations(doors->getRelations());
    return data;
}

// Only the groups of the kind's profiles and their own timelines: the other
// schedules (worktime, the other kind) share the group and timeline tables.
std::shared_ptr<DataSet> ProfileEditorStore::read(const Kind& kind) const
{
    auto data = std::make_shared<DataSet>();
    const auto profiles = _store->getAll(kind.profile, Current);
    data->addEntities(DataSet::EntitySet(profiles.begin(), profiles.end()));
    QList<int> profileIds;
    for (const auto& profile : profiles)
        profileIds << profile->getId();
    // From here each step starts from the ids the step before found, so groups that belong to no
    // profile of this kind are never reached.
    const auto groupLinks = BulkDataReader::relationsOf(*_store, kind.groups, profileIds, Current);
    QList<int> groupIds;
    for (const auto& link : groupLinks)
        groupIds << link.secondId;
    const auto groups = _store->getManyById(EntityType::TimelineGroup, groupIds, Current);
    data->addEntities(DataSet::EntitySet(groups.begin(), groups.end()));
    data->addRelations(groupLinks);
    DataSet::RelationSet timelineLinks;
    QList<int> timelineIds;
    const auto all =
        BulkDataReader::relationsOf(*_store, RelationType::TimelineGroupTimelinesRelation, groupIds, Current);
    // Asks for the linked ids as timelines of this kind only; ids of another timeline type are not
    // returned.
    const auto timelines = [&] {
        QList<int> ids;
        for (const auto& link : all)
            ids << link.secondId;
        return _store->getManyById(kind.timeline, ids, Current);
    }();
    QSet<int> ofKind;
    for (const auto& timeline : timelines)
        ofKind << timeline->getId();
    // Keeps only links whose timeline was found. With links to 20 and 21 but only 20 returned, the
    // link to 21 is left out, so no served link points to a record missing from the set.
    for (const auto& link : all) {
        if (ofKind.contains(link.secondId))
            timelineLinks << link;
    }
    data->addEntities(DataSet::EntitySet(timelines.begin(), timelines.end()));
    data->addRelations(timelineLinks);
    // All day types are served, whether or not a schedule uses them.
    const auto dayTypes = _store->getAll(EntityType::DayType, Current);
    data->addEntities(DataSet::EntitySet(dayTypes.begin(), dayTypes.end()));
    return data;
}

void ProfileEditorStore::saveTimeProfile(const std::shared_ptr<DataSet>& changes)
{
    save(TimeProfiles, changes);
}

void ProfileEditorStore::saveDoorProfile(const std::shared_ptr<DataSet>& changes)
{
    save(DoorProfiles, changes);
}

void ProfileEditorStore::save(const Kind& kind, const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        throw APIException(APIException::InvalidData, QStringLiteral("No changes were given."));
    requireOnlyKinds(*changes, {kind.profile, EntityType::TimelineGroup, kind.timeline},
                     {kind.groups, RelationType::TimelineGroupTimelinesRelation}, kind.onlyKinds);
    // Only the profile itself is protected from removal here. Groups and timelines may be deleted
    // in the set, which is how an edited schedule replaces its old groups.
    for (const auto& profile : changes->getEntities().value(kind.profile)) {
        if (isDeleted(*changes, profile))
            throw APIException(APIException::InvalidOperation,
                               QStringLiteral("Profiles are removed from their page, not from the editor."));
    }
    requireValidNames(kind, *changes);

    Transaction transaction(_store->transactions());
    // Both kinds share this name, so saves of time profiles and door profiles wait for each other.
    _store->keepLockedInTransaction(QStringLiteral("weekly-profiles"));
    // Taken before the first read, because the owners, numbers and names read below must not
    // change under another workstation's save until the commit.
    lockAcrossWorkstations();
    // Holds positive ids only, the profiles already stored; new ones join after the persist, when
    // their ids are known.
    const QSet<int> stored = touchedProfiles(kind, *changes);
    requireNotBuiltIn(kind, *changes, stored);
    requireNotLockedByOthers(kind, stored);

    // Stored groups the set deletes. New groups, with ids of 0 or below, have no timelines in the
    // store that could be left behind.
    QList<int> replacedGroups;
    for (const auto& group : changes->getEntities().value(EntityType::TimelineGroup)) {
        if (group->getId() > 0 && isDeleted(*changes, group))
            replacedGroups << group->getId();
    }
    // Must be read before the persist, which ends these groups; afterwards their links could no
    // longer tell which timelines they held. Only the keys, the timeline ids, are used.
    const auto timelinesOfReplaced = ownerOf(*_store, RelationType::TimelineGroupTimelinesRelation, replacedGroups);
    dropLooseTimelines(kind, *changes);
    numberNewProfiles(kind, *changes);

    // Maps the ids new profiles were sent with to their stored ids.
    const auto idMap = _store->persistDataSet(changes).value(kind.profile);
    QSet<int> saved = stored;
    // A new profile sent as -1 and stored as 12 enters as 12, while stored profile 5 is not in the
    // map and falls back to 5. The checks below look profiles up in the store and would not find
    // -1.
    for (const auto& profile : changes->filterDeleted(kind.profile))
        saved << idMap.value(profile->getId(), profile->getId());
    // After the persist, so that a timeline moved into a new group is already linked there and is
    // kept.
    removeOrphanedTimelines(kind, replacedGroups,
                            QSet<int>(timelinesOfReplaced.keyBegin(), timelinesOfReplaced.keyEnd()));
    // These checks read back the stored state, so they also cover groups and timelines of the
    // profile that the set did not mention. A refusal throws before the commit.
    requireUniqueNames(kind, saved);
    requireSoundSchedules(kind, saved);
    if (kind.profile == EntityType::DoorProfile)
        requireNoOpenInterlockedDoor(saved);
    transaction.commit();
}

// The process lock keeps out this workstation's other saves only; on SQLite
// the transaction already holds the database's write lock.
void ProfileEditorStore::lockAcrossWorkstations() const
{
    SqlRunner::lockAcrossWorkstations(_store->connections().database(), WorkstationLockKey);
}

// Controllers know a profile by its number: a time profile numbered 0 or
// below grants nothing, and a door mode is told by its door profile's number
// (the built-ins hold 2 to 4). A new one takes the next number after the
// highest stored, built-ins counted; the caller's transaction holds the
// profiles' lock, so two workstations never hand out the same number.
void ProfileEditorStore::numberNewProfiles(const Kind& kind, DataSet& changes) const
{
    // If stored profiles have the numbers 2, 3, 4 and 7, two new ones sent with number 0 get 8 and
    // 9. With nothing stored the first gets 1, so a number given here is always above 0.
    int highest = 0;
    for (const auto& entity : _store->getAll(kind.profile, Current))
        highest = std::max(highest, numberOf(entity));
    // Only profiles tagged as created are numbered. A stored profile is left alone, as controllers
    // already know it by its number.
    const QString created = DataSet::createdTag
        + (kind.profile == EntityType::TimeProfile ? db::TimeProfile::typeName : db::DoorProfile::typeName);
    for (const auto& profile : changes.getTaggedEntities().value(created)) {
        if (numberOf(profile) <= 0 && !isBuiltIn(profile))
            setNumberOf(profile, ++highest);
    }
}

// The stored profiles the set changes: named in it, or owning a stored group
// or timeline in it. A stored group or timeline of no profile of the kind
// (another schedule's) is refused.
QSet<int> ProfileEditorStore::touchedProfiles(const Kind& kind, const DataSet& changes) const
{
    const QList<int> all = _store->getIds(kind.profile, common::ConstantPredicate::All, Current);
    // Two lookups lead up the chain: group to profile and timeline to group. If timeline 30 is in
    // group 12 and group 12 belongs to profile 5, a set with only timeline 30 touches profile 5.
    const auto groupOwner = ownerOf(*_store, kind.groups, all);
    const auto timelineOwner = ownerOf(*_store, RelationType::TimelineGroupTimelinesRelation,
                                       QList<int>(groupOwner.keyBegin(), groupOwner.keyEnd()));
    QSet<int> touched;
    // Leaves out new profiles, and also the 0 that a lookup returns for a group without a stored
    // owner.
    const auto take = [&](int profileId) {
        if (profileId > 0)
            touched << profileId;
    };
    for (const auto& profile : changes.getEntities().value(kind.profile))
        take(profile->getId());
    // A profile may be named only by a link, for instance when it gains a group without being
    // changed itself.
    for (const auto& link : changes.getRelations().value(kind.groups))
        take(link.firstId);
    for (const auto& group : changes.getEntities().value(EntityType::TimelineGroup)) {
        if (group->getId() <= 0)
            continue;
        if (!groupOwner.contains(group->getId()))
            throw APIException(APIException::InvalidData, kind.onlyKinds);
        take(groupOwner.value(group->getId()));
    }
    // A new group, with an id of 0 or below, passes and adds nothing, as its owner comes from its
    // own link. A stored group must belong to a profile of this kind.
    const auto ownerOfGroup = [&](int groupId) {
        if (groupId > 0 && !groupOwner.contains(groupId))
            throw APIException(APIException::InvalidData, kind.onlyKinds);
        take(groupOwner.value(groupId));
    };
    for (const auto& timeline : changes.getEntities().value(kind.timeline)) {
        if (timeline->getId() <= 0)
            continue;
        if (!timelineOwner.contains(timeline->getId()))
            throw APIException(APIException::InvalidData, kind.onlyKinds);
        ownerOfGroup(timelineOwner.value(timeline->getId()));
    }
    // Adding a timeline to a stored group changes that group's profile, even when neither the
    // group nor the profile is in the set.
    for (const auto& link : changes.getRelations().value(RelationType::TimelineGroupTimelinesRelation))
        ownerOfGroup(link.firstId);
    // Ids from the owner lookups are current, but those named by the set itself may be of profiles
    // removed since they were read; then fewer records come back than were asked for.
    if (!touched.isEmpty() && _store->getManyById(kind.profile, touched.values(), Current).size() != touched.size())
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("The profile no longer exists."));
    return touched;
}

void ProfileEditorStore::requireNotBuiltIn(const Kind& kind, const DataSet& changes, const QSet<int>& stored) const
{
    const QString refusal = QStringLiteral("Built-in profiles cannot be changed.");
    // Looks at the records as sent, which also covers a new profile marked as built-in.
    for (const auto& profile : changes.getEntities().value(kind.profile)) {
        if (isBuiltIn(profile))
            throw APIException(APIException::InvalidOperation, refusal);
    }
    // Looks at the records as stored, for profiles touched only through a group, timeline or link
    // and for a sent record whose flag differs from the stored one.
    for (const auto& profile : _store->getManyById(kind.profile, stored.values(), Current)) {
        if (isBuiltIn(profile))
            throw APIException(APIException::InvalidOperation, refusal);
    }
}

// A reader's lock shares; only another session's write lock keeps us out.
void ProfileEditorStore::requireNotLockedByOthers(const Kind& kind, const QSet<int>& stored) const
{
    // New profiles have no stored id that anyone could have locked, so they are covered by the
    // lock on the whole set alone.
    ResourceLockStore::LockMap wanted;
    wanted.insert({common::LockableResource::EntitySetKind, kind.profile, -1}, common::ResourceLockType::Read);
    for (const int id : stored)
        wanted.insert({common::LockableResource::EntityKind, kind.profile, id}, common::ResourceLockType::Read);
    // The clock holds its own share of the store, so it does not depend on this object.
    ResourceLockStore locks(_store->connections(), _store->transactions(), [store = _store] { return store->now(); });
    const QStringList holders = locks.conflictingNames(wanted, {_caller.token, _holderName});
    if (holders.isEmpty())
        return;
    // Several holders are listed in one message, separated by commas.
    throw APIException(APIException::InvalidOperation, kind.lockedBy.arg(holders.join(QStringLiteral(", "))));
}

// The same rule as the editors': the simplified name.
void ProfileEditorStore::requireValidNames(const Kind& kind, const DataSet& changes) const
{
    QRegExp rule = common::RegexValidation::REGEX_IDENTIFIER_3_50;
    for (const auto& profile : changes.filterDeleted(kind.profile)) {
        // The whole simplified name has to match, not a part of it. Simplifying trims the ends and
        // joins inner white space, so "  Night   shift " is tested as "Night shift".
        if (!rule.exactMatch(nameOf(profile).simplified()))
            throw APIException(APIException::InvalidData, kind.invalidName);
    }
}

void ProfileEditorStore::requireUniqueNames(const Kind& kind, const QSet<int>& profiles) const
{
    // Counts the stored names, this save's included, so a unique name counts 1 and anything above
    // means another profile has it. "Night shift" and "Night  shift" count as the same name; upper
    // and lower case stay different.
    QHash<QString, int> holders;
    for (const auto& profile : _store->getAll(kind.profile, Current))
        holders[nameOf(profile).simplified()] += 1;
    // Only the saved profiles are tested, so two others that happen to share a name do not block
    // this save.
    for (const auto& profile : _store->getManyById(kind.profile, profiles.values(), Current)) {
        if (holders.value(nameOf(profile).simplified()) > 1)
            throw APIException(APIException::NotUnique, kind.takenName);
    }
}

void ProfileEditorStore::requireSoundSchedules(const Kind& kind, const QSet<int>& profiles) const
{
    for (const int profile : profiles) {
        QList<int> groupIds;
        for (const auto& link : BulkDataReader::relationsOf(*_store, kind.groups, {profile}, Current))
            groupIds << link.secondId;
        // Weekdays already taken by the groups of this one profile, as bits. It starts at 0 for
        // each profile, since different profiles may use the same days.
        unsigned used = 0;
        for (const auto& entity : _store->getManyById(EntityType::TimelineGroup, groupIds, Current)) {
            const auto group = std::static_pointer_cast<db::TimelineGroup>(entity);
            const unsigned mask = unsigned(db::toInt(group->getWeekdays()));
            // A shared bit means a day is in two groups. With 0011 in use, a group with 0110
            // overlaps in 0010 and is refused, while 1100 passes and makes 1111.
            if (used & mask)
                throw APIException(APIException::InvalidData,
                                   QStringLiteral("Day selection for timelines must not intersect!"));
            used |= mask;
        }
        QHash<int, int> ranges;
        QList<int> timelineIds;
        for (const auto& link :
             BulkDataReader::relationsOf(*_store, RelationType::TimelineGroupTimelinesRelation, groupIds, Current)) {
            timelineIds << link.secondId;
            // Counted first and compared afterwards, so a group may hold exactly MaxRangesPerGroup
            // ranges and the next one is refused. The count is per group, not per profile.
            if (++ranges[link.firstId] > MaxRangesPerGroup)
                throw APIException(APIException::InvalidData,
                                   QStringLiteral("A timeline holds at most %1 time ranges.").arg(MaxRangesPerGroup));
        }
        for (const auto& entity : _store->getManyById(kind.timeline, timelineIds, Current)) {
            const auto timeline = std::static_pointer_cast<db::Timeline>(entity);
            // A range must lie within one day: 22:00 to 06:00 is refused because the start is
            // later than the end. Equal times pass.
            if (!timeline->getStartTime().isValid() || !timeline->getEndTime().isValid()
                || timeline->getStartTime() > timeline->getEndTime())
                throw APIException(APIException::InvalidData, QStringLiteral("There are invalid timelines."));
        }
    }
}

void ProfileEditorStore::requireNoOpenInterlockedDoor(const QSet<int>& profiles) const
{
    const QList<int> interlocks = _store->getIds(EntityType::InterlockConfig, common::ConstantPredicate::All, Current);
    // Only the keys matter here, the doors that belong to an interlock. Without any, no profile
    // can break the rule and the rest is skipped.
    const auto interlockOf = ownerOf(*_store, RelationType::InterlockConfigDoorsRelation, interlocks);
    if (interlockOf.isEmpty())
        return;
    const QDateTime now = _store->now().toLocalTime();
    // Collected over all saved profiles before refusing, so one message names the doors of each of
    // them.
    QStringList doors;
    for (const int profile : profiles) {
        QList<int> groupIds;
        for (const auto& link :
             BulkDataReader::relationsOf(*_store, RelationType::DoorProfileDoorTimelineRelation, {profile}, Current))
            groupIds << link.secondId;
        QList<int> timelineIds;
        for (const auto& link :
             BulkDataReader::relationsOf(*_store, RelationType::TimelineGroupTimelinesRelation, groupIds, Current))
            timelineIds << link.secondId;
        const auto timelines = _store->getManyById(EntityType::DoorTimeline, timelineIds, Current);
        // Goes by the stored timelines, so a timeline that keeps doors open counts even if this
        // save did not touch it. A profile without timelines is skipped as well.
        if (std::none_of(timelines.begin(), timelines.end(), [](const auto& timeline) {
                return keepsOpen(std::static_pointer_cast<db::DoorTimeline>(timeline)->getOperation());
            }))
            continue;
        QList<int> doorIds;
        for (const auto& link :
             BulkDataReader::relationsOf(*_store, RelationType::DoorProfileDoorRelation, {profile}, Current)) {
            const auto assignment = std::static_pointer_cast<db::DoorProfileDoorRelation>(link.relation);
            const QDateTime validTo = assignment ? assignment->getValidTo() : QDateTime();
            // An assignment without an end holds on, and one with an end counts while that lies
            // ahead. One that ended yesterday, or ends at this very moment, no longer ties the
            // door to the profile.
            if ((validTo.isNull() || validTo > now) && interlockOf.contains(link.secondId))
                doorIds << link.secondId;
        }
        // Each entry brings its own line break, which is why the names are joined with nothing
        // between them and the message goes on right after %1.
        for (const auto& door : _store->getManyById(EntityType::Door, doorIds, Current))
            doors << QStringLiteral("   %1\n").arg(std::static_pointer_cast<db::Door>(door)->getName());
    }
    if (doors.isEmpty())
        return;
    throw APIException(APIException::InvalidOperation,
                       QStringLiteral("These doors:\n%1are part of an interlock, thus these doors cannot be used with "
                                      "a profile, which would keep them open.")
                           .arg(doors.join(QString())));
}

void ProfileEditorStore::dropLooseTimelines(const Kind& kind, DataSet& changes) const
{
    // Timelines that a remaining link puts into a group. A link tagged as deleted does not count,
    // since it will not hold the timeline after the save.
    QSet<int> placed;
    const auto& tagged = changes.getTaggedRelations();
    for (const auto& link : changes.getRelations().value(RelationType::TimelineGroupTimelinesRelation)) {
        const auto removed = tagged.value(DataSet::deletedTag + db::TimelineGroupTimelinesRelation::typeName);
        if (!removed.contains(link))
            placed << link.secondId;
    }
    DataSet::EntitySet loose;
    for (const auto& timeline : changes.getEntities().value(kind.timeline)) {
        // New timelines only: of -3 and -4 with a link to -3 alone, -4 is dropped, as it would be
        // stored without belonging to any group. Stored ones stay in the set, because leaving one
        // out would lose its change or removal.
        if (timeline->getId() <= 0 && !placed.contains(timeline->getId()))
            loose << timeline;
    }
    changes.removeEntities(loose);
}

void ProfileEditorStore::removeOrphanedTimelines(const Kind& kind, const QList<int>& replacedGroups,
                                                 const QSet<int>& timelinesOfReplaced) const
{
    if (replacedGroups.isEmpty() || timelinesOfReplaced.isEmpty())
        return;
    // The links are read again, as they stand after the persist, through the groups of all
    // profiles of this kind. A timeline is spared if any of these groups has it now.
    const QList<int> all = _store->getIds(kind.profile, common::ConstantPredicate::All, Current);
    const auto groupOwner = ownerOf(*_store, kind.groups, all);
    const auto linked = ownerOf(*_store, RelationType::TimelineGroupTimelinesRelation,
                                QList<int>(groupOwner.keyBegin(), groupOwner.keyEnd()));
    QList<int> orphans;
    for (const int id : timelinesOfReplaced) {
        // If replaced group 12 held timelines 30 and 31 and the new group links 31 again, only 30
        // is an orphan.
        if (!linked.contains(id))
            orphans << id;
    }
    // Returns only orphans that are still current, so a timeline the set itself deleted is not
    // removed a second time.
    const auto gone = _store->getManyById(kind.timeline, orphans, Current);
    if (gone.isEmpty())
        return;
    // A set of its own, persisted inside the caller's transaction, so the clean-up is committed
    // together with the save.
    auto removal = std::make_shared<DataSet>();
    removal->addEntities(DataSet::EntitySet(gone.begin(), gone.end()),
                         DataSet::deletedTag
                             + (kind.timeline == EntityType::AccessTimeline ? db::AccessTimeline::typeName
                                                                            : db::DoorTimeline::typeName));
    _store->persistDataSet(removal);
}

} // namespace sarvik::backend
