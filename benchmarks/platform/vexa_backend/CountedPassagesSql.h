#pragma once

// The passages worktime counts, as the benchmarks select them by hand:
// granted reads at a door's reader, with the reader's direction on its door.

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/common/EventTypeInfo.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QString>

#include <utility>

namespace bench {

inline QString column(sarvik::backend::StoreEntityService& store, sarvik::db::EntityType type,
                      const sarvik::common::Field& field)
{
    const auto* cls = store.mapping().entityClass(int(type));
    return QLatin1Char('"') + cls->table->columns.at(store.mapping().fieldSlot(*cls, field)->column).name
        + QLatin1Char('"');
}

inline QString table(sarvik::backend::StoreEntityService& store, sarvik::db::EntityType type)
{
    return store.mapping().entityClass(int(type))->table->name;
}

// The counted passages of the users in one SELECT: granted reads at a
// door's reader, not an exception reader, on no door of an exception zone
// that serves its direction.
inline QString countedPassagesSql(sarvik::backend::StoreEntityService& store, int users)
{
    using E = sarvik::db::Event;
    const auto& mapping = store.mapping();
    const auto relation = [&](sarvik::db::RelationType type, const sarvik::common::Field& field) {
        const auto* cls = mapping.relationTable(int(type));
        return std::pair{
            cls->name,
            QString(QLatin1Char('"') + cls->columns.at(cls->slotAt(field.getIndex())->column).name + QLatin1Char('"'))};
    };
    const auto [doorReaders, direction] =
        relation(sarvik::db::RelationType::DoorReaderRelation, sarvik::db::DoorReaderRelation::Direction);
    const auto* doorReaderTable = mapping.relationTable(int(sarvik::db::RelationType::DoorReaderRelation));
    const QString validTo = doorReaderTable->columns.at(doorReaderTable->slotAt(1)->column).name;
    const auto [zoneDoors, zoneDirection] =
        relation(sarvik::db::RelationType::ZoneDoorRelation, sarvik::db::ZoneDoorRelation::Direction);
    const auto e = [&](const sarvik::common::Field& field) {
        return column(store, sarvik::db::EntityType::Event, field);
    };
    return QStringLiteral(
               "SELECT e.%1, e.%2, dr.%3 FROM %4 e JOIN %5 dr ON dr.second_id = e.%6 AND dr.%7 IS NULL "
               "JOIN %8 r ON r.id = e.%6 WHERE e.%1 IN (%9) AND e.%10 = ? AND e.%11 IN (%17) AND e.%2 >= ? "
               "AND e.%2 < ? AND COALESCE(r.%12, 0) = 0 AND NOT EXISTS (SELECT 1 FROM %13 zd JOIN %14 z ON z.id = "
               "zd.first_id WHERE zd.second_id = dr.first_id AND COALESCE(z.%15, 0) = 1 AND (zd.%16 = 0 OR zd.%16 = "
               "dr.%3)) ORDER BY e.%1, e.%2, e.id")
        .arg(e(E::UserId), e(E::Time), direction, table(store, sarvik::db::EntityType::Event), doorReaders,
             e(E::ReaderId), validTo, table(store, sarvik::db::EntityType::Reader))
        .arg(sarvik::backend::SqlRunner::placeholders(users), e(E::DeviceType), e(E::Code),
             column(store, sarvik::db::EntityType::Reader, sarvik::db::Reader::IsAttendanceException), zoneDoors,
             table(store, sarvik::db::EntityType::AccessZone),
             column(store, sarvik::db::EntityType::AccessZone, sarvik::db::AccessZone::IsAttendanceException),
             zoneDirection)
        .arg(sarvik::backend::SqlRunner::placeholders(sarvik::common::EventTypeInfo::grantedCodes().size()));
}

// What the statement binds after the users: the device type and the granted codes.
inline QVariantList countedPassageKinds()
{
    return QVariantList{int(sarvik::db::EventDeviceType::Reader)}
    + sarvik::backend::SqlRunner::intValues(sarvik::common::EventTypeInfo::grantedCodes());
}

} // namespace bench
