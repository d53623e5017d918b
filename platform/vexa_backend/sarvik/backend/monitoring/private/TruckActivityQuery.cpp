/*
 * Builds and runs the SQL behind the vehicle activity list. where() turns a filter into conditions
 * with their bound values, orderBy() into a sort, and rowStatement() and rowOf() write and read
 * the same fixed set of columns. read() either finds one page's ids first and then loads the rows
 * for them, or takes all rows through forEach(). The event table has the alias e in each main
 * statement, and table and column names come from the event list's query, so both lists see events
 * alike.
 */
#include "sarvik/backend/monitoring/private/TruckActivityQuery.h"

#include "sarvik/backend/records/RowsInIdOrder.h"

#include "sarvik/backend/monitoring/EventListQuery.h"
#include "sarvik/backend/monitoring/private/EventRecordings.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/SqlValueCodec.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/RelationType.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/Truck_VehicleGroup.h"
#include "sarvik/db/User.h"
#include "sarvik/db/VisitorCompany.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

namespace sarvik::backend {

using Ordering = TruckActivityQuery::Ordering;

namespace {

const int eventType = int(db::EntityType::Event);
// orderBy() and the statements also write this alias out as "e.id", so the two must stay the same.
const QString e = QStringLiteral("e");

QString placeholders(const QVariantList& values)
{
    return SqlRunner::placeholders(values.size());
}

// LIKE's wildcards in the text match themselves.
QString containing(const QString& text)
{
    QString escaped = text;
    // The escape sign itself goes first; done later, it would double the signs added for % and _.
    // "A_1!" becomes "%A!_1!!%", and the condition using it must say ESCAPE '!'.
    escaped.replace(QLatin1Char('!'), QStringLiteral("!!"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("!%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("!_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// Null and the empty text both count as not filled.
QString filled(const QString& column)
{
    return QStringLiteral("COALESCE(%1, '') <> ''").arg(column);
}

} // namespace

// Begins with a space and is empty without conditions, so it can be put straight after a table
// name or the joins.
QString TruckActivityQuery::Where::text() const
{
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

TruckActivityQuery::TruckActivityQuery(StoreEntityService& store)
    : _store(store), _events(std::make_unique<EventListQuery>(store))
{
}

TruckActivityQuery::~TruckActivityQuery() = default;

// "ab-12 3c" becomes "AB123C". The text searched for takes this form here, and the stored columns
// take theirs in standardized(); a change to one needs the same change in the other.
QString TruckActivityQuery::standardPlate(const QString& plate)
{
    QString standard = plate.toUpper();
    standard.remove(QRegularExpression(QStringLiteral("[\\s-]")));
    return standard;
}

QString TruckActivityQuery::event(const common::Field& field) const
{
    return _events->column(e, eventType, field);
}

// The SQL side of standardPlate(): it works on the column as the statement runs, so the stored
// plate keeps its own spelling.
QString TruckActivityQuery::standardized(const QString& column) const
{
    return QStringLiteral("UPPER(REPLACE(REPLACE(%1, ' ', ''), '-', ''))").arg(column);
}

TruckActivityQuery::Where TruckActivityQuery::where(const Filter& filter) const
{
    // What the event list filters alike: times from, codes, doors, readers,
    // users and departments (on the event's day).
    common::EventFilterData shared;
    shared.from = filter.from;
    for (const int code : filter.eventCodes)
        shared.eventCodes << db::EventCode(code);
    shared.doorIds = filter.doorIds;
    shared.readerIds = filter.readerIds;
    shared.userIds = filter.userIds;
    shared.departmentIds = filter.departmentIds;
    const auto common = _events->where(shared);
    Where w{common.conditions, common.values};
    // Condition and values are added together, as the placeholders are filled by position: the
    // values must stand in the order of their question marks.
    const auto add = [&w](const QString& condition, const QVariantList& values = {}) {
        w.conditions << condition;
        w.values << values;
    };
    // The end is exclusive, so an event at exactly that millisecond is left out.
    if (filter.to.isValid())
        add(event(db::Event::Time) + QStringLiteral(" < ?"), {filter.to.toMSecsSinceEpoch()});
    const QString plate = standardPlate(filter.licensePlate);
    // A plate of nothing but spaces and dashes is empty by now and filters nothing. The text is
    // bound twice, once for the plate entered and once for the one recognized.
    if (!plate.isEmpty())
        add(QStringLiteral("(%1 LIKE ? ESCAPE '!' OR %2 LIKE ? ESCAPE '!')")
                .arg(standardized(event(db::Event::VehiclePlate)), standardized(event(db::Event::RecognizedPlate))),
            {containing(plate), containing(plate)});
    const QString containers =
        QStringLiteral("(%1 OR %2 OR %3 OR %4)")
            .arg(filled(event(db::Event::Container1)), filled(event(db::Event::RecognizedContainer1)),
                 filled(event(db::Event::Container2)), filled(event(db::Event::RecognizedContainer2)));
    const QString truck = event(db::Event::TruckId);
    // Containers are one of the alternatives of any truck data, so with both flags set the
    // narrower condition is enough.
    if (filter.containersOnly)
        add(containers);
    else if (filter.anyTruckDataOnly)
        add(QStringLiteral("(%1 IS NOT NULL OR %2 OR %3 OR %4)")
                .arg(truck, filled(event(db::Event::VehiclePlate)), filled(event(db::Event::RecognizedPlate)),
                     containers));
    if (filter.guestVehiclesOnly)
        add(QStringLiteral("%1 IN (SELECT t.id FROM %2 t WHERE %3 = ?)")
                .arg(truck, _events->table(int(db::EntityType::Truck_Truck)),
                     _events->column(QStringLiteral("t"), int(db::EntityType::Truck_Truck), db::Truck_Truck::IsGuest)),
            {1});
    // In this relation the vehicle group is the first side and the truck the second.
    const int groups = int(db::RelationType::Truck_VehicleGroupTrucksRelation);
    QStringList byGroup;
    QVariantList groupValues = SqlRunner::intValues(filter.vehicleGroupIds);
    if (!groupValues.isEmpty())
        byGroup << QStringLiteral("%1 IN (SELECT g.second_id FROM %2 g WHERE g.first_id IN (%3) AND %4)")
                       .arg(truck, _events->relationTable(groups), placeholders(groupValues),
                            _events->currentRelation(QStringLiteral("g"), groups));
    // An event without a truck is not an ungrouped vehicle. Without the null check it would pass,
    // as no relation matches a null id.
    if (filter.ungroupedVehicles)
        byGroup << QStringLiteral("(%1 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %2 g WHERE g.second_id = %1 AND %3))")
                       .arg(truck, _events->relationTable(groups),
                            _events->currentRelation(QStringLiteral("g"), groups));
    // Chosen groups and ungrouped vehicles are alternatives, hence OR, with brackets to hold them
    // together among the ANDs. For groups 3 and 5 plus ungrouped ones, only the first half has
    // placeholders, two of them, filled by 3 and 5.
    if (!byGroup.isEmpty())
        add(QLatin1Char('(') + byGroup.join(QStringLiteral(" OR ")) + QLatin1Char(')'), groupValues);
    const QVariantList companies = SqlRunner::intValues(filter.companyIds);
    // An empty list means no restriction, not that nothing matches.
    if (!companies.isEmpty()) {
        const int relation = int(db::RelationType::VisitorCompanyUserRelation);
        add(QStringLiteral("%1 IN (SELECT c.second_id FROM %2 c WHERE c.first_id IN (%3) AND %4)")
                .arg(event(db::Event::UserId), _events->relationTable(relation), placeholders(companies),
                     _events->currentRelation(QStringLiteral("c"), relation)),
            companies);
    }
    return w;
}

namespace {

// The joins the rows and the orderings share, written alike so that each
// is made once.
QString joined(const EventListQuery& events, const QString& alias, int type, const common::Field& id)
{
    // A left join keeps events that have no such entity. An inner join would drop them from the
    // list, while count(), which makes no joins, would still count them.
    return QStringLiteral(" LEFT JOIN %1 %2 ON %2.id = %3")
        .arg(events.table(type), alias, events.column(e, eventType, id));
}

QString userJoin(const EventListQuery& events)
{
    return joined(events, QStringLiteral("u"), int(db::EntityType::User), db::Event::UserId);
}

QString doorJoin(const EventListQuery& events)
{
    return joined(events, QStringLiteral("d"), int(db::EntityType::Door), db::Event::DoorId);
}

QString readerJoin(const EventListQuery& events)
{
    return joined(events, QStringLiteral("rd"), int(db::EntityType::Reader), db::Event::ReaderId);
}

QString truckJoin(const EventListQuery& events)
{
    return joined(events, QStringLiteral("tr"), int(db::EntityType::Truck_Truck), db::Event::TruckId);
}

// The name of the entity linked to the row's entity, in force; of several
// the one that sorts first, so that a row shows the same name every time.
QString linkedName(const EventListQuery& events, const QString& of, int relationType, bool ofFirst, int entityType,
                   const common::Field& name)
{
    // ofFirst tells on which side of the relation the row's own entity stands. For a user's
    // department it is true: first_id is matched with the user and second_id leads to the
    // department. For a truck's group it is false and the sides change places.
    const QString ofSide = ofFirst ? QStringLiteral("first_id") : QStringLiteral("second_id");
    const QString otherSide = ofFirst ? QStringLiteral("second_id") : QStringLiteral("first_id");
    const QString nameColumn = events.column(QStringLiteral("n"), entityType, name);
    // As a subquery limited to one row it never multiplies the events, and it gives null where
    // nothing is linked.
    return QStringLiteral("(SELECT %1 FROM %2 l JOIN %3 n ON n.id = l.%4 WHERE l.%5 = %6 AND %7 "
                          "ORDER BY %1, n.id LIMIT 1)")
        .arg(nameColumn, events.relationTable(relationType), events.table(entityType), otherSide, ofSide, of,
             events.currentRelation(QStringLiteral("l"), relationType));
}

QString departmentName(const EventListQuery& events)
{
    return linkedName(events, events.column(e, eventType, db::Event::UserId),
                      int(db::RelationType::DepartmentUserRelation), true, int(db::EntityType::Department),
                      db::Department::Name);
}

bool descending(Ordering ordering)
{
    // Orderings come in pairs, an even value for ascending and the next odd one for descending; a
    // new one must keep to this.
    return int(ordering) % 2 == 1;
}

} // namespace

// Gives the ORDER BY text and adds to joins what the sort needs beyond the event table. The caller
// decides whether to use them.
QString TruckActivityQuery::orderBy(const Filter& filter, QStringList& joins) const
{
    const auto join = [&joins](const QString& clause) {
        // The same join twice would define its alias twice, which SQL refuses; this happens when
        // an ordering is repeated.
        if (!joins.contains(clause))
            joins << clause;
    };
    // Makes null sort as the empty text, so both kinds of missing value stand together.
    const auto text = [](const QString& column) { return QStringLiteral("COALESCE(%1, '')").arg(column); };
    QStringList terms;
    // Holds when the filter names no ordering: the highest ids then come first.
    bool lastDescending = true;
    for (const Ordering ordering : filter.ordering) {
        QString term;
        // Clearing the lowest bit leads both directions to one case: 7 becomes 6, and 6 stays 6.
        // The direction is added after the switch.
        switch (Ordering(int(ordering) & ~1)) {
        case Ordering::event_acuTimestamp_Ascending:
            term = event(db::Event::Time);
            break;
        case Ordering::event_number_Ascending:
            term = QStringLiteral("e.id");
            break;
        case Ordering::event_description_Ascending:
            term = EventListQuery::descriptionRank(event(db::Event::Code));
            break;
        case Ordering::event_licensePlate_Ascending:
            term = text(event(db::Event::VehiclePlate));
            break;
        case Ordering::event_recognizedPlate_Ascending:
            term = text(event(db::Event::RecognizedPlate));
            break;
        case Ordering::event_container1_Ascending:
            term = text(event(db::Event::Container1));
            break;
        case Ordering::event_container2_Ascending:
            term = text(event(db::Event::Container2));
            break;
        case Ordering::event_userName_Ascending:
            join(userJoin(*_events));
            term = text(_events->column(QStringLiteral("u"), int(db::EntityType::User), db::User::DisplayName));
            break;
        case Ordering::event_departmentName_Ascending:
            term = text(departmentName(*_events));
            break;
        case Ordering::event_doorName_Ascending:
            join(doorJoin(*_events));
            term = text(_events->column(QStringLiteral("d"), int(db::EntityType::Door), db::Door::Name));
            break;
        case Ordering::event_readerName_Ascending:
            join(readerJoin(*_events));
            term = text(_events->column(QStringLiteral("rd"), int(db::EntityType::Reader), db::Reader::DerivedName));
            break;
        // An unknown value ends the request instead of being left out, which would give a
        // different order without notice.
        default:
            throw common::APIException(common::APIException::InvalidData,
                                       QStringLiteral("Unknown vehicle activity ordering %1").arg(int(ordering)));
        }
        // The id added at the end follows the direction of the last ordering: time descending
        // alone gives the time DESC, then e.id DESC.
        lastDescending = descending(ordering);
        terms << term + (lastDescending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    // The id last, so that pages neither overlap nor skip rows of equal keys.
    if (!terms.contains(QStringLiteral("e.id DESC")) && !terms.contains(QStringLiteral("e.id ASC")))
        terms << (lastDescending ? QStringLiteral("e.id DESC") : QStringLiteral("e.id ASC"));
    return QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

// The total comes with the page's ids; only a page past the end needs a
// count of its own.
QList<int> TruckActivityQuery::pageIds(const Filter& filter, const Where& w, int& total) const
{
    QStringList joins;
    const QString order = orderBy(filter, joins);
    // The window count covers all rows that match, as it is worked out before LIMIT cuts the page.
    QString sql = QStringLiteral("SELECT e.id, COUNT(*) OVER () FROM %1 e%2%3%4")
                      .arg(_events->table(eventType), joins.join(QString()), w.text(), order);
    QVariantList values = w.values;
    sql += QStringLiteral(" LIMIT ? OFFSET ?");
    // The page is a pair of limit and offset, and their placeholders come last in the statement,
    // so they are bound after the filter's values.
    values << filter.page->first << filter.page->second;
    QSqlQuery query = SqlRunner::run(_store.connections().database(), sql, values);
    QList<int> ids;
    // Stays -1 when no row comes back, as the count travels only with rows. With 30 matches, limit
    // 10 and offset 20 give ten ids and the total 30; offset 40 gives none, and count() supplies
    // the 30.
    total = -1;
    while (query.next()) {
        ids << query.value(0).toInt();
        total = query.value(1).toInt();
    }
    if (total < 0)
        total = count(w);
    return ids;
}

// Makes no joins, so the conditions of where() must stand on the event table and their own
// subqueries alone.
int TruckActivityQuery::count(const Where& w) const
{
    QSqlQuery query = SqlRunner::run(
        _store.connections().database(),
        QStringLiteral("SELECT COUNT(*) FROM %1 e%2").arg(_events->table(eventType), w.text()), w.values);
    return query.next() ? query.value(0).toInt() : 0;
}

// The columns of a row and their joins, up to the WHERE.
QString TruckActivityQuery::rowStatement() const
{
    const auto& q = *_events;
    const auto other = [&q](const QString& alias, db::EntityType type, const common::Field& field) {
        return q.column(alias, int(type), field);
    };
    const QString truck = event(db::Event::TruckId);
    // rowOf() reads these by position, from 0 for the id to 26 for the second recordings. A column
    // put in, removed or moved here needs its index and all later ones changed there.
    const QStringList columns{
        QStringLiteral("e.id"),
        event(db::Event::Code),
        event(db::Event::Time),
        event(db::Event::IsAlert),
        event(db::Event::RecordingsState),
        event(db::Event::SecondRecordingsState),
        truck,
        event(db::Event::VehiclePlate),
        other(QStringLiteral("tr"), db::EntityType::Truck_Truck, db::Truck_Truck::IsGuest),
        linkedName(q, truck, int(db::RelationType::Truck_VehicleGroupTrucksRelation), false,
                   int(db::EntityType::Truck_VehicleGroup), db::Truck_VehicleGroup::Name),
        event(db::Event::RecognizedPlate),
        event(db::Event::Container1),
        event(db::Event::RecognizedContainer1),
        event(db::Event::Container2),
        event(db::Event::RecognizedContainer2),
        event(db::Event::UserId),
        other(QStringLiteral("u"), db::EntityType::User, db::User::DisplayName),
        other(QStringLiteral("u"), db::EntityType::User, db::User::IsGuest),
        departmentName(q),
        linkedName(q, event(db::Event::UserId), int(db::RelationType::VisitorCompanyUserRelation), false,
                   int(db::EntityType::VisitorCompany), db::VisitorCompany::Name),
        event(db::Event::DoorId),
        other(QStringLiteral("d"), db::EntityType::Door, db::Door::Name),
        event(db::Event::ReaderId),
        other(QStringLiteral("rd"), db::EntityType::Reader, db::Reader::DerivedName),
        event(db::Event::CardNumber),
        event(db::Event::Recordings),
        event(db::Event::SecondRecordings),
    };
    // The aliases tr, u, d and rd used in the columns above are defined by these four joins.
    return QStringLiteral("SELECT %1 FROM %2 e").arg(columns.join(QStringLiteral(", ")), q.table(eventType))
        + truckJoin(q) + userJoin(q) + doorJoin(q) + readerJoin(q);
}

// Expects the query to stand on a row of rowStatement(). Columns that may be null become empty
// optionals, so a missing user differs from id 0 and a missing plate from an empty one.
TruckActivityQuery::Row TruckActivityQuery::rowOf(const QSqlQuery& query)
{
    const auto optionalInt = [&query](int i) {
        return query.isNull(i) ? std::nullopt : std::optional<int>(query.value(i).toInt());
    };
    const auto optionalBool = [&query](int i) {
        return query.isNull(i) ? std::nullopt : std::optional<bool>(query.value(i).toLongLong() != 0);
    };
    const auto optionalText = [&query](int i) {
        return query.isNull(i) ? std::nullopt : std::optional<QString>(query.value(i).toString());
    };
    Row row;
    row.eventId = query.value(0).toInt();
    row.code = query.value(1).toInt();
    row.time = SqlValueCodec::fromStorage(db::ValueKind::DateTime, QString(), query.value(2)).toDateTime();
    row.isAlert = query.value(3).toLongLong() != 0;
    // A null state is read as 0, unlike the optional columns.
    row.recordingsState = query.value(4).toInt();
    row.secondRecordingsState = query.value(5).toInt();
    row.truckId = optionalInt(6);
    row.vehiclePlate = optionalText(7);
    row.truckIsGuest = optionalBool(8);
    row.vehicleGroupName = optionalText(9);
    row.recognizedPlate = optionalText(10);
    row.container1 = optionalText(11);
    row.recognizedContainer1 = optionalText(12);
    row.container2 = optionalText(13);
    row.recognizedContainer2 = optionalText(14);
    row.userId = optionalInt(15);
    row.userName = optionalText(16);
    row.userIsGuest = optionalBool(17);
    row.departmentName = optionalText(18);
    row.companyName = optionalText(19);
    row.doorId = optionalInt(20);
    row.doorName = optionalText(21);
    row.readerId = optionalInt(22);
    row.readerName = optionalText(23);
    row.cardNumber = optionalText(24);
    row.recordings = EventRecordings::of(query.value(25));
    row.secondRecordings = EventRecordings::of(query.value(26));
    return row;
}

QList<TruckActivityQuery::Row> TruckActivityQuery::rowsOf(const QList<int>& ids) const
{
    // A page past the end has no ids, and an IN list needs at least one value.
    if (ids.isEmpty())
        return {};
    const QVariantList idValues = SqlRunner::intValues(ids);
    QSqlQuery query =
        SqlRunner::run(_store.connections().database(),
                       rowStatement() + QStringLiteral(" WHERE e.id IN (%1)").arg(placeholders(idValues)), idValues);
    // IN returns rows in no set order, so they are gathered by id and then laid out in the order
    // of the sorted ids.
    QHash<int, Row> byId;
    while (query.next()) {
        const Row row = rowOf(query);
        byId.insert(row.eventId, row);
    }
    return rowsInIdOrder(ids, byId);
}

// The users, departments and vehicle groups currently in force, which read() sends with a page of
// limit 0.
std::shared_ptr<common::DataSet> TruckActivityQuery::filterEntities() const
{
    auto data = std::make_shared<common::DataSet>();
    for (const auto type : {db::EntityType::User, db::EntityType::Department, db::EntityType::Truck_VehicleGroup}) {
        const auto entities = StoreEntityService::cloned(_store.getAll(type, common::EntityQueryMethod::Current));
        data->addEntities(common::DataSet::EntitySet(entities.begin(), entities.end()));
    }
    return data;
}

namespace {

// No page at all is valid and means all rows; a limit of 0 is valid too, as read() gives it a
// meaning of its own.
void requireValidPage(const std::optional<QPair<int, int>>& page)
{
    if (page && (page->first < 0 || page->second < 0))
        throw common::APIException(
            common::APIException::InvalidData,
            QStringLiteral("The vehicle activity page needs a limit and an offset of 0 or more."));
}

} // namespace

// Answers in one of three ways: a limit of 0 gives the total and the filter entities without rows,
// no page gives all rows, and any other page gives its rows with the total of all matches.
TruckActivityQuery::Response TruckActivityQuery::read(const Filter& filter)
{
    // Checked before any SQL is run, so a negative limit or offset never reaches the database.
    requireValidPage(filter.page);
    const Where w = where(filter);
    Response response;
    if (filter.page && filter.page->first == 0) {
        response.dataSet_ = filterEntities();
        response.totalCount_ = count(w);
        return response;
    }
    if (!filter.page) {
        forEach(filter, [&response](const Row& row) { response.rows_ << row; });
        response.totalCount_ = response.rows_.size();
    } else {
        // Sorting and counting work on ids alone; the wide row with its joins and name lookups is
        // then read just for this page. pageIds() also sets the total through its last argument.
        response.rows_ = rowsOf(pageIds(filter, w, response.totalCount_));
    }
    // Each user is listed once by id, however many rows they have; a row whose user has no name to
    // show adds nothing.
    for (const Row& row : qAsConst(response.rows_)) {
        if (row.userId && row.userName)
            response.auxUserItems_[*row.userId].displayName_ = *row.userName;
    }
    return response;
}

// Counts with the same conditions as read(), so the numbers agree; page and ordering play no part.
int TruckActivityQuery::total(const Filter& filter)
{
    return count(where(filter));
}

// Ignores the filter's page and hands on all matching rows, each built and passed to take before
// the next is read, so they need not be held together in memory.
void TruckActivityQuery::forEach(const Filter& filter, const std::function<void(const Row&)>& take)
{
    const Where w = where(filter);
    // Filled by orderBy() but not added to the statement, where a second join would define the
    // same alias again.
    QStringList joins;
    const QString order = orderBy(filter, joins);
    // The row statement holds every join an ordering may ask for.
    QSqlQuery query = SqlRunner::run(_store.connections().database(), rowStatement() + w.text() + order, w.values);
    while (query.next())
        take(rowOf(query));
}

} // namespace sarvik::backend
