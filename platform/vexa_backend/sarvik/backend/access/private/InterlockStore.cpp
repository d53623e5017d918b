/*
 * Reads, saves and checks interlock areas and their door and controller links. A save first checks
 * the set alone, then opens a transaction, takes the lock, tests the controllers for write locks,
 * writes the set and checks the stored result before the commit. These last checks follow stored
 * links from area to controller and from door through reader to controller, so they also see areas
 * and doors outside the set. The doors that pass are then compared with the door profiles, because
 * a door held open by a schedule rules out the area.
 */
#include "sarvik/backend/access/private/InterlockStore.h"

#include "sarvik/backend/records/AdvancedControlChecks.h"
#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/InterlockConfig.h"

namespace sarvik::backend {

using common::DataSet;
using common::EntityQueryMethod;
using db::EntityType;
using db::RelationType;

namespace {

// Built once, on the first call, and then shared. read() uses the same list of relations again to
// drop the dangling ones, so both steps stay in line when a relation is added.
const BulkDataReader::Selection& interlockPageData()
{
    static const BulkDataReader::Selection selection{
        {EntityType::ACU, EntityType::Reader, EntityType::Door, EntityType::InterlockConfig, EntityType::DoorProfile,
         EntityType::TimelineGroup, EntityType::DoorTimeline},
        {RelationType::ReaderACURelation, RelationType::DoorReaderRelation, RelationType::ACUInterlockConfigRelation,
         RelationType::InterlockConfigDoorsRelation, RelationType::DoorProfileDoorRelation,
         RelationType::DoorProfileDoorTimelineRelation, RelationType::TimelineGroupTimelinesRelation},
        EntityQueryMethod::Current};
    return selection;
}

// Decides which schedule entries bar a door from an area; entries with another operation do not
// matter to requireNoKeptOpenDoor().
bool keepsOpen(db::DoorTimelineOperation operation)
{
    return operation == db::DoorTimelineOperation::Open || operation == db::DoorTimelineOperation::ManagerOpen;
}

} // namespace

InterlockStore::InterlockStore(std::shared_ptr<StoreEntityService> store, common::CallerContext caller,
                               QString holderName)
    : _store(std::move(store)), _caller(std::move(caller)), _holderName(std::move(holderName))
{
    Q_ASSERT(_store);
}

std::shared_ptr<DataSet> InterlockStore::read() const
{
    auto data = BulkDataReader::read(*_store, interlockPageData());
    // Removes links with an end that is not in the data read, so a caller can look up both ends of
    // the links that remain.
    BulkDataReader::dropDanglingRelations(*data, interlockPageData().relations);
    return data;
}

void InterlockStore::save(const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        advanced::refuse(QStringLiteral("No changes were given."));
    requireOnlyKinds(*changes, {EntityType::InterlockConfig},
                     {RelationType::InterlockConfigDoorsRelation, RelationType::ACUInterlockConfigRelation},
                     QStringLiteral("Only interlock areas with their doors and controllers can be saved here."));
    // Needs nothing from the store, so a bad name is refused before the transaction and the lock.
    for (const auto& area : changes->filterDeleted(EntityType::InterlockConfig))
        advanced::requireNameLength(std::static_pointer_cast<db::InterlockConfig>(area)->getName());

    Transaction transaction(_store->transactions());
    advanced::lockForSave(*_store);
    // Must come before the write, while the stored links still show the old owner. For an area in
    // the set that moves from controller 2 to 5, both controllers are tested.
    advanced::requireControllersNotWriteLocked(*_store, _caller, _holderName, controllersOf(*changes));
    const auto ids = _store->persistDataSet(changes);
    // Areas count as touched through their door or controller links too, even if the area record
    // is not in the set. The ids map turns the ids used in the set into the stored ones.
    requireSoundAreas(advanced::idsInSet(*changes, {EntityType::InterlockConfig}, ids)
                      + advanced::endsInSet(*changes, RelationType::InterlockConfigDoorsRelation, true,
                                            EntityType::InterlockConfig, ids)
                      + advanced::endsInSet(*changes, RelationType::ACUInterlockConfigRelation, false,
                                            EntityType::InterlockConfig, ids));
    transaction.commit();
}

void InterlockStore::activateAll(bool activate)
{
    advanced::setAllDisabled<db::InterlockConfig>(*_store, activate);
}

// The controllers the areas of the set belong to now, and those they are given.
QSet<int> InterlockStore::controllersOf(const DataSet& changes) const
{
    // Ids are used as they stand in the set, as nothing is written yet. A new area finds no stored
    // controller; the controller it is given comes from the set's own link.
    const QSet<int> areas = advanced::idsInSet(changes, {EntityType::InterlockConfig})
        + advanced::endsInSet(changes, RelationType::InterlockConfigDoorsRelation, true, EntityType::InterlockConfig);
    return advanced::endsInSet(changes, RelationType::ACUInterlockConfigRelation, true, EntityType::ACU)
        + advanced::valuesOf(advanced::currentLinks(*_store, RelationType::ACUInterlockConfigRelation).bySecond, areas);
}

// After the set is written, inside its transaction: the stored state counts.
void InterlockStore::requireSoundAreas(const QSet<int>& touched) const
{
    const QSet<int> current = advanced::currentIds(*_store, EntityType::InterlockConfig);
    // Deleted areas drop out, so they are not refused for having lost their doors or controller.
    const QSet<int> areas = touched & current;
    if (areas.isEmpty())
        return;
    const auto controllerOf = advanced::currentLinks(*_store, RelationType::ACUInterlockConfigRelation).bySecond;
    const auto doorLinks = advanced::currentLinks(*_store, RelationType::InterlockConfigDoorsRelation);
    const auto readersOf = advanced::currentLinks(*_store, RelationType::DoorReaderRelation).byFirst;
    const auto readerControllers = advanced::currentLinks(*_store, RelationType::ReaderACURelation).byFirst;
    const QSet<int> currentDoors = advanced::currentIds(*_store, EntityType::Door);
    QSet<int> doors;
    for (const int area : areas) {
        const QSet<int> controllers = advanced::valuesOf(controllerOf, {area});
        if (controllers.size() != 1)
            advanced::refuse(QStringLiteral("An interlock area must belong to one controller."));
        // Links to doors that are no longer current do not count towards the two that are needed.
        const QSet<int> members = advanced::valuesOf(doorLinks.byFirst, {area}) & currentDoors;
        if (members.size() < 2)
            advanced::refuse(QStringLiteral("An interlock area must hold at least two doors."));
        for (const int door : members) {
            // A door has no direct link to a controller here: the way goes from the door to its
            // readers and on to their controllers. A door without readers gives an empty set and
            // is refused. One with readers on controllers 2 and 3 fits an area of either.
            const QSet<int> doorControllers =
                advanced::valuesOf(readerControllers, advanced::valuesOf(readersOf, {door}));
            if (!doorControllers.contains(*controllers.begin()))
                advanced::refuse(QStringLiteral("The doors of an interlock area must belong to its controller."));
            // Counts the door's current areas in the whole store. If door 9 is already in area 1
            // and the set adds it to area 2, the size is 2 and the save is refused, although area
            // 1 was not touched.
            if ((advanced::valuesOf(doorLinks.bySecond, {door}) & current).size() > 1)
                advanced::refuse(QStringLiteral("A door can belong to one interlock area only."));
        }
        doors += members;
    }
    // Called once with the doors of all checked areas, so the schedules and profiles are read a
    // single time per save.
    requireNoKeptOpenDoor(doors);
}

// A door a current or future profile assignment keeps open would defeat the area.
void InterlockStore::requireNoKeptOpenDoor(const QSet<int>& doors) const
{
    // Works backwards from the schedule entries: from those that keep a door open to their
    // timeline groups, from these to the door profiles, and then to the doors the profiles are
    // assigned to. One such entry in a group is enough, whatever hours it covers.
    QSet<int> openTimelines;
    for (const auto& entity : _store->getAll(EntityType::DoorTimeline, EntityQueryMethod::Current)) {
        if (keepsOpen(std::static_pointer_cast<db::DoorTimeline>(entity)->getOperation()))
            openTimelines << entity->getId();
    }
    const QSet<int> groups = advanced::valuesOf(
        advanced::currentLinks(*_store, RelationType::TimelineGroupTimelinesRelation).bySecond, openTimelines);
    const QSet<int> profiles = advanced::valuesOf(
        advanced::currentLinks(*_store, RelationType::DoorProfileDoorTimelineRelation).bySecond, groups);
    // Without a profile that keeps doors open there is no assignment to look at.
    if (profiles.isEmpty())
        return;
    const QDateTime now = _store->now();
    QList<int> keptOpen;
    for (const auto& link : BulkDataReader::relationsOf(*_store, RelationType::DoorProfileDoorRelation,
                                                        profiles.values(), EntityQueryMethod::Current)) {
        const auto assignment = std::dynamic_pointer_cast<db::DoorProfileDoorRelation>(link.relation);
        const QDateTime validTo = assignment ? assignment->getValidTo() : QDateTime();
        // A null end means the assignment has no end. One that ended an hour ago is ignored, one
        // ending tomorrow counts. The start is not looked at, which is how future assignments are
        // caught too.
        if (doors.contains(link.secondId) && (validTo.isNull() || validTo > now))
            keptOpen << link.secondId;
    }
    if (keptOpen.isEmpty())
        return;
    // Only the first door found is named. If its record cannot be read, the message is built with
    // an empty name.
    const auto door = _store->getById(EntityType::Door, keptOpen.first(), EntityQueryMethod::Current);
    advanced::refuse(QStringLiteral("The door \"%1\" is kept open by a door profile, so it cannot be part of an "
                                    "interlock area.")
                         .arg(door ? std::static_pointer_cast<db::Door>(door)->getName() : QString()));
}

} // namespace sarvik::backend
