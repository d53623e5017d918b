/*
 * Builds the access map from a data set in two stages. First the headers are collected: each part
 * is filtered, sorted by name and appended, and its position becomes the row or column number.
 * Then the relations are walked to gather each privilege's subject, location and time profile, and
 * each complete privilege is placed in the cell where its two headers meet. Cells without a
 * privilege are not written, since the table answers them with the never profile's cell. A result
 * has to be set before a map can be generated.
 */
#include "sarvik/common/accessmap/AccessMapBuilder.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/ReaderDirectionRule.h"
#include "sarvik/common/dto/AccessMapResult.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/Truck_VehicleGroup.h"
#include "sarvik/db/User.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QCollator>
#include <QSet>

#include <algorithm>
#include <vector>

namespace sarvik::common {

using db::EntityType;
using db::RelationType;
using Header = AccessTable::HeaderData;

namespace {

// A relation type the data lacks gives an empty set, so a filter built on it leaves nobody out.
QSet<int> firstIds(const DataSet& data, RelationType type)
{
    QSet<int> ids;
    for (const auto& link : data.getRelations().value(type))
        ids << link.firstId;
    return ids;
}

QSet<int> secondIds(const DataSet& data, RelationType type)
{
    QSet<int> ids;
    for (const auto& link : data.getRelations().value(type))
        ids << link.secondId;
    return ids;
}

// In QString::localeAwareCompare's order (the default collator's), each
// name's collation key made once rather than in every comparison.
void sortByName(QVector<Header>& part)
{
    const QCollator collator;
    std::vector<std::pair<QCollatorSortKey, int>> keys;
    keys.reserve(size_t(part.size()));
    for (int i = 0; i < part.size(); ++i)
        keys.emplace_back(collator.sortKey(part[i].name), i);
    std::sort(keys.begin(), keys.end(), [&part](const auto& a, const auto& b) {
        const int order = a.first.compare(b.first);
        // Equal names fall back to the id. std::sort is not stable, so without this rows of the
        // same name could change places between two builds.
        return order != 0 ? order < 0 : part[a.second].id < part[b.second].id;
    });
    // The comparison reads part while sorting, so the headers are moved into order only
    // afterwards, through the indices kept beside the keys.
    QVector<Header> sorted;
    sorted.reserve(part.size());
    for (const auto& key : keys)
        sorted << part[key.second];
    part = sorted;
}

// Sorts the part on its own before appending it, so names are ordered within a part and never
// mixed across parts.
template <class T, class Name, class Keep>
void appendPart(QVector<Header>& out, const DataSet& data, EntityType type, int kind, Name name, Keep keep)
{
    QVector<Header> part;
    data.forEachEntityOfType<T>([&](const T& entity) {
        if (keep(entity))
            part << Header{entity.getId(), int(type), kind, name(entity)};
    });
    sortByName(part);
    out << part;
}

template <class T, class Name>
void appendPart(QVector<Header>& out, const DataSet& data, EntityType type, int kind, Name name)
{
    appendPart<T>(out, data, type, kind, name, [](const T&) { return true; });
}

// A privilege's subject, location and time profile.
struct Ends
{
    // Each end starts at 0 and keeps it when no link fills it.
    int subjectType = 0, subject = 0, locationType = 0, location = 0, profile = 0;
};

// The ends of the privileges of these ids (sorted): in a vector from the
// lowest id while the ids are dense, as a store's current privileges are
// as a rule; hashed otherwise.
class EndsById
{
public:
    // The vector is used while the id span is at most four times the count plus 1024. Ids 5, 9 and
    // 1000 span 996, within 4 * 3 + 1024 = 1036, and get a vector; 5, 9 and 2000 span 1996 and are
    // hashed. The ids must be sorted, as only the first and last are looked at to get the span.
    explicit EndsById(const QVector<int>& sortedIds)
    {
        if (sortedIds.isEmpty())
            return;
        first = sortedIds.front();
        const qint64 span = qint64(sortedIds.back()) - first + 1;
        if (span <= 4 * qint64(sortedIds.size()) + 1024) {
            dense.resize(size_t(span));
            return;
        }
        sparse.reserve(sortedIds.size());
        // Every id is inserted up front, so that find can tell a link to an unknown privilege from
        // one whose ends are not filled yet.
        for (const int id : sortedIds)
            sparse.insert(id, {});
    }
    // Null for an id outside the given ones' range; in a dense run an id
    // between them that was not given has a slot nobody reads.
    Ends* find(int id)
    {
        if (!dense.empty()) {
            // Subtracted in 64 bits, so that ids far apart cannot overflow.
            const qint64 at = qint64(id) - first;
            return at >= 0 && at < qint64(dense.size()) ? &dense[size_t(at)] : nullptr;
        }
        const auto found = sparse.find(id);
        return found == sparse.end() ? nullptr : &found.value();
    }

private:
    int first = 0;
    std::vector<Ends> dense;
    QHash<int, Ends> sparse;
};

struct ReaderPlace
{
    int door = 0;
    int direction = 0;
};

} // namespace

// Shares ownership, so the data set stays alive for as long as the builder may read it.
void AccessMapBuilder::setResult(std::shared_ptr<AccessMapResult> newResult)
{
    result = std::move(newResult);
}

QVector<Header> AccessMapBuilder::subjectHeaders(const DataSet& data)
{
    QVector<Header> rows;
    // The user is the first id of this relation, whereas the vehicle is the second id of its group
    // relation below. Swapping the two helpers would compare user or vehicle ids with group ids.
    const QSet<int> grouped = firstIds(data, RelationType::AccessGroupUserRelation);
    appendPart<db::User>(
        rows, data, EntityType::User, AccessTable::User, [](const db::User& u) { return u.getDisplayName(); },
        [&grouped](const db::User& u) { return !u.getIsGuest() && !grouped.contains(u.getId()); });
    appendPart<db::AccessGroup>(rows, data, EntityType::AccessGroup, AccessTable::Group,
                                [](const db::AccessGroup& g) { return g.getName(); });
    appendPart<db::GuestType>(rows, data, EntityType::GuestType, AccessTable::GuestType,
                              [](const db::GuestType& g) { return g.getName(); });
    const QSet<int> inVehicleGroups = secondIds(data, RelationType::Truck_VehicleGroupTrucksRelation);
    appendPart<db::Truck_Truck>(
        rows, data, EntityType::Truck_Truck, AccessTable::Vehicle,
        [](const db::Truck_Truck& t) { return t.getLicensePlate(); },
        [&inVehicleGroups](const db::Truck_Truck& t) { return !inVehicleGroups.contains(t.getId()); });
    appendPart<db::Truck_VehicleGroup>(rows, data, EntityType::Truck_VehicleGroup, AccessTable::VehicleGroup,
                                       [](const db::Truck_VehicleGroup& g) { return g.getName(); });
    return rows;
}

// Collects doors and directions first, because a reader's place in the columns depends on its
// door, on that door's zones and on whether vehicles use it.
QVector<Header> AccessMapBuilder::locationHeaders(const DataSet& data)
{
    QVector<Header> columns;
    appendPart<db::AccessZone>(columns, data, EntityType::AccessZone, AccessTable::Zone,
                               [](const db::AccessZone& z) { return z.getName(); });

    // Keyed by reader; if a reader is linked to several doors, the last link read wins. A relation
    // object of another type, or none, counts as direction 0.
    QHash<int, ReaderPlace> places;
    for (const auto& link : data.getRelations().value(RelationType::DoorReaderRelation)) {
        const auto relation = std::dynamic_pointer_cast<db::DoorReaderRelation>(link.relation);
        places.insert(link.secondId, {link.firstId, relation ? int(relation->getDirection()) : 0});
    }
    // A door can belong to several zones, and the direction rule gets all of their directions, so
    // none may replace another.
    QMultiHash<int, int> zoneDirections; // by door
    for (const auto& link : data.getRelations().value(RelationType::ZoneDoorRelation)) {
        const auto relation = std::dynamic_pointer_cast<db::ZoneDoorRelation>(link.relation);
        zoneDirections.insert(link.secondId, relation ? int(relation->getDirection()) : 0);
    }
    QSet<int> vehicleDoors;
    data.forEachEntityOfType<db::Door>([&vehicleDoors](const db::Door& door) {
        if (door.getIsUsableByVehicle())
            vehicleDoors << door.getId();
    });
    QVector<Header> readers;
    QVector<Header> barriers;
    data.forEachEntityOfType<db::Reader>([&](const db::Reader& reader) {
        if (reader.getKind() == db::ReaderKind::None)
            return;
        // A reader without a door link gets door 0, which the rule is told as having no door.
        const auto place = places.value(reader.getId());
        if (!ReaderDirectionRule::isOutDirection(place.door != 0, place.direction, zoneDirections.values(place.door)))
            return; // an entry reader: privileges are granted at its zone
        const bool vehicle = vehicleDoors.contains(place.door);
        (vehicle ? barriers : readers) << Header{reader.getId(), int(EntityType::Reader),
                                                 vehicle ? AccessTable::Barrier : AccessTable::Reader,
                                                 reader.getDerivedName()};
    });
    // Readers and barriers are sorted apart, so each stays a block of its own after the zones.
    sortByName(readers);
    sortByName(barriers);
    return columns << readers << barriers;
}

bool AccessMapBuilder::genMapTo(AccessTable& table) const
{
    // The table is emptied as well, so that a caller ignoring the return value does not go on
    // showing the previous map.
    if (!result || !result->dataSet) {
        table.reset({}, {}, {});
        return false;
    }
    const DataSet& data = *result->dataSet;
    // One cell per profile, given each privilege's id; the never profile's is the default cell.
    QHash<int, AccessTable::TableData> cellOf;
    data.forEachEntityOfType<db::TimeProfile>([&](const db::TimeProfile& profile) {
        cellOf.insert(profile.getId(), genTableDataFrom(-1, profile.getId(), profile.getColor(), profile.getName()));
    });
    // Without a never profile the lookup finds no usable cell, and the default becomes one with
    // time profile id -1.
    table.reset(subjectHeaders(data), locationHeaders(data), cellOf.value(getNeverProfileId()));

    // Lowest privilege id first, so that a doubled cell always shows the same one.
    QVector<int> ids;
    data.forEachEntityOfType<db::AccessPrivilege>(
        [&ids](const db::AccessPrivilege& privilege) { ids << privilege.getId(); });
    // EndsById needs this order too, for its lowest and highest id.
    std::sort(ids.begin(), ids.end());
    // Each privilege's three ends; a privilege missing one is not shown.
    EndsById ends(ids);
    const auto& relations = data.getRelations();
    // Runs set on the ends of every privilege linked under this type, the privilege being the
    // second id. A type without links is skipped, as are links whose privilege find does not know.
    const auto linksOf = [&](RelationType type, auto set) {
        const auto found = relations.constFind(type);
        if (found == relations.constEnd())
            return;
        for (const auto& link : found.value()) {
            if (Ends* end = ends.find(link.secondId))
                set(*end, link.firstId);
        }
    };
    // Writes type and id together, so a later call replaces the whole subject. A privilege linked
    // to both a user and an access group therefore counts as the group's, since groups are read
    // after users.
    const auto subjectOf = [&](RelationType type, EntityType entity) {
        linksOf(type, [entity](Ends& end, int id) {
            end.subjectType = int(entity);
            end.subject = id;
        });
    };
    subjectOf(RelationType::UserPrivilegesRelation, EntityType::User);
    subjectOf(RelationType::AccessGroupPrivilegesRelation, EntityType::AccessGroup);
    subjectOf(RelationType::GuestTypePrivilegesRelation, EntityType::GuestType);
    subjectOf(RelationType::Truck_TruckPrivilegesRelation, EntityType::Truck_Truck);
    subjectOf(RelationType::Truck_VehicleGroupPrivilegesRelation, EntityType::Truck_VehicleGroup);
    const auto locationOf = [&](RelationType type, EntityType entity) {
        linksOf(type, [entity](Ends& end, int id) {
            end.locationType = int(entity);
            end.location = id;
        });
    };
    // Same rule for locations: a reader link replaces a zone link.
    locationOf(RelationType::ZonePrivilegesRelation, EntityType::AccessZone);
    locationOf(RelationType::ReaderPrivilegesRelation, EntityType::Reader);
    linksOf(RelationType::PrivilegesTimeProfileRelation, [](Ends& end, int id) { end.profile = id; });

    // An upper bound, as privileges that are skipped below take no cell.
    table.reserveCells(ids.size());
    for (const int id : qAsConst(ids)) {
        // Cannot be null here: these are the very ids that ends was built from.
        const Ends& end = *ends.find(id);
        const auto cell = cellOf.constFind(end.profile);
        // Headers are looked up by entity type and id alone, so kind and name may stay empty. The
        // row is -1 for a subject that has none, such as a user listed through an access group;
        // the column is -1 for a reader that was left out as an entry reader.
        const int row = table.getRowId(Header{end.subject, end.subjectType, 0, {}});
        const int column = table.getColumnId(Header{end.location, end.locationType, 0, {}});
        // Every cell of a privilege differs from the default cell, which has none.
        if (cell == cellOf.constEnd() || row < 0 || column < 0 || table.isStored(row, column))
            continue;
        // Copies the profile's shared cell before adding the id, so other privileges of that
        // profile are unaffected. If privileges 7 and 12 meet in one cell, 7 is stored first and
        // 12 is skipped by the check above.
        AccessTable::TableData shown = cell.value();
        shown.privilegeId = id;
        table.setData(row, column, shown);
    }
    return true;
}

// The parameters come in another order than the members of TableData, which the braces below fill
// by position.
AccessTable::TableData AccessMapBuilder::genTableDataFrom(int privilegeId, int timeProfileId, int color,
                                                          const QString& name) const
{
    if (timeProfileId < 1)
        return {};
    return {name, timeProfileId, color, privilegeId};
}

int AccessMapBuilder::getNeverProfileId() const
{
    if (!result || !result->dataSet)
        return -1;
    // Both conditions are needed: a profile numbered 0 that is not built in does not count. The
    // first match is returned.
    for (const auto& profile : result->dataSet->getEntitiesOfType<db::TimeProfile>()) {
        if (profile->getIsBuiltIn() && profile->getNumber() == 0)
            return profile->getId();
    }
    return -1;
}

} // namespace sarvik::common
