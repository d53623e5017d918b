/*
 * Answers the store's read queries on the calling thread's connection. For entities, entitySelect
 * joins the type, validity and predicate conditions into one FROM and WHERE with their values; the
 * callers add a select list, an order and a limit, and loadEntities turns the rows into objects.
 * Relations seen from an owner go through relationQuery, which joins owner, relation and related
 * entity in one statement. Values are bound by position, so they must be listed in the order in
 * which their placeholders stand in the text. Named queries are SQL texts registered beforehand,
 * kept under a mutex and run alone or nested as a condition on the id.
 */
#include "sarvik/backend/store/sql/EntityReader.h"

#include "sarvik/backend/store/sql/ConnectionProvider.h"
#include "sarvik/backend/store/sql/EntityLoader.h"
#include "sarvik/backend/store/sql/SqlPredicateCompiler.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/SqlValueCodec.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/db/HistoricEntity.h"
#include "sarvik/db/HistoricRelation.h"
#include "sarvik/db/Relation.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace sarvik::backend {

using common::APIException;
using common::EntityQueryMethod;
using common::Predicate;
using common::RelationQueryMethod;

namespace {

// Several SQL texts below spell these aliases out, such as "t.id" and "JOIN ... x ON x.id", so a
// new alias here needs the same change there.
const QString subjectAlias = QStringLiteral("t");
const QString relationAlias = QStringLiteral("r");
const QString relatedAlias = QStringLiteral("x");

// Slot 1 holds the end of the validity; an open one means current.
QString stillValid(const SqlPredicateCompiler& compiler, const QString& alias,
                   const QVector<StoreMapping::Column>& columns, const StoreMapping::Slot* end)
{
    // end must not be null; callers ask only for classes and relation tables marked historic.
    return alias + QLatin1Char('.') + compiler.escape(columns.at(end->column).name) + QStringLiteral(" IS NULL");
}

// Valid at some moment of [from, to].
// A record stored before its type kept history has no start: it counts from the beginning.
Predicate overlapping(const common::Field& start, const common::Field& end, const QDateTime& from, const QDateTime& to)
{
    // The end of a validity is exclusive, while its start may fall on the window's last moment.
    // For a window from 10:00 to 12:00, a record valid from 08:00 to 10:00 is left out, one that
    // starts at 12:00 is included, and one without start or end matches on that side whatever the
    // window.
    return (Predicate(Predicate::IsNull, start) || Predicate(Predicate::LessOrEqual, start, to))
        && (Predicate(Predicate::IsNull, end) || Predicate(Predicate::Greater, end, from));
}

APIException moreThanOneLive(db::HandleType handle)
{
    return APIException(APIException::NotUnique,
                        QStringLiteral("More than one live %1 where one was expected").arg(db::toString(handle)));
}

// The first entity class a predicate's fields name.
int subjectTypeOf(const Predicate& predicate)
{
    // Searched depth first. A comparison on a field of another kind, such as a relation's, gives
    // -1, and the search goes on with its siblings; the first type found wins, even if later
    // fields name another class.
    if (predicate.getNodeKind() == Predicate::NodeKind::Comparison) {
        const auto field = predicate.getField();
        return field.getKind() == common::Field::Kind::Entity ? field.getOwnerType() : -1;
    }
    for (const auto& child : predicate.getChildren()) {
        const int type = subjectTypeOf(child);
        if (type >= 0)
            return type;
    }
    return -1;
}

} // namespace

// A select without its column list, order and limit, so that the same conditions can serve a
// count, a list of ids or a page. Compiler and scope are kept because order and field expressions
// are compiled later and must use the same aliases as the conditions.
struct EntityReader::EntitySelect
{
    QSqlDatabase db;
    const StoreMapping::EntityClass* cls = nullptr;
    QString from;
    QString where;
    QVariantList values;
    std::shared_ptr<SqlPredicateCompiler> compiler;
    SqlPredicateCompiler::Scope scope;

    int count() const
    {
        QSqlQuery query =
            SqlRunner::run(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(from, where), values);
        return query.next() ? query.value(0).toInt() : 0;
    }
    // Reused: saves look ids up chunk by chunk.
    QList<int> ids() const
    {
        QList<int> out;
        SqlRunner::runReused(db, QStringLiteral("SELECT t.id FROM %1 WHERE %2 ORDER BY t.id").arg(from, where), values,
                             [&out](QSqlQuery& query) {
                                 while (query.next())
                                     out << query.value(0).toInt();
                             });
        return out;
    }
};

EntityReader::EntityReader(const StoreMapping& mapping, ConnectionProvider& connections, const EntityLoader& loader,
                           common::IEntityService& owner)
    : _mapping(mapping), _connections(connections), _loader(loader), _owner(owner)
{
}

// Throws rather than returning null, so callers can use the class without a check of their own.
const StoreMapping::EntityClass& EntityReader::requireClass(db::EntityType type) const
{
    const auto* cls = _mapping.entityClass(int(type));
    if (!cls)
        throw APIException(APIException::InvalidData, QStringLiteral("Unknown entity type %1").arg(int(type)));
    return *cls;
}

// ---- queries ---------------------------------------------------------------

EntityReader::EntitySelect EntityReader::entitySelect(db::EntityType type, const Predicate& predicate,
                                                      EntityQueryMethod method, const QString& extraCondition)
{
    EntitySelect select;
    // Taken once and kept in the select, so that each statement built from it runs on the
    // connection its identifiers were escaped for. Throws when no database is chosen or the
    // connection cannot be opened.
    select.db = _connections.database();
    select.cls = &requireClass(type);
    select.compiler = std::make_shared<SqlPredicateCompiler>(_mapping, select.db);
    select.scope.subject = select.cls;
    select.scope.subjectAlias = subjectAlias;
    select.from = select.compiler->escape(select.cls->table->name) + QLatin1Char(' ') + subjectAlias;
    QStringList conditions{SqlPredicateCompiler::typeCondition(subjectAlias, *select.cls)};
    // For a class without history, Current and All give the same rows.
    if (method == EntityQueryMethod::Current && select.cls->historic)
        conditions << stillValid(*select.compiler, subjectAlias, select.cls->table->columns, select.cls->slotAt(1));
    if (!extraCondition.isEmpty())
        conditions << extraCondition;
    const SqlFragment filter = select.compiler->compile(predicate, select.scope);
    conditions << filter.sql;
    // Only the predicate brings values. The type, validity and extra conditions stand before it in
    // the text, so a placeholder in one of them would shift the binding of all that follow.
    select.values = filter.values;
    select.where = conditions.join(QStringLiteral(" AND "));
    return select;
}

EntityReader::EntityList EntityReader::loadEntities(const QSqlDatabase& db, const StoreMapping::EntityTable& table,
                                                    const QString& sql, const QVariantList& values,
                                                    const QVector<StoreMapping::Slot>* bindings)
{
    EntityList out;
    const auto self = _owner.getWeakSelf();
    SqlRunner::runReused(db, sql, values, [&](QSqlQuery& query) {
        while (query.next()) {
            // A row that readEntity cannot turn into an entity is left out, so the list may be
            // shorter than the result.
            if (auto entity = _loader.readEntity(query, 0, table, self, bindings))
                out << entity;
        }
    });
    return out;
}

EntityReader::EntityList EntityReader::getAllWithFields(db::EntityType type, EntityQueryMethod method,
                                                        const QList<common::Field>& fields)
{
    const EntitySelect select = entitySelect(type, common::ConstantPredicate::All, method);
    const StoreMapping::EntityTable& table = *select.cls->table;
    const QString prefix = subjectAlias + QLatin1Char('.');
    // Both columns must come first whatever fields are asked for: readEntity takes the id from
    // column 0 and the type, which picks the class, from column 1.
    QStringList columns{prefix + QStringLiteral("id"), prefix + QStringLiteral("entity_type")};
    QVector<StoreMapping::Slot> bindings;
    for (const common::Field& field : fields) {
        const StoreMapping::Slot& slot = readableSlot(*select.cls, field);
        columns << prefix + select.compiler->escape(table.columns.at(slot.column).name);
        bindings << slot;
        // The copied slot still carries its column in the full table; here it has to be its place
        // in this select list. For the third field the list has size 3 after the append, so the
        // column becomes 2, which readSlots finds at result column 4, after id and type. The
        // mapping's own slot stays unchanged.
        bindings.back().column = bindings.size() - 1;
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4.id")
                            .arg(columns.join(QStringLiteral(", ")), select.from, select.where, subjectAlias);
    return loadEntities(select.db, table, sql, select.values, &bindings);
}

EntityReader::EntityList EntityReader::getRange(db::EntityType type, const Predicate& predicate,
                                                EntityQueryMethod method, int limit, int offset,
                                                const QList<Ordering>& orderings)
{
    return rangeOf(entitySelect(type, predicate, method), limit, offset, orderings);
}

EntityReader::EntityList EntityReader::rangeOf(const EntitySelect& select, int limit, int offset,
                                               const QList<Ordering>& orderings)
{
    QStringList order;
    for (const Ordering& ordering : orderings) {
        // Compiled in the select's scope, so the expression refers to the same aliases as the
        // WHERE text. An empty expression means that the field cannot be ordered by, and the call
        // fails before any rows are read.
        const QString expression = select.compiler->orderExpression(ordering.field, select.scope);
        if (expression.isEmpty())
            throw APIException(APIException::InvalidData,
                               QStringLiteral("Cannot order by the field %1").arg(ordering.field.getFieldName()));
        // Empty values sort as the smallest on both databases.
        order << expression
                + (ordering.ascending ? QStringLiteral(" ASC NULLS FIRST") : QStringLiteral(" DESC NULLS LAST"));
    }
    // The id as the last key settles ties. Without it, rows with equal sort values could come in a
    // different order for each page, and one could appear on two pages or on none.
    order << subjectAlias + QStringLiteral(".id");
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                      .arg(EntityLoader::entityColumns(select.db, *select.cls->table, subjectAlias), select.from,
                           select.where, order.join(QStringLiteral(", ")));
    QVariantList values = select.values;
    // A limit of 0 or less means all rows, and the offset is then ignored too. A negative offset
    // counts as 0. Both values go last because their placeholders end the text.
    if (limit > 0) {
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
        values << limit << std::max(0, offset);
    }
    return loadEntities(select.db, *select.cls->table, sql, values);
}

EntityReader::Page EntityReader::getPage(db::EntityType type, const Predicate& predicate, EntityQueryMethod method,
                                         int limit, int offset, const QList<Ordering>& orderings)
{
    const EntitySelect select = entitySelect(type, predicate, method);
    Page page;
    // The total counts all matches, not just those on the page: with 45 matches, a limit of 20 and
    // an offset of 40, the total is 45 and the page holds 5 entities. The count and the page are
    // two statements over the same conditions.
    page.total = select.count();
    page.entities = rangeOf(select, limit, offset, orderings);
    return page;
}

EntityReader::EntityList EntityReader::getMany(db::EntityType type, const Predicate& predicate,
                                               EntityQueryMethod method)
{
    // The limit 0 stands for no limit in rangeOf.
    return getRange(type, predicate, method, 0);
}

EntityReader::EntityList EntityReader::getAll(db::EntityType type, EntityQueryMethod method)
{
    return getMany(type, common::ConstantPredicate::All, method);
}

EntityReader::EntityPtr EntityReader::getById(db::EntityType type, int id, EntityQueryMethod method)
{
    // The method applies here as well: asked for with Current, a historic entity whose validity
    // has ended gives null although its row exists.
    const auto found = getMany(type, Predicate(Predicate::Equal, db::Entity::Id, id), method);
    return found.isEmpty() ? nullptr : found.first();
}

EntityReader::EntityPtr EntityReader::getOne(db::EntityType type, const Predicate& predicate, EntityQueryMethod method)
{
    // Two rows are enough to tell a single match from several, without loading the rest.
    const auto found = getRange(type, predicate, method, 2);
    if (found.size() > 1)
        throw APIException(APIException::NotUnique,
                           QStringLiteral("More than one %1 matches where one was asked for").arg(db::toString(type)));
    return found.isEmpty() ? nullptr : found.first();
}

int EntityReader::getCount(db::EntityType type, const Predicate& predicate, EntityQueryMethod method)
{
    return entitySelect(type, predicate, method).count();
}

QList<int> EntityReader::getIds(db::EntityType type, const Predicate& predicate, EntityQueryMethod method)
{
    return entitySelect(type, predicate, method).ids();
}

const StoreMapping::Slot& EntityReader::readableSlot(const StoreMapping::EntityClass& cls,
                                                     const common::Field& field) const
{
    const auto* slot = _mapping.fieldSlot(cls, field);
    // Callers resolve their fields before they build the statement, so an unknown field ends in
    // InvalidData rather than in a database error.
    if (!slot)
        throw APIException(APIException::InvalidData,
                           QStringLiteral("Cannot read the field %1").arg(field.getFieldName()));
    return *slot;
}

QList<QVariantList> EntityReader::getFieldValues(db::EntityType type, const Predicate& predicate,
                                                 EntityQueryMethod method, const QList<common::Field>& fields)
{
    const EntitySelect select = entitySelect(type, predicate, method);
    QStringList columns;
    QList<const StoreMapping::Slot*> fieldSlots;
    for (const common::Field& field : fields) {
        const auto* slot = &readableSlot(*select.cls, field);
        fieldSlots << slot;
        // The expression rangeOf would sort by serves as the selected column, so one compiled form
        // of the field covers both uses.
        columns << select.compiler->orderExpression(field, select.scope);
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4.id")
                            .arg(columns.join(QStringLiteral(", ")), select.from, select.where, subjectAlias);
    QList<QVariantList> out;
    SqlRunner::runReused(select.db, sql, select.values, [&](QSqlQuery& query) {
        while (query.next()) {
            QVariantList row;
            // Result column i belongs to fields[i], as both lists were filled in the same loop.
            // Unlike readSlots, a NULL is not skipped: it goes through the codec and keeps its
            // place, so each row has as many values as there are fields.
            for (int i = 0; i < fieldSlots.size(); ++i)
                row << SqlValueCodec::fromStorage(fieldSlots.at(i)->kind, fieldSlots.at(i)->complexType,
                                                  query.value(i));
            out << row;
        }
    });
    return out;
}

EntityReader::EntityList EntityReader::getManyById(db::EntityType type, const QList<int>& ids, EntityQueryMethod method)
{
    EntityList out;
    // Each chunk is a query of its own, sorted by id, so the order holds within a chunk only and
    // need not follow the order of ids. An id without a matching row is simply absent, so the
    // result cannot be paired with ids by position.
    SqlRunner::forChunks(ids, [&](const QVariantList& chunk) {
        out += getMany(type, Predicate(Predicate::InList, db::Entity::Id, chunk), method);
    });
    return out;
}

Predicate EntityReader::historicWindow(const StoreMapping::EntityClass& cls, const QDateTime& from,
                                       const QDateTime& to) const
{
    // A class without history, or a window with an invalid bound, sets no limit in time: such a
    // call returns all the records of the type.
    if (!cls.historic || !from.isValid() || !to.isValid())
        return common::ConstantPredicate::All;
    return overlapping(db::HistoricEntity::HistoricValidFrom, db::HistoricEntity::HistoricValidTo, from, to);
}

EntityReader::EntityList EntityReader::getBetween(db::EntityType type, const QDateTime& from, const QDateTime& to)
{
    // The method is All because the window alone decides. Current would add the condition that the
    // validity is still open and drop the records that ended inside the window.
    return getMany(type, historicWindow(requireClass(type), from, to), EntityQueryMethod::All);
}

// ---- named queries ---------------------------------------------------------

void EntityReader::registerQuery(const QString& name, const QString& sql)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _queries.insert(name, sql);
}

QString EntityReader::namedQuery(const QString& name) const
{
    // The text is returned as a copy, so the lock is released before the query runs and a slow
    // statement does not hold up other threads.
    std::lock_guard<std::mutex> lock(_mutex);
    const QString sql = _queries.value(name);
    if (sql.isEmpty())
        throw APIException(APIException::InvalidData, QStringLiteral("Unknown query %1").arg(name));
    return sql;
}

EntityReader::EntityList EntityReader::entityQuery(db::EntityType type, const QString& query,
                                                   const Predicate& predicate, int limit)
{
    // The registered text becomes a subquery, so it must select a single column of entity ids and
    // hold no placeholders. With the method All, no validity condition is added: whether ended
    // records count is up to the text.
    const QString ids = QStringLiteral("t.id IN (%1)").arg(namedQuery(query));
    const EntitySelect select = entitySelect(type, predicate, EntityQueryMethod::All, ids);
    QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY t.id")
            .arg(EntityLoader::entityColumns(select.db, *select.cls->table, subjectAlias), select.from, select.where);
    QVariantList values = select.values;
    if (limit > 0) {
        sql += QStringLiteral(" LIMIT ?");
        values << limit;
    }
    return loadEntities(select.db, *select.cls->table, sql, values);
}

QList<int> EntityReader::idsQuery(const QString& query, const Predicate& predicate)
{
    const QString sql = namedQuery(query);
    // A condition that is false for every row needs no database. The name was looked up before, so
    // an unknown query still throws.
    if (predicate.isConstant() && !predicate.getSqlConstValue())
        return {};
    // Any other constant lets every row through, so the text runs as it stands, keeping its own
    // order and any duplicates. With a real condition, the ids below come sorted and once each,
    // since they are then read from the entity table.
    if (predicate.isConstant()) {
        QList<int> ids;
        QSqlQuery rows = SqlRunner::run(_connections.database(), sql);
        while (rows.next())
            ids << rows.value(0).toInt();
        return ids;
    }
    // The caller gives no type, so the predicate's fields have to tell which table the ids belong
    // to.
    const int type = subjectTypeOf(predicate);
    if (type < 0)
        throw APIException(APIException::InvalidData, QStringLiteral("The condition names no entity type"));
    return entitySelect(db::EntityType(type), predicate, EntityQueryMethod::All,
                        QStringLiteral("t.id IN (%1)").arg(sql))
        .ids();
}

QList<QVariantList> EntityReader::projectionQuery(const QString& query)
{
    QSqlQuery rows = SqlRunner::run(_connections.database(), namedQuery(query));
    QList<QVariantList> out;
    while (rows.next()) {
        QVariantList row;
        // The width comes from the result itself, as the text is free to select what it likes.
        // Values are passed on as the driver gives them, without the codec, because no slot is
        // known for them.
        for (int i = 0; i < rows.record().count(); ++i)
            row << rows.value(i);
        out << row;
    }
    return out;
}

// ---- relation queries ------------------------------------------------------

EntityReader::EntityRelationList EntityReader::relationQuery(db::HandleType handle, const QList<int>& ownerIds,
                                                             const Predicate& predicate, RelationQueryMethod rqm,
                                                             EntityQueryMethod eqm, QList<int>* owners)
{
    // When owners is given, it is filled in step with the result: owners[i] is the id of the owner
    // of pair i. It is appended to and not cleared, so the caller passes an empty list.
    EntityRelationList out;
    if (ownerIds.isEmpty())
        return out;
    const QSqlDatabase db = _connections.database();
    SqlPredicateCompiler compiler(_mapping, db);
    // The handle names a relation as seen from one side: nearColumn holds the id of the owner and
    // farColumn that of the related entity, as the joins below use them.
    const auto nav = compiler.navigate(int(handle));
    if (!nav.table || !nav.owner || !nav.related)
        throw APIException(APIException::InvalidData, QStringLiteral("Unknown relation handle %1").arg(int(handle)));
    // The scope covers owner, relation and related entity, so the predicate may name fields of all
    // three.
    SqlPredicateCompiler::Scope scope{nav.owner,     subjectAlias, int(handle), nav.table,
                                      relationAlias, nav.related,  relatedAlias};
    QStringList conditions{SqlPredicateCompiler::typeCondition(relatedAlias, *nav.related)};
    // The two methods act apart from each other: rqm asks whether the relation is still valid, eqm
    // whether the related entity is. The owner's own validity is not checked, as it was chosen by
    // its id.
    if (rqm == RelationQueryMethod::Current && nav.table->historic)
        conditions << stillValid(compiler, relationAlias, nav.table->columns, nav.table->slotAt(1));
    if (eqm == EntityQueryMethod::Current && nav.related->historic)
        conditions << stillValid(compiler, relatedAlias, nav.related->table->columns, nav.related->slotAt(1));
    const SqlFragment filter = compiler.compile(predicate, scope);
    conditions << filter.sql;
    // Fixes the layout of the row: the owner's id in column 0, then the related entity, then the
    // relation. The readers below count on this order.
    const QString head =
        QStringLiteral("SELECT r.%1, %2, %3 FROM %4 r JOIN %5 x ON x.id = r.%6 JOIN %7 t ON t.id = r.%1 WHERE ")
            .arg(nav.nearColumn, EntityLoader::entityColumns(db, *nav.related->table, relatedAlias),
                 EntityLoader::relationColumns(db, *nav.table, relationAlias), compiler.escape(nav.table->name),
                 compiler.escape(nav.related->table->name), nav.farColumn, compiler.escape(nav.owner->table->name));
    const auto self = _owner.getWeakSelf();
    // For a related table with 5 mapped columns the entity takes 2 + 5 = 7 columns, from 1 to 7,
    // so the relation begins at column 8 with its row id.
    const int relationStart = 1 + EntityLoader::entityColumnCount(*nav.related->table);
    SqlRunner::forChunks(ownerIds, [&](const QVariantList& chunk) {
        // The owner ids stand before the predicate in the text, which is why the chunk's values
        // are bound before the filter's. Rows are sorted by relation id within each chunk.
        const QString sql = head
            + QStringLiteral("r.%1 IN (%2) AND ").arg(nav.nearColumn, SqlRunner::placeholders(chunk.size()))
            + conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY r.id");
        SqlRunner::runReused(db, sql, chunk + filter.values, [&](QSqlQuery& query) {
            while (query.next()) {
                auto related = _loader.readEntity(query, 1, *nav.related->table, self);
                const auto row = _loader.readRelation(query, relationStart, *nav.table);
                // A pair needs both halves. The owner's id is noted only after this check, or the
                // two lists would fall out of step.
                if (!related || !row.relation)
                    continue;
                out << EntityRelationPair(related, row.relation);
                if (owners)
                    *owners << query.value(0).toInt();
            }
        });
    });
    return out;
}

EntityReader::EntityRelationList EntityReader::getManyRelation(db::HandleType handle, const EntityPtr& owner,
                                                               const Predicate& predicate, RelationQueryMethod rqm,
                                                               EntityQueryMethod eqm)
{
    // An owner without a positive id can have no stored relations, so no query is run.
    if (!owner || owner->getId() <= 0)
        return {};
    return relationQuery(handle, {owner->getId()}, predicate, rqm, eqm);
}

QHash<int, EntityReader::EntityRelationList> EntityReader::getRelationsOf(db::HandleType handle,
                                                                          const QList<int>& ownerIds,
                                                                          RelationQueryMethod rqm,
                                                                          EntityQueryMethod eqm)
{
    QList<int> owners;
    const auto pairs = relationQuery(handle, ownerIds, common::ConstantPredicate::All, rqm, eqm, &owners);
    QHash<int, EntityRelationList> out;
    // The order of the pairs is kept for each owner. An owner without relations has no entry in
    // the hash, so callers should look it up with a default.
    for (int i = 0; i < pairs.size(); ++i)
        out[owners.at(i)] << pairs.at(i);
    return out;
}

QSet<common::RelationWithKeys> EntityReader::getRelationRecords(db::RelationType type, EntityQueryMethod method)
{
    const auto* table = _mapping.relationTable(int(type));
    if (!table || !table->first || !table->second)
        throw APIException(APIException::InvalidData, QStringLiteral("Unknown relation type %1").arg(int(type)));
    const QSqlDatabase db = _connections.database();
    const SqlPredicateCompiler compiler(_mapping, db);
    // Here t is the first end of the relation and x the second, not owner and related as in
    // relationQuery, since no side is asked from.
    QStringList conditions{SqlPredicateCompiler::typeCondition(subjectAlias, *table->first),
                           SqlPredicateCompiler::typeCondition(relatedAlias, *table->second)};
    // Current asks that the relation and both of its ends are still valid, so a single ended end
    // drops the record. Parts without history add no condition.
    if (method == EntityQueryMethod::Current) {
        if (table->historic)
            conditions << stillValid(compiler, relationAlias, table->columns, table->slotAt(1));
        for (const auto& [alias, end] :
             {qMakePair(subjectAlias, table->first), qMakePair(relatedAlias, table->second)}) {
            if (end->historic)
                conditions << stillValid(compiler, alias, end->table->columns, end->slotAt(1));
        }
    }
    // Inner joins: a relation row whose end is missing from its table is not returned.
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 r JOIN %3 t ON t.id = r.first_id JOIN %4 x ON x.id = r.second_id "
                       "WHERE %5 ORDER BY r.id")
            .arg(EntityLoader::relationColumns(db, *table, relationAlias), compiler.escape(table->name),
                 compiler.escape(table->first->table->name), compiler.escape(table->second->table->name),
                 conditions.join(QStringLiteral(" AND ")));
    QSqlQuery query = SqlRunner::run(db, sql);
    QSet<common::RelationWithKeys> records;
    while (query.next()) {
        const auto row = _loader.readRelation(query, 0, *table);
        // The ends are joined only for the conditions above; the record carries their ids, and no
        // entity is loaded for them.
        if (row.relation)
            records << common::RelationWithKeys(row.relation, row.firstId, row.secondId);
    }
    return records;
}

EntityReader::EntityRelationPair EntityReader::getOneRelation(db::HandleType handle, const EntityPtr& owner,
                                                              const Predicate& predicate, RelationQueryMethod rqm,
                                                              EntityQueryMethod eqm)
{
    const auto found = getManyRelation(handle, owner, predicate, rqm, eqm);
    // All matches are loaded before this check. No match gives an empty pair, whose halves are
    // both null.
    if (found.size() > 1)
        throw APIException(
            APIException::NotUnique,
            QStringLiteral("More than one %1 matches where one was asked for").arg(db::toString(handle)));
    return found.isEmpty() ? EntityRelationPair() : found.first();
}

EntityReader::EntityRelationPair EntityReader::getMostRecentRelation(db::HandleType handle, const EntityPtr& owner)
{
    // Ended relations and entities are loaded too, and the choice is made in memory, because it
    // depends on two validities at once.
    const auto pairs = getManyRelation(handle, owner, common::ConstantPredicate::All, RelationQueryMethod::All,
                                       EntityQueryMethod::All);
    // An invalid time stands both for an open end and for a side that keeps no history.
    const auto endOf = [](const auto* historic) { return historic ? historic->getHistoricValidTo() : QDateTime(); };
    EntityRelationPair best;
    QDateTime bestEnd;
    bool live = false;
    for (const auto& pair : pairs) {
        const auto* entity = dynamic_cast<const db::IHistoric*>(pair.first.get());
        const auto* relation = dynamic_cast<const db::IHistoric*>(pair.second.get());
        // Without history on either side the pair counts as live, so any other pair beside it is
        // one too many.
        if (!entity && !relation) {
            if (pairs.size() > 1)
                throw moreThanOneLive(handle);
            return pair;
        }
        // The shorter of the two validities counts; an open one beats every ended one.
        QDateTime end = endOf(entity);
        const QDateTime relationEnd = endOf(relation);
        // With ends at 10 and 7 the pair ends at 7; with one side ended at 10 and the other open,
        // at 10. It stays open only if both sides are.
        if (!end.isValid() || (relationEnd.isValid() && relationEnd < end))
            end = relationEnd.isValid() ? relationEnd : end;
        if (!end.isValid()) {
            // A live pair replaces the best ended one found so far, and a second live pair throws
            // wherever it stands in the list.
            if (live)
                throw moreThanOneLive(handle);
            live = true;
            // Once a live pair is found, ended ones no longer count. Among the ended, the latest
            // end wins; on equal ends the earlier pair stays, which is the one with the lower
            // relation id.
            best = pair;
        } else if (!live && (!best.first || end > bestEnd)) {
            best = pair;
            bestEnd = end;
        }
    }
    return best;
}

EntityReader::EntityRelationList EntityReader::getRelationBetween(db::HandleType handle, const EntityPtr& owner,
                                                                  const QDateTime& from, const QDateTime& to,
                                                                  EntityQueryMethod eqm)
{
    // Conditions are added only for the sides that keep history, so this start value remains when
    // neither does or when a bound is invalid.
    Predicate window = common::ConstantPredicate::All;
    const auto* relation = _mapping.model().relationByHandle(int(handle));
    if (relation && from.isValid() && to.isValid()) {
        const QString name = db::toString(handle);
        const auto* related = relation->relatedEntityDescriptorByHandleTypeName(name);
        // The related entity counts as historic if its descriptor has this field. Its window is
        // built from fields of the related side, so relationQuery compiles it against the related
        // entity's alias.
        if (related && related->fieldByName(QStringLiteral("historicValidTo")))
            window = window
                && overlapping(common::Field::RelatedEntityField(*relation, name, QStringLiteral("historicValidFrom")),
                               common::Field::RelatedEntityField(*relation, name, QStringLiteral("historicValidTo")),
                               from, to);
        // The relation's own validity is a separate condition: an entity valid throughout the
        // window does not make up for a relation that began only after it.
        if (relation->isHistoric())
            window = window
                && overlapping(common::Field::RelationField(*relation, name, QStringLiteral("historicValidFrom")),
                               common::Field::RelationField(*relation, name, QStringLiteral("historicValidTo")), from,
                               to);
    }
    return getManyRelation(handle, owner, window, RelationQueryMethod::Current, eqm);
}

} // namespace sarvik::backend
