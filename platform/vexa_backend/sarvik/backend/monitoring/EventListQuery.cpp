/*
 * Turns an event list filter into SQL and the result into rows. The filter becomes a list of
 * conditions with their bound values, which the count, the page and the full walk share. A page is
 * read in two steps, first the sorted ids and then the wide rows for these ids, while the full
 * walk uses a single query. Placeholders are positional, so text and values have to grow in the
 * same order. The column list and the code that reads a row are tied together by position, and the
 * joins by their aliases and exact text.
 */
#include "sarvik/backend/monitoring/EventListQuery.h"

#include "sarvik/backend/records/RowsInIdOrder.h"

#include "sarvik/backend/monitoring/private/EventRecordings.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlPredicateCompiler.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/SqlValueCodec.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/common/APIException.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/EventRecordingsState.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/RelationType.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTimeZone>

#include <algorithm>

namespace sarvik::backend {

using Ordering = db::EventQuery::getProjectionForEventListOrdering;

namespace {

const int eventType = int(db::EntityType::Event);
// The alias of the event table in the queries below. The FROM clauses and the texts with "e.id"
// spell it out themselves, so changing it here alone breaks them.
const QString e = QStringLiteral("e");

QString placeholders(const QVariantList& values)
{
    return SqlRunner::placeholders(values.size());
}

} // namespace

// Event codes ranked by their description, so that the database orders by
// the text the list shows without storing it.
QString EventListQuery::descriptionRank(const QString& code)
{
    // Built once, on the first call, and reused for any code expression. If code 7 is described as
    // "Alarm" and code 3 as "Door open", the text is " WHEN 7 THEN 0 WHEN 3 THEN 1". Codes with
    // the same description still get different ranks, in the order the code list has them.
    static const QString cases = [] {
        auto codes = db::getAllEventCodeValues();
        std::stable_sort(codes.begin(), codes.end(), [](db::EventCode a, db::EventCode b) {
            return db::getDescription(a) < db::getDescription(b);
        });
        QString text;
        for (int rank = 0; rank < codes.size(); ++rank)
            text += QStringLiteral(" WHEN %1 THEN %2").arg(int(codes[rank])).arg(rank);
        return text;
    }();
    // A null code, or one the code list lacks, gets -1 and so sorts ahead of the known ones when
    // ascending.
    return QStringLiteral("CASE %1%2 ELSE -1 END").arg(code, cases);
}

namespace {

// Relies on the orderings being numbered in pairs, the ascending one even and its descending
// partner the next odd number. orderBy relies on the same pairs when it clears the lowest bit: 7
// is descending and is handled by the case for 6.
bool descending(Ordering ordering)
{
    return int(ordering) % 2 == 1;
}

} // namespace

EventListQuery::EventListQuery(StoreEntityService& store) : _store(store) {}

QString EventListQuery::Where::text() const
{
    // Without conditions the text is empty, so callers can append it to a query as it is.
    // Conditions are joined by AND, so one that contains an OR has to bring its own brackets.
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

QString EventListQuery::escape(const QString& identifier) const
{
    // Quoting is left to the driver of the open connection, as it differs between databases.
    return _store.connections().database().driver()->escapeIdentifier(identifier, QSqlDriver::FieldName);
}

QString EventListQuery::table(int entityType) const
{
    return escape(_store.mapping().entityClass(entityType)->table->name);
}

QString EventListQuery::column(const QString& alias, int entityType, const common::Field& field) const
{
    const auto* cls = _store.mapping().entityClass(entityType);
    // The field has to be one that the mapping stores for this entity type. Its slot gives the
    // position of the column in the class's table.
    const auto* slot = _store.mapping().fieldSlot(*cls, field);
    Q_ASSERT(slot);
    return alias + QLatin1Char('.') + escape(cls->table->columns.at(slot->column).name);
}

QString EventListQuery::relationTable(int relationType) const
{
    return escape(_store.mapping().relationTable(relationType)->name);
}

// The relation's links in force: historic ones without an end.
QString EventListQuery::currentRelation(const QString& alias, int relationType) const
{
    return SqlPredicateCompiler::currentRelationCondition(_store.connections().database(), alias,
                                                          *_store.mapping().relationTable(relationType));
}

// A department link's dates (days, stored as ISO text) hold the event's
// local day: begun by it, ending after it. The day is the local one, as the
// client counts days; PostgreSQL is told this machine's time zone.
QString EventListQuery::membershipOnEventDay(const QString& alias, QVariantList& values) const
{
    // The values for the placeholders in the returned text are appended to the caller's list, so
    // the caller must already have added those of placeholders that stand earlier in its own
    // condition.
    const auto* links = _store.mapping().relationTable(int(db::RelationType::DepartmentUserRelation));
    const auto bound = [&](const common::Field& field) -> QString {
        return alias + QLatin1Char('.') + escape(links->columns.at(links->slotAt(field.getIndex())->column).name);
    };
    const QString time = column(e, eventType, db::Event::Time);
    QString day;
    if (SqlDialect::of(_store.connections().database()).isSQLite()) {
        // Event times are milliseconds since the epoch and SQLite's date() with 'unixepoch' wants
        // seconds, hence the division. This form has no placeholder and adds no value.
        day = QStringLiteral("date(%1 / 1000, 'unixepoch', 'localtime')").arg(time);
    } else {
        day = QStringLiteral("to_char(to_timestamp(%1 / 1000.0) AT TIME ZONE ?, 'YYYY-MM-DD')").arg(time);
        const QByteArray id = QTimeZone::systemTimeZoneId();
        const QString zone = id.isEmpty() ? QStringLiteral("UTC") : QString::fromUtf8(id);
        // The day expression stands twice in the condition returned below, so its single
        // placeholder needs the zone twice.
        values << zone << zone;
    }
    const QString from = bound(db::DepartmentUserRelation::ValidFrom);
    const QString to = bound(db::DepartmentUserRelation::ValidTo);
    // ISO days compare as text in the same order as dates. A link from the 1st to the 10th holds
    // events of the 1st up to the 9th, but not of the 10th; a missing bound leaves that side open.
    return QStringLiteral("(%1 IS NULL OR %1 <= %3) AND (%2 IS NULL OR %2 > %3)").arg(from, to, day);
}

// Every filter field that is set adds one condition, and an event has to meet them all. An empty
// list or an invalid date means no restriction. The conditions refer to the event table and to
// subqueries only, so the result works in a query with or without the name joins.
EventListQuery::Where EventListQuery::where(const common::EventFilterData& filter) const
{
    Where w;
    // Adds a condition together with its values, which keeps the values in the order of the
    // placeholders once the conditions are joined.
    const auto add = [&w](const QString& condition, const QVariantList& values = {}) {
        w.conditions << condition;
        w.values << values;
    };
    const auto in = [&](const common::Field& field, const QVariantList& ids) {
        if (!ids.isEmpty())
            add(column(e, eventType, field) + QStringLiteral(" IN (%1)").arg(placeholders(ids)), ids);
    };
    const QString user = column(e, eventType, db::Event::UserId);
    // Both ends of the period are included: an event at exactly the from or the to millisecond is
    // kept.
    if (filter.from.isValid())
        add(column(e, eventType, db::Event::Time) + QStringLiteral(" >= ?"), {filter.from.toMSecsSinceEpoch()});
    if (filter.to.isValid())
        add(column(e, eventType, db::Event::Time) + QStringLiteral(" <= ?"), {filter.to.toMSecsSinceEpoch()});
    in(db::Event::Code, SqlRunner::intValues(filter.eventCodes));
    // The mask keeps events with a video, a snapshot or both, as either bit makes the result
    // non-zero. False does the same as unset: it does not ask for events without recordings.
    if (filter.withRecordingsOnly.value_or(false))
        add(QStringLiteral("(%1 & ?) <> 0").arg(column(e, eventType, db::Event::RecordingsState)),
            {int(db::EventRecordingsState::VideoAvailable) | int(db::EventRecordingsState::SnapshotAvailable)});
    if (filter.alertsOnly.value_or(false))
        add(column(e, eventType, db::Event::IsAlert) + QStringLiteral(" = ?"), {1});
    // An event belongs to a zone through its door or through its terminal. The zone ids are bound
    // once for each of the two subqueries: zones 4 and 5 give the values 4, 5, 4, 5.
    if (!filter.zoneIds.isEmpty()) {
        const QVariantList zones = SqlRunner::intValues(filter.zoneIds);
        const QString doors = QStringLiteral("SELECT zd.second_id FROM %1 zd WHERE zd.first_id IN (%2)")
                                  .arg(relationTable(int(db::RelationType::ZoneDoorRelation)), placeholders(zones));
        const QString terminals =
            QStringLiteral("SELECT zt.second_id FROM %1 zt WHERE zt.first_id IN (%2)")
                .arg(relationTable(int(db::RelationType::ZoneTerminalRelation)), placeholders(zones));
        add(QStringLiteral("(%1 IN (%2) OR %3 IN (%4))")
                .arg(column(e, eventType, db::Event::DoorId), doors, column(e, eventType, db::Event::TerminalId),
                     terminals),
            zones + zones);
    }
    in(db::Event::DoorId, SqlRunner::intValues(filter.doorIds));
    in(db::Event::ReaderId, SqlRunner::intValues(filter.readerIds));
    in(db::Event::TerminalId, SqlRunner::intValues(filter.terminalIds));
    in(db::Event::UserId, SqlRunner::intValues(filter.userIds));
    // A group, department or guest type filter keeps the events of users
    // linked to one of them, and with -1 (none) of users linked to none. A
    // department counts on the event's day only, as its links have dates:
    // looked up by the event's user, since the day differs per event.
    const auto byRelation = [&](const QList<int>& ids, int relationType, bool userFirst) {
        if (ids.isEmpty())
            return;
        // The link tables name their sides only first and second, so userFirst tells which of the
        // two holds the user.
        const QString userSide = userFirst ? QStringLiteral("first_id") : QStringLiteral("second_id");
        const QString otherSide = userFirst ? QStringLiteral("second_id") : QStringLiteral("first_id");
        const QString links = relationTable(relationType);
        const bool dated = relationType == int(db::RelationType::DepartmentUserRelation);
        const QVariantList linked = SqlRunner::positiveIds(ids);
        // Collects the values in the order the alternatives use them. For departments 3 and -1 on
        // PostgreSQL that is 3, then the zone twice for the first alternative and twice more for
        // the second. This is why the linked ids are added before inForce is called.
        QVariantList values;
        const auto inForce = [&]() -> QString {
            const QString current = currentRelation(QStringLiteral("l"), relationType);
            return dated ? current + QStringLiteral(" AND ") + membershipOnEventDay(QStringLiteral("l"), values)
                         : current;
        };
        QStringList alternatives;
        if (!linked.isEmpty() && dated) {
            values << linked;
            // The unary plus keeps SQLite on the index of the user's side.
            alternatives << QStringLiteral("EXISTS (SELECT 1 FROM %1 l WHERE l.%2 = %3 AND +l.%4 IN (%5) AND %6)")
                                .arg(links, userSide, user, otherSide, placeholders(linked), inForce());
        } else if (!linked.isEmpty()) {
            // Without dates the set of linked users is the same for all events, so the subquery
            // need not refer to the event.
            values << linked;
            alternatives << QStringLiteral("%1 IN (SELECT l.%2 FROM %3 l WHERE l.%4 IN (%5) AND %6)")
                                .arg(user, userSide, links, otherSide, placeholders(linked), inForce());
        }
        // Events without a user have to be excluded explicitly: comparing a link's user with null
        // finds no link, so NOT EXISTS alone would let them through as users linked to none.
        if (ids.contains(-1))
            alternatives << QStringLiteral(
                                "(%1 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %2 l WHERE l.%3 = %1 AND %4))")
                                .arg(user, links, userSide, inForce());
        // Reached when ids were given but none is positive or -1, such as 0 alone. The filter then
        // has to match nothing; with no alternative at all the brackets below would be empty,
        // which is not valid SQL.
        if (alternatives.isEmpty())
            alternatives << QStringLiteral("1 = 0");
        add(QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')'), values);
    };
    byRelation(filter.accessGroupIds, int(db::RelationType::AccessGroupUserRelation), true);
    byRelation(filter.departmentIds, int(db::RelationType::DepartmentUserRelation), true);
    // In guest type links the user is the second side, unlike in the two relations above.
    byRelation(filter.guestTypeIds, int(db::RelationType::GuestTypeUsersRelation), false);
    return w;
}

// Returns the ORDER BY text and appends to joins the tables it needs, so the caller must put joins
// into the query after this call. No values are bound here, which lets callers use those of the
// filter unchanged.
QString EventListQuery::orderBy(const common::EventFilterData& filter, QStringList& joins) const
{
    QStringList terms;
    // Stands when the filter names no ordering; the list is then sorted by e.id DESC alone.
    bool lastDescending = true;
    const auto joinName = [&](const QString& alias, int type, const common::Field& idField, const common::Field& name) {
        const QString join =
            QStringLiteral(" LEFT JOIN %1 %2 ON %2.id = %3").arg(table(type), alias, column(e, eventType, idField));
        // Compares the whole join text. A join that is already present, from rowJoins or an
        // earlier ordering, must not be added again, since the same alias twice in one query is an
        // error.
        if (!joins.contains(join))
            joins << join;
        // A missing name sorts as empty text. Left as null it would come first in SQLite and last
        // in PostgreSQL when ascending.
        return QStringLiteral("COALESCE(%1, '')").arg(column(alias, type, name));
    };
    for (const Ordering ordering : filter.ordering) {
        QString term;
        // Clearing the lowest bit maps both directions to the ascending value, so one case serves
        // each pair.
        switch (Ordering(int(ordering) & ~1)) {
        case Ordering::event_description_Ascending:
            term = descriptionRank(column(e, eventType, db::Event::Code));
            break;
        case Ordering::event_userName_Ascending:
            term = joinName(QStringLiteral("u"), int(db::EntityType::User), db::Event::UserId, db::User::DisplayName);
            break;
        case Ordering::event_cardNumber_Ascending:
            term = QStringLiteral("COALESCE(%1, '')").arg(column(e, eventType, db::Event::CardNumber));
            break;
        case Ordering::event_readerName_Ascending:
            term = joinName(QStringLiteral("rd"), int(db::EntityType::Reader), db::Event::ReaderId,
                            db::Reader::DerivedName);
            break;
        case Ordering::event_doorName_Ascending:
            term = joinName(QStringLiteral("d"), int(db::EntityType::Door), db::Event::DoorId, db::Door::Name);
            break;
        case Ordering::event_acuTimestamp_Ascending:
            term = column(e, eventType, db::Event::Time);
            break;
        case Ordering::event_number_Ascending:
            term = QStringLiteral("e.id");
            break;
        default:
            throw common::APIException(common::APIException::InvalidData,
                                       QStringLiteral("Unknown event list ordering %1").arg(int(ordering)));
        }
        // The last ordering also sets the direction of the id that is added as tie-breaker: card
        // number descending alone ends in "e.id DESC", ascending in "e.id ASC".
        lastDescending = descending(ordering);
        terms << term + (lastDescending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    // The id last, so that pages neither overlap nor skip rows of equal keys.
    if (!terms.contains(QStringLiteral("e.id DESC")) && !terms.contains(QStringLiteral("e.id ASC")))
        terms << (lastDescending ? QStringLiteral("e.id DESC") : QStringLiteral("e.id ASC"));
    return QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

// Selects ids only, so sorting and skipping work without the many columns and name subqueries of a
// full row. The tables joined are just those the ordering needs.
QList<int> EventListQuery::pageIds(const common::EventFilterData& filter, const Where& w) const
{
    QStringList joins;
    const QString order = orderBy(filter, joins);
    QString sql =
        QStringLiteral("SELECT e.id FROM %1 e%2%3%4").arg(table(eventType), joins.join(QString()), w.text(), order);
    QVariantList values = w.values;
    // The page is a pair of limit and offset: 50 and 100 skip the first 100 events and return up
    // to 50. Both values go last, as their placeholders follow those of the conditions. Without a
    // page all matching ids are returned.
    if (filter.page) {
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
        values << filter.page->first << filter.page->second;
    }
    QSqlQuery query = SqlRunner::run(_store.connections().database(), sql, values);
    QList<int> ids;
    while (query.next())
        ids << query.value(0).toInt();
    return ids;
}

// Needs no joins: the conditions use the event table alone, and left joins on an id would not
// change the number of events.
int EventListQuery::count(const Where& w) const
{
    QSqlQuery query =
        SqlRunner::run(_store.connections().database(),
                       QStringLiteral("SELECT COUNT(*) FROM %1 e%2").arg(table(eventType), w.text()), w.values);
    return query.next() ? query.value(0).toInt() : 0;
}

// The columns of a row, read from e and the joins of rowJoins.
QStringList EventListQuery::rowColumns() const
{
    const QString user = column(e, eventType, db::Event::UserId);
    // The name of the user's link in force (the newest when several are).
    const auto linkedName = [&](int relationType, bool userFirst, int entityType, const common::Field& name) {
        // A subquery with LIMIT 1 rather than a join: a user with several links would otherwise
        // make the same event appear several times. A user without a link gives null.
        const QString userSide = userFirst ? QStringLiteral("first_id") : QStringLiteral("second_id");
        const QString otherSide = userFirst ? QStringLiteral("second_id") : QStringLiteral("first_id");
        return QStringLiteral("(SELECT %1 FROM %2 l JOIN %3 n ON n.id = l.%4 WHERE l.%5 = %6 AND %7 "
                              "ORDER BY l.id DESC LIMIT 1)")
            .arg(column(QStringLiteral("n"), entityType, name), relationTable(relationType), table(entityType),
                 otherSide, userSide, user, currentRelation(QStringLiteral("l"), relationType));
    };
    // rowOf reads these columns by position, so an addition, removal or move here needs the same
    // change there. The first is 0, which makes the controller's name 8 and the last one 29.
    return {
        QStringLiteral("e.id"),
        column(e, eventType, db::Event::Code),
        column(e, eventType, db::Event::Time),
        column(e, eventType, db::Event::ReceivedTime),
        column(e, eventType, db::Event::IsAlert),
        column(e, eventType, db::Event::DeviceType),
        column(e, eventType, db::Event::RecordingsState),
        column(e, eventType, db::Event::AcuId),
        column(QStringLiteral("a"), int(db::EntityType::ACU), db::ACU::Name),
        column(e, eventType, db::Event::DoorId),
        column(QStringLiteral("d"), int(db::EntityType::Door), db::Door::Name),
        column(e, eventType, db::Event::ReaderId),
        column(QStringLiteral("rd"), int(db::EntityType::Reader), db::Reader::DerivedName),
        column(e, eventType, db::Event::TerminalId),
        column(QStringLiteral("t"), int(db::EntityType::WorktimeTerminal), db::WorktimeTerminal::Name),
        user,
        column(QStringLiteral("u"), int(db::EntityType::User), db::User::DisplayName),
        linkedName(int(db::RelationType::AccessGroupUserRelation), true, int(db::EntityType::AccessGroup),
                   db::AccessGroup::Name),
        linkedName(int(db::RelationType::DepartmentUserRelation), true, int(db::EntityType::Department),
                   db::Department::Name),
        linkedName(int(db::RelationType::GuestTypeUsersRelation), false, int(db::EntityType::GuestType),
                   db::GuestType::Name),
        column(e, eventType, db::Event::CardNumber),
        column(e, eventType, db::Event::VehiclePlate),
        column(e, eventType, db::Event::RecognizedPlate),
        column(e, eventType, db::Event::Container1),
        column(e, eventType, db::Event::RecognizedContainer1),
        column(e, eventType, db::Event::Container2),
        column(e, eventType, db::Event::RecognizedContainer2),
        column(e, eventType, db::Event::SecondRecordingsState),
        column(e, eventType, db::Event::Recordings),
        column(e, eventType, db::Event::SecondRecordings),
    };
}

// Written as orderBy writes its joins, so that it reuses these.
QStringList EventListQuery::rowJoins() const
{
    // Left joins keep an event that has no controller, door, reader, terminal or user, or whose
    // record is no longer found; the name column is then null.
    const auto joined = [&](const QString& alias, int type, const common::Field& id) {
        return QStringLiteral(" LEFT JOIN %1 %2 ON %2.id = %3").arg(table(type), alias, column(e, eventType, id));
    };
    return {joined(QStringLiteral("a"), int(db::EntityType::ACU), db::Event::AcuId),
            joined(QStringLiteral("d"), int(db::EntityType::Door), db::Event::DoorId),
            joined(QStringLiteral("rd"), int(db::EntityType::Reader), db::Event::ReaderId),
            joined(QStringLiteral("t"), int(db::EntityType::WorktimeTerminal), db::Event::TerminalId),
            joined(QStringLiteral("u"), int(db::EntityType::User), db::Event::UserId)};
}

// The numbers are positions in rowColumns. The query has to be standing on a row already, as
// nothing here moves it on.
EventListQuery::Row EventListQuery::rowOf(const QSqlQuery& query)
{
    // Null stays apart from 0, so a row can say that the event has no door, reader or user.
    const auto optionalInt = [&query](int i) {
        return query.isNull(i) ? std::nullopt : std::optional<int>(query.value(i).toInt());
    };
    const auto optionalText = [&query](int i) {
        return query.isNull(i) ? std::nullopt : std::optional<QString>(query.value(i).toString());
    };
    const auto dateTime = [&query](int i) {
        return SqlValueCodec::fromStorage(db::ValueKind::DateTime, QString(), query.value(i)).toDateTime();
    };
    Row row;
    row.eventId = query.value(0).toInt();
    row.code = query.value(1).toInt();
    row.time = dateTime(2);
    row.receivedTime = dateTime(3);
    // A null reads as 0 here, so an event without the flag is no alert. The recording states fall
    // back to 0 in the same way.
    row.isAlert = query.value(4).toInt() != 0;
    row.isControllerEvent = query.value(5).toInt() == int(db::EventDeviceType::Controller);
    row.recordingsState = query.value(6).toInt();
    row.acuId = optionalInt(7);
    row.acuName = optionalText(8);
    row.doorId = optionalInt(9);
    row.doorName = optionalText(10);
    row.readerId = optionalInt(11);
    row.readerName = optionalText(12);
    row.terminalId = optionalInt(13);
    row.terminalName = optionalText(14);
    row.userId = optionalInt(15);
    row.userName = optionalText(16);
    row.accessGroupName = optionalText(17);
    row.departmentName = optionalText(18);
    row.guestTypeName = optionalText(19);
    row.cardNumber = optionalText(20);
    row.vehiclePlate = optionalText(21);
    row.recognizedPlate = optionalText(22);
    row.container1 = optionalText(23);
    row.recognizedContainer1 = optionalText(24);
    row.container2 = optionalText(25);
    row.recognizedContainer2 = optionalText(26);
    row.secondRecordingsState = query.value(27).toInt();
    row.recordings = EventRecordings::of(query.value(28));
    row.secondRecordings = EventRecordings::of(query.value(29));
    return row;
}

QList<EventListQuery::Row> EventListQuery::rowsOf(const QList<int>& ids) const
{
    // An empty page ends here, because an IN with empty brackets is not accepted by every
    // database.
    if (ids.isEmpty())
        return {};
    const QVariantList idValues = SqlRunner::intValues(ids);
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 e").arg(rowColumns().join(QStringLiteral(", ")), table(eventType))
        + rowJoins().join(QString()) + QStringLiteral(" WHERE e.id IN (%1)").arg(placeholders(idValues));
    QSqlQuery query = SqlRunner::run(_store.connections().database(), sql, idValues);
    // The IN condition returns rows in no set order. They are collected by id and then put back
    // into the order of ids, which is where the sorting of pageIds is kept.
    QHash<int, Row> byId;
    while (query.next()) {
        const Row row = rowOf(query);
        byId.insert(row.eventId, row);
    }
    return rowsInIdOrder(ids, byId);
}

namespace {

// No page at all is accepted, and so is a limit of 0, which gives no rows. Negative numbers are
// refused before any query runs, as SQLite takes a negative limit for no limit while PostgreSQL
// reports an error.
void requireValidPage(const std::optional<QPair<int, int>>& page)
{
    if (page && (page->first < 0 || page->second < 0))
        throw common::APIException(common::APIException::InvalidData,
                                   QStringLiteral("The event list page needs a limit and an offset of 0 or more."));
}

} // namespace

// Adds further conditions to a filter's Where, so it can only restrict the result. Call it after
// where and before the query is built; the values are appended in the order of the conditions.
// Empty lists and an unset profile add nothing.
void EventListQuery::narrow(Where& w, const Narrowing& narrowing) const
{
    const auto in = [&](const QString& column, const QList<int>& ids) {
        if (ids.isEmpty())
            return;
        const QVariantList values = SqlRunner::intValues(ids);
        w.conditions << column + QStringLiteral(" IN (%1)").arg(placeholders(values));
        w.values << values;
    };
    in(QStringLiteral("e.id"), narrowing.eventIds);
    in(column(e, eventType, db::Event::AcuId), narrowing.acuIds);
    // Keeps events at doors linked to the monitor profile. An event without a door is dropped,
    // since a null is never in the list.
    if (narrowing.monitorProfileId) {
        const int relation = int(db::RelationType::DoorsMonitorRelation);
        w.conditions << QStringLiteral("%1 IN (SELECT pd.second_id FROM %2 pd WHERE pd.first_id = ? AND %3)")
                            .arg(column(e, eventType, db::Event::DoorId), relationTable(relation),
                                 currentRelation(QStringLiteral("pd"), relation));
        w.values << *narrowing.monitorProfileId;
    }
}

QList<EventListQuery::Row> EventListQuery::newest(const common::EventFilterData& filter, const Narrowing& narrowing)
{
    requireValidPage(filter.page);
    Where w = where(filter);
    narrow(w, narrowing);
    // A copy, so that the ordering can be replaced while the caller's filter stays as it is. Any
    // ordering the caller asked for is ignored, but the page still applies. Events of the same
    // time come with the higher id first, through the tie-breaker of orderBy.
    common::EventFilterData ordered = filter;
    ordered.ordering = {Ordering::event_acuTimestamp_Descending};
    return rowsOf(pageIds(ordered, w));
}

EventListQuery::Response EventListQuery::read(const common::EventFilterData& filter)
{
    requireValidPage(filter.page);
    const Where w = where(filter);
    Response response;
    // Counted without the page, so the total covers all matching events: with 120 matches and a
    // limit of 50 it is 120, beside 50 rows at most. Both queries use the same conditions.
    response.totalCount_ = count(w);
    response.rows_ = rowsOf(pageIds(filter, w));
    return response;
}

} // namespace sarvik::backend

namespace sarvik::backend {

// The filter's page and ordering have no influence on this number.
int EventListQuery::total(const common::EventFilterData& filter)
{
    return count(where(filter));
}

// Hands all matching events to take in the filter's order and ignores its page. Rows are passed on
// one by one instead of being gathered in a list first, and the query is still open while take
// runs.
void EventListQuery::forEach(const common::EventFilterData& filter, const std::function<void(const Row&)>& take)
{
    const Where w = where(filter);
    // Starts with the joins the columns need. Those orderBy may ask for, of users, readers and
    // doors, are among them with the same text, so it adds none twice.
    QStringList joins = rowJoins();
    const QString order = orderBy(filter, joins);
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 e%3%4%5")
            .arg(rowColumns().join(QStringLiteral(", ")), table(eventType), joins.join(QString()), w.text(), order);
    QSqlQuery query = SqlRunner::run(_store.connections().database(), sql, w.values);
    while (query.next())
        take(rowOf(query));
}

} // namespace sarvik::backend
