/*
 * Turns granted reader events into each user's in and out passages. The readers that count are
 * worked out first from the current door, reader and zone links, then one query fetches the users'
 * events of the time range, and a row is kept if its reader is in that map. The SQL knows nothing
 * of the exceptions; they work just through a reader's absence from the map. As the current links
 * are used, a changed exception flag or direction also alters what older events give on the next
 * read.
 */
#include "sarvik/backend/attendance/private/AttendancePassages.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/common/EventTypeInfo.h"
#include "sarvik/common/ReaderDirectionRule.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ZoneDoorRelation.h"

#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>

#include <algorithm>

namespace sarvik::backend {

using common::EntityQueryMethod;

namespace {

QSet<int> idsWhere(StoreEntityService& store, db::EntityType type, const common::Field& flag)
{
    QSet<int> ids;
    for (const int id :
         store.getIds(type, common::Predicate(common::Predicate::Equal, flag, true), EntityQueryMethod::Current))
        ids << id;
    return ids;
}

// Reader id -> whether it reads in, for the readers that count.
QHash<int, bool> countedReaders(StoreEntityService& store)
{
    const QSet<int> exceptionReaders = idsWhere(store, db::EntityType::Reader, db::Reader::IsAttendanceException);
    const QSet<int> exceptionZones = idsWhere(store, db::EntityType::AccessZone, db::AccessZone::IsAttendanceException);
    QMultiHash<int, int> exceptionDirectionsByDoor;
    for (const auto& link : store.getRelationRecords(db::RelationType::ZoneDoorRelation, EntityQueryMethod::Current)) {
        const auto zone = std::dynamic_pointer_cast<db::ZoneDoorRelation>(link.relation);
        // The first id is the zone and the second the door. A door can have several exception
        // zones, so each direction is kept, not just the last.
        if (zone && exceptionZones.contains(link.firstId))
            exceptionDirectionsByDoor.insert(link.secondId, int(zone->getDirection()));
    }
    QHash<int, bool> readers;
    for (const auto& link :
         store.getRelationRecords(db::RelationType::DoorReaderRelation, EntityQueryMethod::Current)) {
        const auto door = std::dynamic_pointer_cast<db::DoorReaderRelation>(link.relation);
        // A reader left out of the map here has its events dropped by read().
        if (!door || exceptionReaders.contains(link.secondId))
            continue;
        const int direction = int(door->getDirection());
        const auto zones = exceptionDirectionsByDoor.values(link.firstId);
        // One exception zone serving the reader's direction is enough to drop it. A door without
        // such zones gives an empty list, for which none_of is true, so its reader counts.
        // Directions other than In are stored as false, that is, out.
        if (std::none_of(zones.cbegin(), zones.cend(),
                         [direction](int zone) { return common::ReaderDirectionRule::zoneServes(zone, direction); }))
            readers.insert(link.secondId, door->getDirection() == db::DoorReaderRelationDirection::In);
    }
    return readers;
}

} // namespace

QHash<int, WorkShiftMatcher::Passages> AttendancePassages::read(StoreEntityService& store, const QList<int>& userIds,
                                                                const QDateTime& from, const QDateTime& to)
{
    QHash<int, WorkShiftMatcher::Passages> byUser;
    const QVariantList users = SqlRunner::positiveIds(userIds);
    // Leaves before the links are read and before an empty IN list could be built.
    if (users.isEmpty())
        return byUser;
    const QHash<int, bool> readers = countedReaders(store);
    const auto& mapping = store.mapping();
    const auto* events = mapping.entityClass(int(db::EntityType::Event));
    const QSqlDatabase db = store.connections().database();
    const auto column = [&](const common::Field& field) {
        return db.driver()->escapeIdentifier(events->table->columns.at(mapping.fieldSlot(*events, field)->column).name,
                                             QSqlDriver::FieldName);
    };
    const QString user = column(db::Event::UserId), time = column(db::Event::Time);
    const QList<int>& granted = common::EventTypeInfo::grantedCodes();
    // Equal times are ordered by id, so the result is repeatable. With from 1000 and to 2000, a
    // read at 1000 counts and one at 2000 does not, so adjoining ranges share no read.
    const QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %1 IN (%5) AND %6 = ? AND %7 IN (%8) "
                                       "AND %2 >= ? AND %2 < ? ORDER BY %1, %2, id")
                            .arg(user, time, column(db::Event::ReaderId),
                                 db.driver()->escapeIdentifier(events->table->name, QSqlDriver::TableName),
                                 SqlRunner::placeholders(users.size()), column(db::Event::DeviceType),
                                 column(db::Event::Code), SqlRunner::placeholders(granted.size()));
    // The values must follow the order of the question marks: users, device type, codes, from, to.
    QSqlQuery query =
        SqlRunner::run(db, sql,
                       users + QVariantList{int(db::EventDeviceType::Reader)} + SqlRunner::intValues(granted)
                           + QVariantList{from.toMSecsSinceEpoch(), to.toMSecsSinceEpoch()});
    // Rows come sorted by user and time, so plain appending keeps each list in time order. A user
    // without counted reads gets no key.
    while (query.next()) {
        const auto reader = readers.constFind(query.value(2).toInt());
        if (reader != readers.constEnd())
            byUser[query.value(0).toInt()] << WorkShiftMatcher::Passage{query.value(1).toLongLong(), reader.value()};
    }
    return byUser;
}

} // namespace sarvik::backend
