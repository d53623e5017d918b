/*
 * Answers where people are now, as a filtered, ordered and paged list of rows or as headcounts per
 * place, straight from SQL. Both results share fromClause, which gives each current person a row
 * with department, access group and last location, and currentUsers, which picks the people. The
 * other clauses refer to the table aliases set in fromClause as plain text, so an alias can only
 * be renamed in all of them at once. Values are bound by position: whatever adds a placeholder to
 * the text must append its value at the same moment. Table and column names come from the store
 * mapping and are quoted by the driver.
 */
#include "sarvik/backend/monitoring/private/PersonLocationQuery.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/SqlValueCodec.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderRole.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserLastLocation.h"
#include "sarvik/db/UserLastLocationReaderRelation.h"
#include "sarvik/db/UserLastLocationRelation.h"
#include "sarvik/db/UserLastLocationTerminalRelation.h"
#include "sarvik/db/UserLastLocationZoneRelation.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>

namespace sarvik::backend {

namespace {

using Ordering = PersonLocationQuery::Ordering;

// Entries a filter list may hold in place of a real id: -11 among the access groups and -10 among
// the departments select people without one, and -1 among the readers selects people whose place
// is unknown.
constexpr int NoAccessGroup = -11;
constexpr int NoDepartment = -10;
constexpr int UnknownPlace = -1;
// Written by headcounts under the reader key, where a real reader would have its id.
constexpr int UnknownHeadcountKey = -1;
constexpr int OutsideHeadcountKey = -2;

// The columns of a row, in the order the select lists them.
enum Selected {
    // The enumerators index the query's values by position, so a new column must be added at the
    // same place here and in the select list of rows.
    UserId,
    DisplayName,
    FirstName,
    LastName,
    IsWatched,
    DepartmentId,
    DepartmentName,
    AccessGroupId,
    AccessGroupName,
    ReaderId,
    ReaderName,
    TerminalId,
    TerminalName,
    ReaderRole,
    DoorId,
    ZoneId,
    ZoneName,
    ZoneIsProtected,
    Updated,
    EffectiveLocation
};

// True when the last location has neither a reader nor a zone, or when there is no last location
// at all. The terminal is not consulted, so a person placed at a terminal alone matches too.
const QString unknownPlace = QStringLiteral("(rd.id IS NULL AND z.id IS NULL)");
// COALESCE turns a missing reader or role into 0, so the comparison is true or false but never
// null. With a null, a surrounding NOT would be null as well and the row would drop out of the
// result.
const QString atExitReader = QStringLiteral("COALESCE(rd.%1, 0) = %2");

// The null test has to come first: converting a null to int yields 0, which would pass for a real
// id.
template <typename T>
std::optional<T> optionalOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return value.value<T>();
}

// Reads the stored flag as a number, where anything but 0 is true; a null stays absent instead of
// turning into false.
std::optional<bool> optionalBool(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<bool>(value.toInt() != 0);
}

// Does two things at once: appends the ids to values and returns the text for as many
// placeholders. Calls must therefore follow the order in which their texts appear in the
// statement.
QString placeholders(const QList<int>& ids, QVariantList& values)
{
    for (int id : ids)
        values << id;
    return SqlRunner::placeholders(ids.size());
}

// An id list where one entry stands for "none": the rows without one pass too.
QString idOrNone(const QString& column, const QList<int>& filter, int noneEntry, QVariantList& values)
{
    QList<int> ids = filter;
    // Taking the entry out keeps it from being bound as an id. For ag.id, the filter {-11, 5}
    // gives (ag.id IN (...) OR ag.id IS NULL) with 5 bound, and {-11} alone gives (ag.id IS NULL)
    // with nothing bound.
    const bool none = ids.removeAll(noneEntry) > 0;
    QStringList alternatives;
    if (!ids.isEmpty())
        alternatives << QStringLiteral("%1 IN (%2)").arg(column, placeholders(ids, values));
    if (none)
        alternatives << QStringLiteral("%1 IS NULL").arg(column);
    // Needs a filter with at least one entry: an empty one would leave bare parentheses, which is
    // not valid SQL. The callers test for that.
    return QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace

PersonLocationQuery::PersonLocationQuery(StoreEntityService& store) : _store(store) {}

// Runs two statements over the same tables and conditions: a count of all matches, then the rows
// themselves. The total ignores the page, so a caller can tell how many pages there are.
common::ProjectionDataResponse<PersonLocationQuery::Row>
PersonLocationQuery::rows(const Filter& filter, const QList<Ordering>& ordering,
                          const std::optional<QPair<int, int>>& page) const
{
    const QSqlDatabase db = _store.connections().database();
    // Built once and used by both statements, so that the total and the rows follow the same
    // conditions and bound values.
    const Statement where = whereClause(filter);
    common::ProjectionDataResponse<Row> response;
    response.dataSet_ = std::make_shared<common::DataSet>();

    QSqlQuery count =
        SqlRunner::run(db, QStringLiteral("SELECT COUNT(*) %1 %2").arg(fromClause(), where.sql), where.values);
    response.totalCount_ = count.next() ? count.value(0).toInt() : 0;

    const auto user = [this](const common::Field& field) { return column(int(db::EntityType::User), field); };
    // Twenty expressions in the order of Selected; the loop below reads them by that number, not
    // by name.
    const QString select =
        QStringList{QStringLiteral("u.id"),
                    QStringLiteral("u.") + user(db::User::DisplayName),
                    QStringLiteral("u.") + user(db::User::FirstName),
                    QStringLiteral("u.") + user(db::User::LastName),
                    QStringLiteral("u.") + user(db::User::IsWatched),
                    QStringLiteral("d.id"),
                    QStringLiteral("d.") + column(int(db::EntityType::Department), db::Department::Name),
                    QStringLiteral("ag.id"),
                    QStringLiteral("ag.") + column(int(db::EntityType::AccessGroup), db::AccessGroup::Name),
                    QStringLiteral("rd.id"),
                    QStringLiteral("rd.") + column(int(db::EntityType::Reader), db::Reader::DerivedName),
                    QStringLiteral("wt.id"),
                    QStringLiteral("wt.") + column(int(db::EntityType::WorktimeTerminal), db::WorktimeTerminal::Name),
                    QStringLiteral("rd.") + column(int(db::EntityType::Reader), db::Reader::Role),
                    QStringLiteral("drr.first_id"),
                    QStringLiteral("z.id"),
                    QStringLiteral("z.") + column(int(db::EntityType::AccessZone), db::AccessZone::Name),
                    QStringLiteral("z.") + column(int(db::EntityType::AccessZone), db::AccessZone::IsProtected),
                    QStringLiteral("ll.")
                        + column(int(db::EntityType::UserLastLocation), db::UserLastLocation::Updated),
                    QStringLiteral("ll.")
                        + column(int(db::EntityType::UserLastLocation), db::UserLastLocation::EffectiveLocation)}
            .join(QStringLiteral(", "));
    // The arg overload with several strings fills all places in one pass, so a percent sign inside
    // an inserted clause is not taken for a place marker. An unknown ordering throws here, after
    // the count has already run.
    QString sql = QStringLiteral("SELECT %1 %2 %3 %4").arg(select, fromClause(), where.sql, orderClause(ordering));
    QVariantList values = where.values;
    if (page) {
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
        // The pair is (limit, offset): (50, 100) returns matches 101 to 150. Negative numbers
        // become 0, so a negative limit gives no rows while the total is still filled. Both values
        // come last because their placeholders do.
        values << std::max(0, page->first) << std::max(0, page->second);
    }
    QSqlQuery query = SqlRunner::run(db, sql, values);
    while (query.next()) {
        Row row;
        row.userId = optionalOf<int>(query.value(UserId));
        row.displayName = optionalOf<QString>(query.value(DisplayName));
        row.firstName = optionalOf<QString>(query.value(FirstName));
        row.lastName = optionalOf<QString>(query.value(LastName));
        row.isWatched = optionalBool(query.value(IsWatched));
        row.departmentId = optionalOf<int>(query.value(DepartmentId));
        row.departmentName = optionalOf<QString>(query.value(DepartmentName));
        row.accessGroupId = optionalOf<int>(query.value(AccessGroupId));
        row.accessGroupName = optionalOf<QString>(query.value(AccessGroupName));
        row.readerId = optionalOf<int>(query.value(ReaderId));
        row.readerName = optionalOf<QString>(query.value(ReaderName));
        row.terminalId = optionalOf<int>(query.value(TerminalId));
        row.terminalName = optionalOf<QString>(query.value(TerminalName));
        row.readerRole = optionalOf<int>(query.value(ReaderRole));
        row.doorId = optionalOf<int>(query.value(DoorId));
        row.zoneId = optionalOf<int>(query.value(ZoneId));
        row.zoneName = optionalOf<QString>(query.value(ZoneName));
        row.zoneIsProtected = optionalBool(query.value(ZoneIsProtected));
        if (!query.value(Updated).isNull())
            row.updated = SqlValueCodec::fromStorage(db::ValueKind::DateTime, {}, query.value(Updated)).toDateTime();
        row.effectiveLocation = optionalOf<int>(query.value(EffectiveLocation));
        response.rows_ << row;
    }
    return response;
}

// Counts all current people, with no filter. The rows come in a fixed order: readers, terminals,
// zones, then one row for unknown places and one for people outside.
common::ProjectionDataResponse<QMap<QString, QVariant>> PersonLocationQuery::headcounts() const
{
    const QSqlDatabase db = _store.connections().database();
    common::ProjectionDataResponse<QMap<QString, QVariant>> response;
    response.dataSet_ = std::make_shared<common::DataSet>();
    // A place where nobody is gets no row, since the grouping starts from people. Someone whose
    // location has both a reader and a zone is counted under each, so the headcounts need not add
    // up to the number of people.
    const auto perPlace = [&](const QString& key, const QString& alias) {
        QSqlQuery query = SqlRunner::run(db,
                                         QStringLiteral("SELECT %1.id, COUNT(*) %2 WHERE %3 AND %1.id IS NOT NULL "
                                                        "GROUP BY %1.id ORDER BY %1.id")
                                             .arg(alias, fromClause(), currentUsers()));
        while (query.next())
            response.rows_ << QMap<QString, QVariant>{{key, query.value(0).toInt()},
                                                      {QStringLiteral("headcount"), query.value(1).toInt()}};
    };
    perPlace(QStringLiteral("reader.id"), QStringLiteral("rd"));
    perPlace(QStringLiteral("worktimeTerminal.id"), QStringLiteral("wt"));
    perPlace(QStringLiteral("zone.id"), QStringLiteral("z"));

    const QString outside =
        atExitReader.arg(column(int(db::EntityType::Reader), db::Reader::Role)).arg(int(db::ReaderRole::Exit));
    // Unlike the places above, these two rows are written even when the count is 0.
    const auto special = [&](int key, const QString& condition) {
        QSqlQuery query = SqlRunner::run(
            db, QStringLiteral("SELECT COUNT(*) %1 WHERE %2 AND %3").arg(fromClause(), currentUsers(), condition));
        const int count = query.next() ? query.value(0).toInt() : 0;
        response.rows_ << QMap<QString, QVariant>{{QStringLiteral("reader.id"), key},
                                                  {QStringLiteral("headcount"), count}};
    };
    special(UnknownHeadcountKey, unknownPlace);
    // The first half keeps the two special counts apart: nobody counted as unknown is counted as
    // outside too.
    special(OutsideHeadcountKey, QStringLiteral("NOT %1 AND %2").arg(unknownPlace, outside));
    // The number of headcount rows, not of people.
    response.totalCount_ = response.rows_.size();
    return response;
}

// Every current person, with the current department and access group and
// the one last location of the base kind, with its reader, zone and terminal.
QString PersonLocationQuery::fromClause() const
{
    // Joins a relation table and then the entity at its far side. The validity tests stand in the
    // ON parts on purpose: an ended link or entity then leaves nulls in the row, whereas in WHERE
    // it would remove the person. For departments, du.first_id is matched with u.id, and d.id with
    // du.second_id.
    const auto join = [this](const QString& relAlias, int relationType, const QString& nearSide, const QString& nearId,
                             const QString& alias, int entityType, const QString& farSide) {
        return QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3 = %4 AND %5 LEFT JOIN %6 %7 ON %7.id = %2.%8 AND %9")
            .arg(relation(relationType), relAlias, nearSide, nearId, stillValid(relAlias, relationType, true),
                 table(entityType), alias, farSide, stillValid(alias, entityType, false));
    };
    const QString first = QStringLiteral("first_id");
    const QString second = QStringLiteral("second_id");
    // The lists and counts rest on one valid link per step for a person; a second one would repeat
    // that person's row.
    QString from = QStringLiteral("FROM %1 u").arg(table(int(db::EntityType::User)));
    from += join(QStringLiteral("du"), int(db::RelationType::DepartmentUserRelation), first, QStringLiteral("u.id"),
                 QStringLiteral("d"), int(db::EntityType::Department), second);
    from += join(QStringLiteral("agu"), int(db::RelationType::AccessGroupUserRelation), first, QStringLiteral("u.id"),
                 QStringLiteral("ag"), int(db::EntityType::AccessGroup), second);
    // Arrived and left locations share the table; only the base kind is the place now.
    const int location = int(db::EntityType::UserLastLocation);
    const int locationOf = int(db::RelationType::UserLastLocationRelation);
    // Here the user is at the second side and the location at the first, the reverse of the
    // department and group links. The kind is tested inside the subselect, because testing it only
    // when joining ll would still let the links to other kinds match and repeat the person with an
    // empty location.
    from += QStringLiteral(" LEFT JOIN (SELECT r.first_id, r.second_id FROM %1 r JOIN %2 l ON l.id = r.first_id"
                           " AND l.entity_type = %3 WHERE %4) ull ON ull.second_id = u.id"
                           " LEFT JOIN %2 ll ON ll.id = ull.first_id")
                .arg(relation(locationOf), table(location))
                .arg(location)
                .arg(stillValid(QStringLiteral("r"), locationOf, true));
    // Reader, zone and terminal all hang on ll.id, so a person without a last location has nulls
    // for the three of them.
    from += join(QStringLiteral("llr"), int(db::RelationType::UserLastLocationReaderRelation), first,
                 QStringLiteral("ll.id"), QStringLiteral("rd"), int(db::EntityType::Reader), second);
    from += join(QStringLiteral("llz"), int(db::RelationType::UserLastLocationZoneRelation), first,
                 QStringLiteral("ll.id"), QStringLiteral("z"), int(db::EntityType::AccessZone), second);
    from += join(QStringLiteral("llt"), int(db::RelationType::UserLastLocationTerminalRelation), first,
                 QStringLiteral("ll.id"), QStringLiteral("wt"), int(db::EntityType::WorktimeTerminal), second);
    // Only the door's id is selected, so the link is enough and the door table is not joined. Here
    // too the known side is the second one.
    from += QStringLiteral(" LEFT JOIN %1 drr ON drr.second_id = rd.id AND %2")
                .arg(relation(int(db::RelationType::DoorReaderRelation)),
                     stillValid(QStringLiteral("drr"), int(db::RelationType::DoorReaderRelation), true));
    return from;
}

PersonLocationQuery::Statement PersonLocationQuery::whereClause(const Filter& filter) const
{
    Statement where;
    // This condition is always present, so WHERE is never left without one. Further conditions are
    // joined with AND; alternatives within one filter are put in parentheses and joined with OR.
    QStringList conditions{currentUsers()};
    if (!filter.users.isEmpty())
        conditions << QStringLiteral("u.id IN (%1)").arg(placeholders(filter.users, where.values));
    if (!filter.accessGroups.isEmpty())
        conditions << idOrNone(QStringLiteral("ag.id"), filter.accessGroups, NoAccessGroup, where.values);
    if (!filter.departments.isEmpty())
        conditions << idOrNone(QStringLiteral("d.id"), filter.departments, NoDepartment, where.values);

    // Readers, zones and terminals are alternatives to one another: readers {3} with zones {7}
    // keeps a person at reader 3 or in zone 7. If all three lists are empty, no place condition is
    // added.
    QStringList places;
    // The -1 entry adds its own alternative here; it is not taken out of the list, so it is also
    // bound among the reader ids.
    if (filter.readers.contains(UnknownPlace))
        places << unknownPlace;
    const auto listed = [&](const QString& column, const QList<int>& ids) {
        if (!ids.isEmpty())
            places << QStringLiteral("%1 IN (%2)").arg(column, placeholders(ids, where.values));
    };
    listed(QStringLiteral("rd.id"), filter.readers);
    listed(QStringLiteral("z.id"), filter.zones);
    listed(QStringLiteral("wt.id"), filter.terminals);
    if (!places.isEmpty())
        conditions << QLatin1Char('(') + places.join(QStringLiteral(" OR ")) + QLatin1Char(')');

    const QString outside =
        atExitReader.arg(column(int(db::EntityType::Reader), db::Reader::Role)).arg(int(db::ReaderRole::Exit));
    // Each person falls into one of three groups: unknown, outside (a known place at an exit
    // reader) or inside (the rest). Each flag that is off removes its group, so with all three off
    // nothing is returned.
    if (!filter.showUnknown)
        conditions << QStringLiteral("NOT ") + unknownPlace;
    if (!filter.showOutside)
        conditions << QStringLiteral("NOT (NOT %1 AND %2)").arg(unknownPlace, outside);
    // Inside is neither unknown nor outside, so leaving it out means keeping either of the other
    // two.
    if (!filter.showInside)
        conditions << QStringLiteral("(%1 OR %2)").arg(unknownPlace, outside);
    where.sql = QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));
    return where;
}

// Shared by the list and the headcounts, so both mean the same people; the entity_type test leaves
// out rows of another kind in the table.
QString PersonLocationQuery::currentUsers() const
{
    return QStringLiteral("u.entity_type = %1 AND %2")
        .arg(int(db::EntityType::User))
        .arg(stillValid(QStringLiteral("u"), int(db::EntityType::User), false));
}

QString PersonLocationQuery::orderClause(const QList<Ordering>& ordering) const
{
    const auto entityColumn = [this](const QString& alias, db::EntityType type, const common::Field& field) -> QString {
        return alias + QLatin1Char('.') + column(int(type), field);
    };
    // An ordering adds two keys, a rank for nulls and then the value, both in the same direction.
    // Null, Ann and Bob ascend in that order and descend as Bob, Ann, null, whatever the database
    // does with nulls by itself.
    QStringList keys;
    for (Ordering key : ordering) {
        // Orderings come in pairs, the ascending one even and its descending twin the next odd
        // number. For 5 the low bit says descending and clearing it gives 4, the ascending case to
        // look up.
        const bool descending = int(key) % 2 == 1;
        QString expression;
        // Clearing the low bit keeps a negative value negative: no known ordering.
        switch (Ordering(int(key) & ~1)) {
        case Ordering::user_displayName_Ascending:
            expression = entityColumn(QStringLiteral("u"), db::EntityType::User, db::User::DisplayName);
            break;
        case Ordering::department_name_Ascending:
            expression = entityColumn(QStringLiteral("d"), db::EntityType::Department, db::Department::Name);
            break;
        case Ordering::accessGroup_name_Ascending:
            expression = entityColumn(QStringLiteral("ag"), db::EntityType::AccessGroup, db::AccessGroup::Name);
            break;
        case Ordering::location_readerName_Ascending:
            // The place shown is the reader, or the terminal when there is no reader name, so both
            // sort together as one column.
            expression = QStringLiteral("COALESCE(%1, %2)")
                             .arg(entityColumn(QStringLiteral("rd"), db::EntityType::Reader, db::Reader::DerivedName),
                                  entityColumn(QStringLiteral("wt"), db::EntityType::WorktimeTerminal,
                                               db::WorktimeTerminal::Name));
            break;
        case Ordering::location_zoneName_Ascending:
            expression = entityColumn(QStringLiteral("z"), db::EntityType::AccessZone, db::AccessZone::Name);
            break;
        case Ordering::location_effectiveLocation_Ascending:
            expression = entityColumn(QStringLiteral("ll"), db::EntityType::UserLastLocation,
                                      db::UserLastLocation::EffectiveLocation);
            break;
        case Ordering::location_updated_Ascending:
            expression =
                entityColumn(QStringLiteral("ll"), db::EntityType::UserLastLocation, db::UserLastLocation::Updated);
            break;
        default:
            throw common::APIException(common::APIException::InvalidData,
                                       QStringLiteral("Unknown person-location ordering %1").arg(int(key)));
        }
        // Both databases put empty values first when ascending.
        keys << QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END %2, %1 %2")
                    .arg(expression, descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    }
    // The id settles ties, so that people with equal keys keep one order and do not move between
    // pages. With no ordering requested it is the sole key.
    keys << QStringLiteral("u.id ASC");
    return QStringLiteral("ORDER BY ") + keys.join(QStringLiteral(", "));
}

QString PersonLocationQuery::table(int entityType) const
{
    const auto* cls = _store.mapping().entityClass(entityType);
    // The type must be known to the mapping; the assertion tests this in debug builds.
    Q_ASSERT(cls);
    return id(cls->table->name);
}

QString PersonLocationQuery::relation(int relationType) const
{
    const auto* relationTable = _store.mapping().relationTable(relationType);
    Q_ASSERT(relationTable);
    return id(relationTable->name);
}

QString PersonLocationQuery::column(int entityType, const common::Field& field) const
{
    // Returns the quoted name without an alias, which callers put in front. An unknown entity type
    // also ends in a null slot, so the one assertion covers both an unknown type and an unknown
    // field.
    const auto* cls = _store.mapping().entityClass(entityType);
    const auto* slot = cls ? _store.mapping().fieldSlot(*cls, field) : nullptr;
    Q_ASSERT(slot);
    return id(cls->table->columns.at(slot->column).name);
}

// Ended records of historic kinds are history, not the present.
QString PersonLocationQuery::stillValid(const QString& alias, int type, bool isRelation) const
{
    const auto& mapping = _store.mapping();
    // The flag is needed because the number alone does not tell a relation type from an entity
    // type. Kinds without history yield 1 = 1, so callers can join the result with AND in either
    // case.
    if (isRelation) {
        const auto* rel = mapping.relationTable(type);
        if (!rel->historic)
            return QStringLiteral("1 = 1");
        return QStringLiteral("%1.%2 IS NULL").arg(alias, id(rel->columns.at(rel->slotAt(1)->column).name));
    }
    const auto* cls = mapping.entityClass(type);
    if (!cls->historic)
        return QStringLiteral("1 = 1");
    // Slot 1 leads to the column that is empty as long as the record has not ended; relations
    // above use their own slot 1 in the same way.
    return QStringLiteral("%1.%2 IS NULL").arg(alias, id(cls->table->columns.at(cls->slotAt(1)->column).name));
}

QString PersonLocationQuery::id(const QString& name) const
{
    // Expects a bare name; aliases are added outside the quotes by the callers.
    return _store.connections().database().driver()->escapeIdentifier(name, QSqlDriver::FieldName);
}

} // namespace sarvik::backend
