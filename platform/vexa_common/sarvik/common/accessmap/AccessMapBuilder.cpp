#include "sarvik/common/accessmap/AccessMapBuilder.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/ReaderDirectionRule.h"
#include "sarvik/common/dto/AccessMapResult.h"
#include "sarvik/db/AccessGroup.h"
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

namespace sarvik::common {

using db::EntityType;
using db::RelationType;
using Header = AccessTable::HeaderData;

namespace {

template <class T>
QList<std::shared_ptr<T>> entitiesOf(const DataSet& data)
{
    return data.getEntitiesOfType<T>();
}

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
        return order != 0 ? order < 0 : part[a.second].id < part[b.second].id;
    });
    QVector<Header> sorted;
    sorted.reserve(part.size());
    for (const auto& key : keys)
        sorted << part[key.second];
    part = sorted;
}

template <class T, class Name>
void appendPart(QVector<Header>& out, const DataSet& data, EntityType type, int kind, Name name,
                const QSet<int>& leftOut = {})
{
    QVector<Header> part;
    for (const auto& entity : entitiesOf<T>(data)) {
        if (!leftOut.contains(entity->getId()))
            part << Header{entity->getId(), int(type), kind, name(*entity)};
    }
    sortByName(part);
    out << part;
}

struct ReaderPlace
{
    int door = 0;
    int direction = 0;
};

} // namespace

void AccessMapBuilder::setResult(std::shared_ptr<AccessMapResult> newResult)
{
    result = std::move(newResult);
}

QVector<Header> AccessMapBuilder::subjectHeaders(const DataSet& data)
{
    QVector<Header> rows;
    QSet<int> notListed = firstIds(data, RelationType::AccessGroupUserRelation);
    for (const auto& user : entitiesOf<db::User>(data)) {
        if (user->getIsGuest())
            notListed << user->getId();
    }
    appendPart<db::User>(
        rows, data, EntityType::User, AccessTable::User, [](const db::User& u) { return u.getDisplayName(); },
        notListed);
    appendPart<db::AccessGroup>(rows, data, EntityType::AccessGroup, AccessTable::Group,
                                [](const db::AccessGroup& g) { return g.getName(); });
    appendPart<db::GuestType>(rows, data, EntityType::GuestType, AccessTable::GuestType,
                              [](const db::GuestType& g) { return g.getName(); });
    appendPart<db::Truck_Truck>(
        rows, data, EntityType::Truck_Truck, AccessTable::Vehicle,
        [](const db::Truck_Truck& t) { return t.getLicensePlate(); },
        secondIds(data, RelationType::Truck_VehicleGroupTrucksRelation));
    appendPart<db::Truck_VehicleGroup>(rows, data, EntityType::Truck_VehicleGroup, AccessTable::VehicleGroup,
                                       [](const db::Truck_VehicleGroup& g) { return g.getName(); });
    return rows;
}

QVector<Header> AccessMapBuilder::locationHeaders(const DataSet& data)
{
    QVector<Header> columns;
    appendPart<db::AccessZone>(columns, data, EntityType::AccessZone, AccessTable::Zone,
                               [](const db::AccessZone& z) { return z.getName(); });

    QHash<int, ReaderPlace> places;
    for (const auto& link : data.getRelations().value(RelationType::DoorReaderRelation)) {
        const auto relation = std::dynamic_pointer_cast<db::DoorReaderRelation>(link.relation);
        places.insert(link.secondId, {link.firstId, relation ? int(relation->getDirection()) : 0});
    }
    QMultiHash<int, int> zoneDirections; // by door
    for (const auto& link : data.getRelations().value(RelationType::ZoneDoorRelation)) {
        const auto relation = std::dynamic_pointer_cast<db::ZoneDoorRelation>(link.relation);
        zoneDirections.insert(link.secondId, relation ? int(relation->getDirection()) : 0);
    }
    QSet<int> vehicleDoors;
    for (const auto& door : entitiesOf<db::Door>(data)) {
        if (door->getIsUsableByVehicle())
            vehicleDoors << door->getId();
    }
    QVector<Header> readers;
    QVector<Header> barriers;
    for (const auto& reader : entitiesOf<db::Reader>(data)) {
        if (reader->getKind() == db::ReaderKind::None)
            continue;
        const auto place = places.value(reader->getId());
        if (!ReaderDirectionRule::isOutDirection(place.door != 0, place.direction, zoneDirections.values(place.door)))
            continue; // an entry reader: privileges are granted at its zone
        const bool vehicle = vehicleDoors.contains(place.door);
        (vehicle ? barriers : readers) << Header{reader->getId(), int(EntityType::Reader),
                                                 vehicle ? AccessTable::Barrier : AccessTable::Reader,
                                                 reader->getDerivedName()};
    }
    sortByName(readers);
    sortByName(barriers);
    return columns << readers << barriers;
}

bool AccessMapBuilder::genMapTo(AccessTable& table) const
{
    if (!result || !result->dataSet) {
        table.reset({}, {}, {});
        return false;
    }
    const DataSet& data = *result->dataSet;
    QHash<int, std::shared_ptr<db::TimeProfile>> profiles;
    for (const auto& profile : entitiesOf<db::TimeProfile>(data))
        profiles.insert(profile->getId(), profile);
    const auto never = profiles.value(getNeverProfileId());
    table.reset(subjectHeaders(data), locationHeaders(data),
                never ? genTableDataFrom(-1, never->getId(), never->getColor(), never->getName())
                      : AccessTable::TableData());

    // Each privilege's three ends; a privilege missing one is not shown.
    struct Ends
    {
        int subjectType = 0, subject = 0, locationType = 0, location = 0, profile = 0;
    };
    const auto& privileges = data.getEntities().value(EntityType::AccessPrivilege);
    QHash<int, Ends> ends;
    ends.reserve(privileges.size());
    const auto& relations = data.getRelations();
    const auto subjectOf = [&](RelationType type, EntityType entity) {
        for (const auto& link : relations.value(type)) {
            Ends& end = ends[link.secondId];
            end.subjectType = int(entity);
            end.subject = link.firstId;
        }
    };
    subjectOf(RelationType::UserPrivilegesRelation, EntityType::User);
    subjectOf(RelationType::AccessGroupPrivilegesRelation, EntityType::AccessGroup);
    subjectOf(RelationType::GuestTypePrivilegesRelation, EntityType::GuestType);
    subjectOf(RelationType::Truck_TruckPrivilegesRelation, EntityType::Truck_Truck);
    subjectOf(RelationType::Truck_VehicleGroupPrivilegesRelation, EntityType::Truck_VehicleGroup);
    const auto locationOf = [&](RelationType type, EntityType entity) {
        for (const auto& link : relations.value(type)) {
            Ends& end = ends[link.secondId];
            end.locationType = int(entity);
            end.location = link.firstId;
        }
    };
    locationOf(RelationType::ZonePrivilegesRelation, EntityType::AccessZone);
    locationOf(RelationType::ReaderPrivilegesRelation, EntityType::Reader);
    for (const auto& link : relations.value(RelationType::PrivilegesTimeProfileRelation))
        ends[link.secondId].profile = link.firstId;

    // One cell per profile, given each privilege's id.
    QHash<int, AccessTable::TableData> cellOf;
    for (const auto& profile : qAsConst(profiles))
        cellOf.insert(profile->getId(),
                      genTableDataFrom(-1, profile->getId(), profile->getColor(), profile->getName()));

    // Lowest privilege id first, so that a doubled cell always shows the same one.
    QVector<int> ids;
    ids.reserve(privileges.size());
    for (const auto& privilege : privileges)
        ids << privilege->getId();
    std::sort(ids.begin(), ids.end());
    table.reserveCells(ids.size());
    for (const int id : qAsConst(ids)) {
        const auto end = ends.constFind(id);
        if (end == ends.constEnd())
            continue;
        const auto cell = cellOf.constFind(end->profile);
        const int row = table.getRowId(Header{end->subject, end->subjectType, 0, {}});
        const int column = table.getColumnId(Header{end->location, end->locationType, 0, {}});
        if (cell == cellOf.constEnd() || row < 0 || column < 0)
            continue;
        // Every cell of a privilege differs from the default cell, which has none.
        if (table.getData(row, column).privilegeId != -1)
            continue;
        AccessTable::TableData shown = cell.value();
        shown.privilegeId = id;
        table.setData(row, column, shown);
    }
    return true;
}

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
    for (const auto& profile : entitiesOf<db::TimeProfile>(*result->dataSet)) {
        if (profile->getIsBuiltIn() && profile->getNumber() == 0)
            return profile->getId();
    }
    return -1;
}

} // namespace sarvik::common
