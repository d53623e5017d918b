/*
 * Builds and runs the SQL that lists the privileges granted through one side of a door. read()
 * first finds the owning zone or reader, then selects one page of privilege ids with just the
 * joins the ordering needs, and rowsOf() fetches the display columns for those ids. The text
 * fragments from the different methods fit together through fixed aliases: p is the privilege, and
 * u, g, t and a are the user, group, time profile and administrator linked to it. Bound values
 * have to be appended in the order of their placeholders.
 */
#include "sarvik/backend/monitoring/private/DoorPrivilegeQuery.h"

#include "sarvik/backend/records/RowsInIdOrder.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlPredicateCompiler.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/SqlValueCodec.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/RelationType.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/User.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlQuery>

namespace sarvik::backend {

using db::EntityType;
using db::RelationType;
using PrivilegeOrdering = DoorPrivilegeQuery::Ordering;

namespace {

const int privilegeType = int(EntityType::AccessPrivilege);
const int userType = int(EntityType::User);
const int groupType = int(EntityType::AccessGroup);
const int profileType = int(EntityType::TimeProfile);
const int adminType = int(EntityType::Administrator);
const QString p = QStringLiteral("p");
// validFrom() finds its column by this slot number and not by a field, so the number has to follow
// the mapping.
constexpr int startSlot = 0;

// Keys that may be missing: missing ones first when ascending, last when
// descending, as the empty texts are.
QString nullableKey(const QString& expression, const QString& direction)
{
    // Databases place NULL differently by default (SQLite first in ascending order, PostgreSQL
    // last), so a 0 or 1 flag is sorted ahead of the value. With DESC the flag is reversed too,
    // and rows without a value come last.
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END %2, %1 %2").arg(expression, direction);
}

} // namespace

DoorPrivilegeQuery::DoorPrivilegeQuery(StoreEntityService& store) : _store(store) {}

QString DoorPrivilegeQuery::escape(const QString& identifier) const
{
    return _store.connections().database().driver()->escapeIdentifier(identifier, QSqlDriver::FieldName);
}

QString DoorPrivilegeQuery::table(int entityType) const
{
    return escape(_store.mapping().entityClass(entityType)->table->name);
}

QString DoorPrivilegeQuery::relationTable(int relationType) const
{
    return escape(_store.mapping().relationTable(relationType)->name);
}

QString DoorPrivilegeQuery::column(const QString& alias, int entityType, const common::Field& field) const
{
    const auto* cls = _store.mapping().entityClass(entityType);
    const auto* slot = _store.mapping().fieldSlot(*cls, field);
    Q_ASSERT(slot);
    return alias + QLatin1Char('.') + escape(cls->table->columns.at(slot->column).name);
}

QString DoorPrivilegeQuery::validFrom(const QString& alias, int entityType) const
{
    const auto* cls = _store.mapping().entityClass(entityType);
    return alias + QLatin1Char('.') + escape(cls->table->columns.at(cls->slotAt(startSlot)->column).name);
}

QString DoorPrivilegeQuery::currentRelation(const QString& alias, int relationType) const
{
    return SqlPredicateCompiler::currentRelationCondition(_store.connections().database(), alias,
                                                          *_store.mapping().relationTable(relationType));
}

QString DoorPrivilegeQuery::currentEntity(const QString& alias, int entityType) const
{
    return SqlPredicateCompiler::currentEntityCondition(_store.connections().database(), alias,
                                                        *_store.mapping().entityClass(entityType));
}

// Case-insensitive, empty and none alike, in code order on both databases.
QString DoorPrivilegeQuery::textKey(const QString& expression) const
{
    // NULL and '' both give '', and "Ann" and "ann" both give "ann", so such rows tie and the id
    // decides. The "C" collation replaces the database's locale order; SQLite compares plain text
    // by bytes already.
    QString key = QStringLiteral("lower(COALESCE(%1, ''))").arg(expression);
    if (!SqlDialect::of(_store.connections().database()).isSQLite())
        key += QStringLiteral(" COLLATE \"C\"");
    return key;
}

// The current link of the privilege through the relation and the current
// entity at its far end.
QString DoorPrivilegeQuery::linkJoin(const QString& link, const QString& alias, int relationType, bool privilegeFirst,
                                     int entityType) const
{
    // The privilege may sit at either end of the relation: with privilegeFirst false, as for
    // users, the link is matched on second_id and the user is found through first_id. The
    // conditions for current records belong in ON; in WHERE they would drop a privilege whose only
    // link is a past one.
    const QString near = privilegeFirst ? QStringLiteral("first_id") : QStringLiteral("second_id");
    const QString far = privilegeFirst ? QStringLiteral("second_id") : QStringLiteral("first_id");
    return QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3 = p.id AND %4 LEFT JOIN %5 %6 ON %6.id = %2.%7 AND %8")
        .arg(relationTable(relationType), link, near, currentRelation(link, relationType), table(entityType), alias,
             far, currentEntity(alias, entityType));
}

QString DoorPrivilegeQuery::subjectJoins() const
{
    return linkJoin(QStringLiteral("pu"), QStringLiteral("u"), int(RelationType::UserPrivilegesRelation), false,
                    userType)
        + linkJoin(QStringLiteral("pg"), QStringLiteral("g"), int(RelationType::AccessGroupPrivilegesRelation), false,
                   groupType);
}

QString DoorPrivilegeQuery::timeProfileJoins() const
{
    return linkJoin(QStringLiteral("pt"), QStringLiteral("t"), int(RelationType::PrivilegesTimeProfileRelation), false,
                    profileType);
}

QString DoorPrivilegeQuery::grantorJoins() const
{
    return linkJoin(QStringLiteral("pa"), QStringLiteral("a"), int(RelationType::AccessPrivilegeGrantorRelation), true,
                    adminType);
}

// The zone on the side decides; without one the side's reader does.
std::optional<DoorPrivilegeQuery::Owner> DoorPrivilegeQuery::ownerOf(int doorId, bool in) const
{
    // Links store the side as 1 for in and -1 for out; a zone link may also hold 0, which matches
    // either side. For out, the zone query below thus accepts -1 and 0.
    const int side = in ? 1 : -1;
    const auto first = [this](const QString& sql, const QVariantList& values) -> std::optional<int> {
        QSqlQuery query = SqlRunner::run(_store.connections().database(), sql, values);
        if (query.next())
            return query.value(0).toInt();
        return std::nullopt;
    };
    const int readers = int(RelationType::DoorReaderRelation);
    const int readerType = int(EntityType::Reader);
    const auto reader =
        first(QStringLiteral("SELECT r.id FROM %1 l JOIN %2 r ON r.id = l.second_id AND %3 "
                             "WHERE l.first_id = ? AND l.direction = ? AND %4 ORDER BY l.id LIMIT 1")
                  .arg(relationTable(readers), table(readerType), currentEntity(QStringLiteral("r"), readerType),
                       currentRelation(QStringLiteral("l"), readers)),
              {doorId, side});
    // The reader is required even where a zone decides: a side without a current reader yields no
    // owner, whatever zone is linked. Of several matching links the one with the lowest id wins,
    // which keeps the choice stable between calls.
    if (!reader)
        return std::nullopt;
    const int zones = int(RelationType::ZoneDoorRelation);
    const int zoneType = int(EntityType::AccessZone);
    const auto zone =
        first(QStringLiteral("SELECT z.id FROM %1 l JOIN %2 z ON z.id = l.first_id AND %3 "
                             "WHERE l.second_id = ? AND l.direction IN (?, 0) AND %4 ORDER BY l.id LIMIT 1")
                  .arg(relationTable(zones), table(zoneType), currentEntity(QStringLiteral("z"), zoneType),
                       currentRelation(QStringLiteral("l"), zones)),
              {doorId, side});
    if (zone)
        return Owner{int(RelationType::ZonePrivilegesRelation), *zone};
    return Owner{int(RelationType::ReaderPrivilegesRelation), *reader};
}

QString DoorPrivilegeQuery::privilegesOf(const Owner& owner, QVariantList& values) const
{
    // The result is a template: its %1 is where the caller puts the ordering's joins, or an empty
    // string. That %1 is appended after the first arg() call, which would otherwise fill it with a
    // table name. The joins carry no placeholders, so owner.id remains the first bound value.
    values << owner.id;
    return QStringLiteral(" FROM %1 o JOIN %2 p ON p.id = o.second_id AND %3")
               .arg(relationTable(owner.relationType), table(privilegeType), currentEntity(p, privilegeType))
        + QStringLiteral("%1 WHERE o.first_id = ? AND ") + currentRelation(QStringLiteral("o"), owner.relationType);
}

QString DoorPrivilegeQuery::orderBy(Ordering ordering, QStringList& joins) const
{
    // Orderings come in pairs, the even value ascending and the next odd one descending. Value 5,
    // for example, sorts DESC, and 5 & ~1 gives 4, the ascending member that the switch compares
    // with. New orderings must keep this numbering.
    const bool descending = int(ordering) % 2 == 1;
    const QString direction = descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    QString term;
    switch (Ordering(int(ordering) & ~1)) {
    case PrivilegeOrdering::privilege_timeProfile_name_Ascending:
        joins << timeProfileJoins();
        term = textKey(column(QStringLiteral("t"), profileType, db::TimeProfile::Name));
        break;
    case PrivilegeOrdering::privilege_grantor_fullName_Ascending:
        joins << grantorJoins();
        term = textKey(QStringLiteral("COALESCE(NULLIF(%1, ''), %2)")
                           .arg(column(QStringLiteral("a"), adminType, db::Administrator::FullName),
                                column(QStringLiteral("a"), adminType, db::Administrator::Username)));
        break;
    case PrivilegeOrdering::privilege_historicValidFrom_Ascending:
        // The start of validity is a column of the privilege itself, so no join is added, and a
        // missing date needs the NULL flag instead of a text key.
        return QStringLiteral(" ORDER BY ") + nullableKey(validFrom(p, privilegeType), direction)
            + QStringLiteral(", p.id ASC");
    // Besides the subject ordering, this takes in any value not named above.
    default:
        joins << subjectJoins();
        term = textKey(QStringLiteral("COALESCE(%1, %2)")
                           .arg(column(QStringLiteral("u"), userType, db::User::DisplayName),
                                column(QStringLiteral("g"), groupType, db::AccessGroup::Name)));
        break;
    }
    // The id last, so that pages neither overlap nor skip rows of equal keys.
    return QStringLiteral(" ORDER BY %1 %2, p.id ASC").arg(term, direction);
}

QList<DoorPrivilegeQuery::Row> DoorPrivilegeQuery::rowsOf(const QList<int>& ids) const
{
    // An empty list would build "IN ()", which PostgreSQL rejects as a syntax error.
    if (ids.isEmpty())
        return {};
    // The loop below reads these by position, 0 to 10; a column put in between shifts the numbers
    // after it.
    const QStringList selected{
        QStringLiteral("p.id"),
        validFrom(p, privilegeType),
        QStringLiteral("u.id"),
        column(QStringLiteral("u"), userType, db::User::DisplayName),
        column(QStringLiteral("u"), userType, db::User::IsGuest),
        QStringLiteral("g.id"),
        column(QStringLiteral("g"), groupType, db::AccessGroup::Name),
        QStringLiteral("t.id"),
        column(QStringLiteral("t"), profileType, db::TimeProfile::Name),
        column(QStringLiteral("t"), profileType, db::TimeProfile::IsBuiltIn),
        QStringLiteral("COALESCE(NULLIF(%1, ''), %2)")
            .arg(column(QStringLiteral("a"), adminType, db::Administrator::FullName),
                 column(QStringLiteral("a"), adminType, db::Administrator::Username)),
    };
    const QVariantList values = SqlRunner::intValues(ids);
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 p").arg(selected.join(QStringLiteral(", ")), table(privilegeType))
        + subjectJoins() + timeProfileJoins() + grantorJoins()
        + QStringLiteral(" WHERE p.id IN (%1)").arg(SqlRunner::placeholders(values.size()));
    QSqlQuery query = SqlRunner::run(_store.connections().database(), sql, values);
    query.setForwardOnly(true);
    QHash<int, Row> byId;
    while (query.next()) {
        Row row;
        row.privilegeId = query.value(0).toInt();
        const QDateTime granted =
            SqlValueCodec::fromStorage(db::ValueKind::DateTime, QString(), query.value(1)).toDateTime();
        if (granted.isValid())
            row.grantedOn = granted;
        // The joined id, not the name, tells whether a subject exists, so a user with an empty
        // name still counts as one. If neither id is present, the row keeps its default subject.
        if (!query.isNull(2)) {
            row.subject = query.value(3).toString();
            row.subjectKind = query.value(4).toBool() ? Row::GuestSubject : Row::UserSubject;
        } else if (!query.isNull(5)) {
            row.subject = query.value(6).toString();
            row.subjectKind = Row::GroupSubject;
        }
        if (!query.isNull(7)) {
            row.timeProfile = query.value(8).toString();
            row.timeProfileBuiltIn = query.value(9).toBool();
        }
        if (!query.isNull(10))
            row.grantor = query.value(10).toString();
        byId.insert(*row.privilegeId, row);
    }
    // IN returns rows in no set order, so they are keyed by id and put back in the order of the
    // page's ids.
    return rowsInIdOrder(ids, byId);
}

DoorPrivilegeQuery::Response DoorPrivilegeQuery::read(int doorId, bool in, const std::optional<QPair<int, int>>& page,
                                                      const QList<Ordering>& orderings) const
{
    Response response;
    response.dataSet_ = std::make_shared<common::DataSet>();
    const auto owner = ownerOf(doorId, in);
    if (!owner)
        return response;
    QVariantList values;
    const QString from = privilegesOf(*owner, values);
    QStringList joins;
    const QString order =
        orderBy(orderings.isEmpty() ? PrivilegeOrdering::privilege_subject_Ascending : orderings.first(), joins);
    QString sql = QStringLiteral("SELECT p.id") + from.arg(joins.join(QString())) + order;
    if (page) {
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
        // Page (25, 2) gives LIMIT 25 OFFSET 50. Negative parts count as 0, and a page size of 0
        // returns no rows but still a total. The widening to qint64 comes before the
        // multiplication, which could overflow an int for large pages.
        values << qMax(page->first, 0) << qint64(qMax(page->first, 0)) * qMax(page->second, 0);
    }
    QList<int> ids;
    QSqlQuery query = SqlRunner::run(_store.connections().database(), sql, values);
    while (query.next())
        ids << query.value(0).toInt();
    if (page) {
        QVariantList counted;
        // The limited query cannot tell the total, so the same FROM and WHERE are counted without
        // the ordering's joins, which are LEFT JOINs and remove no privilege. A fresh value list
        // is used because the first one now also holds the limit and offset.
        QSqlQuery count =
            SqlRunner::run(_store.connections().database(),
                           QStringLiteral("SELECT COUNT(*)") + privilegesOf(*owner, counted).arg(QString()), counted);
        response.totalCount_ = count.next() ? count.value(0).toInt() : 0;
    } else {
        response.totalCount_ = ids.size();
    }
    response.rows_ = rowsOf(ids);
    return response;
}

} // namespace sarvik::backend
