/*
 * Answers entity and relation queries from the SQL database and passes changes on to
 * DataSetPersister. Entity reads mostly start in entitySelect and relation reads in relationQuery;
 * both compile a Predicate against fixed table aliases, and the loader turns the rows into
 * objects. Single changes are packed into a DataSet under a created, updated or deleted tag and
 * saved in one go. Choosing a connection prepares the schema before the change feed starts. One
 * mutex guards the named queries, the signal tags and the schema status.
 */
#include "sarvik/backend/StoreEntityService.h"

#include "sarvik/backend/ChangeAnnouncer.h"
#include "sarvik/backend/ChangeFeed.h"
#include "sarvik/backend/ChangeLog.h"
#include "sarvik/backend/DataSetPersister.h"
#include "sarvik/backend/EntitySignalHub.h"
#include "sarvik/backend/ModelMigrations.h"
#include "sarvik/backend/OperatorChangeCounter.h"
#include "sarvik/backend/SqlDialect.h"
#include "sarvik/backend/SqlPredicateCompiler.h"
#include "sarvik/backend/SqlRunner.h"
#include "sarvik/backend/SqlValueCodec.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DatabaseConnectionStore.h"
#include "sarvik/common/SignalTag.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/HistoricEntity.h"
#include "sarvik/db/HistoricRelation.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/Relation.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

namespace sarvik::backend {

using common::APIException;
using common::EntityQueryMethod;
using common::Predicate;
using common::RelationQueryMethod;

namespace {

// Some SQL strings below spell these aliases out as t, r and x, so a new value here has to be
// carried over to them. Named queries are also attached through t.id.
const QString subjectAlias = QStringLiteral("t");
const QString relationAlias = QStringLiteral("r");
const QString relatedAlias = QStringLiteral("x");

// Slot 1 holds the end of the validity; an open one means current.
QString stillValid(const SqlPredicateCompiler& compiler, const QString& alias,
                   const QVector<StoreMapping::Column>& columns, const StoreMapping::Slot* end)
{
    // The slot must be non-null and belong to the given columns. Callers ask for it only after
    // checking that the class or table is historic.
    return alias + QLatin1Char('.') + compiler.escape(columns.at(end->column).name) + QStringLiteral(" IS NULL");
}

// Valid at some moment of [from, to].
// A record stored before its type kept history has no start: it counts from the beginning.
Predicate overlapping(const common::Field& start, const common::Field& end, const QDateTime& from, const QDateTime& to)
{
    // The start is inclusive and the end exclusive. A record valid from 10:00 to 12:00 matches a
    // window starting at 11:59 but not one starting at 12:00, and it matches a window that ends
    // exactly at 10:00. Equal bounds therefore pick the record valid at that one moment.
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
    // A comparison is a leaf: it gives its field's owner type, or -1 when the field belongs to a
    // relation. Other nodes are searched depth first, left to right.
    if (predicate.getNodeKind() == Predicate::NodeKind::Comparison) {
        const auto field = predicate.getField();
        return field.getKind() == common::Field::Kind::Entity ? field.getOwnerType() : -1;
    }
    for (const auto& child : predicate.getChildren()) {
        const int type = subjectTypeOf(child);
        if (type >= 0)
            return type;
    }
    // Reached when no child names an entity field, which includes nodes without children.
    return -1;
}

} // namespace

// A compiled entity query, kept in parts so that counting, listing ids and loading rows use the
// same conditions. The compiler and scope stay with it because orderings are turned into SQL later
// and must refer to the same aliases.
struct StoreEntityService::EntitySelect
{
    QSqlDatabase db;
    const StoreMapping::EntityClass* cls = nullptr;
    QString from;
    QString where;
    // In the order of the placeholders in where. Whoever adds placeholders after it must append
    // their values here in the same order.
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

// Construction takes two steps because the service needs a shared pointer to itself, which does
// not exist while the constructor runs. Loaded and created entities are handed that pointer.
std::shared_ptr<StoreEntityService> StoreEntityService::create(std::shared_ptr<EntitySignalHub> hub,
                                                               std::shared_ptr<const qorb::db::ModelDescriptor> model)
{
    db::ModelDescriptors::staticInit(); // metatypes before any entity crosses threads
    auto service = std::shared_ptr<StoreEntityService>(new StoreEntityService(std::move(hub), std::move(model)));
    service->setSelf(service);
    return service;
}

// A null model means the latest model descriptor. Several members are built from *_mapping,
// _connections and _transactions, so these must stay declared ahead of them in the class, as
// members are initialised in declaration order. The change log calls now() through a lambda, so a
// clock set later applies to it as well.
StoreEntityService::StoreEntityService(std::shared_ptr<EntitySignalHub> hub,
                                       std::shared_ptr<const qorb::db::ModelDescriptor> model)
    : _mapping(
        std::make_shared<StoreMapping>(model ? std::move(model) : db::ModelDescriptors::getLatestModelDescriptor())),
      _transactions(_connections), _schema(*_mapping, _connections, _transactions), _loader(*_mapping),
      _hub(std::move(hub)), _proxies(QThread::currentThread()),
      _changeLog(std::make_unique<ChangeLog>(_connections, _transactions, [this] { return now(); })),
      _changeFeed(std::make_unique<ChangeFeed>(_connections, *_changeLog))
{
    // The migrations have to be registered before the first prepareSchema call, which comes with a
    // connection.
    ModelMigrations::addTo(_schema);
    // Without a hub there is no announcer, and commits the feed reports from elsewhere are passed
    // to nobody.
    if (!_hub)
        return;
    _announcer = std::make_unique<ChangeAnnouncer>(*this, *_hub);
    // Both callbacks use _announcer unchecked, so it is created first.
    _changeFeed->onRemoteCommit([this](const QList<ChangeRecord>& commit) { _announcer->announce(commit); });
    _changeFeed->onReload([this] { _announcer->reload(); });
}

StoreEntityService::~StoreEntityService()
{
    // The feed's callbacks capture this and use the announcer, so it is stopped while all members
    // are still alive.
    _changeFeed->stop();
}

// Switches to another database. The feed is stopped before the data changes and started again only
// when the schema, with the change log it depends on, is ready. Handlers of onConnectionChosen run
// last and can query at once.
void StoreEntityService::setConnection(const common::DatabaseConnectionData& data)
{
    _changeFeed->stop();
    _connections.setConnectionData(data);
    try {
        prepareSchema();
    } catch (...) {
        // A database whose schema could not be prepared is not kept: afterwards no connection is
        // set, the feed stays stopped and the caller gets the original exception.
        _connections.clear();
        throw;
    }
    _changeFeed->start();
    _connectionChosen.invoke();
}

void StoreEntityService::clearConnection()
{
    _changeFeed->stop();
    _connections.clear();
}

qorb::common::DelegateConnection StoreEntityService::onConnectionChosen(std::function<void()> handler)
{
    return _connectionChosen.add(std::move(handler));
}

// The clock must be callable, because now() invokes it without checking. It also gives the change
// log its times.
void StoreEntityService::setClock(BackendClock clock)
{
    Q_ASSERT(clock);
    _clock = std::move(clock);
}

QDateTime StoreEntityService::now() const
{
    return _clock();
}

void StoreEntityService::setCallerLookup(CallerLookup lookup)
{
    _callerLookup = std::move(lookup);
}

// No lookup set gives the same answer as a lookup that finds no caller.
std::optional<QString> StoreEntityService::callerName() const
{
    return _callerLookup ? _callerLookup() : std::nullopt;
}

std::optional<QDateTime> StoreEntityService::databaseServerTime()
{
    const QSqlDatabase db = _connections.database();
    // An empty query means that the dialect has no server time to ask for, which is reported as no
    // value and not as an error.
    const QString sql = SqlDialect::of(db).serverTimeQuery();
    if (sql.isEmpty())
        return std::nullopt;
    QSqlQuery query = SqlRunner::run(db, sql);
    if (!query.next())
        throw APIException(APIException::DbConnectionError, QStringLiteral("The database server gave no time"));
    // The query's first column is milliseconds since the epoch, read as UTC: 1000 becomes one
    // second past midnight on 1 January 1970.
    return QDateTime::fromMSecsSinceEpoch(query.value(0).toLongLong(), Qt::UTC);
}

SchemaManager::Status StoreEntityService::schemaStatus() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _schemaStatus;
}

bool StoreEntityService::isBootstrapPending()
{
    return _schema.isBootstrapPending();
}

void StoreEntityService::clearBootstrap()
{
    _schema.clearBootstrap();
}

// The tag set by the calling thread, or null if it set none. A save reads it before committing and
// hands it to the work done after the commit.
std::shared_ptr<common::SignalTag> StoreEntityService::currentSignalTag() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _signalTags.value(QThread::currentThreadId());
}

// Turns an unknown type into an exception, so callers can use the reference without a null check.
// The class belongs to the mapping.
const StoreMapping::EntityClass& StoreEntityService::requireClass(db::EntityType type) const
{
    const auto* cls = _mapping->entityClass(int(type));
    if (!cls)
        throw APIException(APIException::InvalidData, QStringLiteral("Unknown entity type %1").arg(int(type)));
    return *cls;
}

// ---- queries ---------------------------------------------------------------

StoreEntityService::EntitySelect StoreEntityService::entitySelect(db::EntityType type, const Predicate& predicate,
                                                                  EntityQueryMethod method,
                                                                  const QString& extraCondition)
{
    // Builds FROM and WHERE for one entity class under the subject alias. The conditions are
    // joined with AND in this order: type, validity, extra condition, compiled predicate.
    EntitySelect select;
    select.db = _connections.database();
    select.cls = &requireClass(type);
    select.compiler = std::make_shared<SqlPredicateCompiler>(*_mapping, select.db);
    select.scope.subject = select.cls;
    select.scope.subjectAlias = subjectAlias;
    select.from = select.compiler->escape(select.cls->table->name) + QLatin1Char(' ') + subjectAlias;
    // The table alone does not settle the class, so every query also restricts the entity type.
    QStringList conditions{SqlPredicateCompiler::typeCondition(subjectAlias, *select.cls)};
    // Only historic classes have an end of validity. For the others Current and All select the
    // same rows.
    if (method == EntityQueryMethod::Current && select.cls->historic)
        conditions << stillValid(*select.compiler, subjectAlias, select.cls->table->columns, select.cls->slotAt(1));
    if (!extraCondition.isEmpty())
        conditions << extraCondition;
    const SqlFragment filter = select.compiler->compile(predicate, select.scope);
    conditions << filter.sql;
    // Only the predicate supplies values, so an extra condition must not contain placeholders of
    // its own: they would shift the binding of those behind them.
    select.values = filter.values;
    select.where = conditions.join(QStringLiteral(" AND "));
    return select;
}

// The statement must select the entity's columns from position 0 on. Rows the loader makes no
// entity of are left out, so the list can be shorter than the result set. Bindings are passed when
// only chosen fields were selected.
StoreEntityService::EntityList StoreEntityService::loadEntities(const QSqlDatabase& db,
                                                                const StoreMapping::EntityTable& table,
                                                                const QString& sql, const QVariantList& values,
                                                                const QVector<StoreMapping::Slot>* bindings)
{
    EntityList out;
    const auto self = getSelf();
    SqlRunner::runReused(db, sql, values, [&](QSqlQuery& query) {
        while (query.next()) {
            if (auto entity = _loader.readEntity(query, 0, table, self, bindings))
                out << entity;
        }
    });
    return out;
}

// Loads entities with only the given fields read from the database. The id and entity type are
// always selected in front of them.
StoreEntityService::EntityList StoreEntityService::getAllWithFields(db::EntityType type, EntityQueryMethod method,
                                                                    const QList<common::Field>& fields)
{
    const EntitySelect select = entitySelect(type, common::ConstantPredicate::All, method);
    const StoreMapping::EntityTable& table = *select.cls->table;
    const QString prefix = subjectAlias + QLatin1Char('.');
    QStringList columns{prefix + QStringLiteral("id"), prefix + QStringLiteral("entity_type")};
    QVector<StoreMapping::Slot> bindings;
    for (const common::Field& field : fields) {
        const StoreMapping::Slot& slot = readableSlot(*select.cls, field);
        columns << prefix + select.compiler->escape(table.columns.at(slot.column).name);
        bindings << slot;
        // The slot was copied because its column changes meaning here: from the index in the
        // table, just used to look up the name, to the position among the selected fields. If the
        // first field asked for is column 7 of the table, its binding gets column 0, and the next
        // field's binding gets 1.
        bindings.back().column = bindings.size() - 1;
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4.id")
                            .arg(columns.join(QStringLiteral(", ")), select.from, select.where, subjectAlias);
    return loadEntities(select.db, table, sql, select.values, &bindings);
}

StoreEntityService::EntityList StoreEntityService::getRange(db::EntityType type, const Predicate& predicate,
                                                            EntityQueryMethod method, int limit, int offset,
                                                            const QList<Ordering>& orderings)
{
    return rangeOf(entitySelect(type, predicate, method), limit, offset, orderings);
}

// Takes a finished select, so that getPage can count and load with the same conditions. The
// orderings apply in the given order, the first being the most significant.
StoreEntityService::EntityList StoreEntityService::rangeOf(const EntitySelect& select, int limit, int offset,
                                                           const QList<Ordering>& orderings)
{
    QStringList order;
    for (const Ordering& ordering : orderings) {
        const QString expression = select.compiler->orderExpression(ordering.field, select.scope);
        // An empty expression means that the field cannot be sorted by. Failing here keeps a
        // broken ORDER BY from reaching the database.
        if (expression.isEmpty())
            throw APIException(APIException::InvalidData,
                               QStringLiteral("Cannot order by the field %1").arg(ordering.field.getFieldName()));
        // Empty values sort as the smallest on both databases.
        order << expression
                + (ordering.ascending ? QStringLiteral(" ASC NULLS FIRST") : QStringLiteral(" DESC NULLS LAST"));
    }
    // The id breaks ties. Without it, rows equal in all orderings could change places between two
    // calls, and an entity could show up on two pages or on none.
    order << subjectAlias + QStringLiteral(".id");
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                      .arg(EntityLoader::entityColumns(select.db, *select.cls->table, subjectAlias), select.from,
                           select.where, order.join(QStringLiteral(", ")));
    QVariantList values = select.values;
    // A limit of 0 or less means no limit, and the offset is then ignored too. Otherwise a
    // negative offset counts as 0.
    if (limit > 0) {
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
        // Appended behind the condition's values because LIMIT and OFFSET come last in the
        // statement; limit 20 and offset 40 give rows 41 to 60.
        values << limit << std::max(0, offset);
    }
    return loadEntities(select.db, *select.cls->table, sql, values);
}

// The total counts all matches regardless of limit and offset. With 45 matches, limit 20 and
// offset 40 the page holds 5 entities and the total is 45.
StoreEntityService::Page StoreEntityService::getPage(db::EntityType type, const Predicate& predicate,
                                                     EntityQueryMethod method, int limit, int offset,
                                                     const QList<Ordering>& orderings)
{
    const EntitySelect select = entitySelect(type, predicate, method);
    Page page;
    page.total = select.count();
    page.entities = rangeOf(select, limit, offset, orderings);
    return page;
}

StoreEntityService::EntityList StoreEntityService::getMany(db::EntityType type, Predicate predicate,
                                                           EntityQueryMethod method)
{
    // A limit of 0 loads every match, ordered by id.
    return getRange(type, predicate, method, 0);
}

StoreEntityService::EntityList StoreEntityService::getAll(db::EntityType type, EntityQueryMethod method)
{
    return getMany(type, common::ConstantPredicate::All, method);
}

// Null when the id is not stored, and with Current also when the entity is historic and its
// validity has ended.
StoreEntityService::EntityPtr StoreEntityService::getById(db::EntityType type, int id, EntityQueryMethod method)
{
    const auto found = getMany(type, Predicate(Predicate::Equal, db::Entity::Id, id), method);
    return found.isEmpty() ? nullptr : found.first();
}

StoreEntityService::EntityPtr StoreEntityService::getOne(db::EntityType type, Predicate predicate,
                                                         EntityQueryMethod method)
{
    // Two rows are enough to tell a single match from several, so a loose condition does not load
    // the whole table before the exception.
    const auto found = getRange(type, predicate, method, 2);
    if (found.size() > 1)
        throw APIException(APIException::NotUnique,
                           QStringLiteral("More than one %1 matches where one was asked for").arg(db::toString(type)));
    return found.isEmpty() ? nullptr : found.first();
}

int StoreEntityService::getCount(db::EntityType type, Predicate predicate, EntityQueryMethod method)
{
    return entitySelect(type, predicate, method).count();
}

QList<int> StoreEntityService::getIds(db::EntityType type, Predicate predicate, EntityQueryMethod method)
{
    return entitySelect(type, predicate, method).ids();
}

// Finds where a field of the class is stored and throws for one the class cannot read. The slot is
// owned by the mapping, which is why getFieldValues can keep its address.
const StoreMapping::Slot& StoreEntityService::readableSlot(const StoreMapping::EntityClass& cls,
                                                           const common::Field& field) const
{
    const auto* slot = _mapping->fieldSlot(cls, field);
    if (!slot)
        throw APIException(APIException::InvalidData,
                           QStringLiteral("Cannot read the field %1").arg(field.getFieldName()));
    return *slot;
}

// Reads columns without creating entities. There is one row per entity in id order, with its
// values in the order of fields. The id is included only if it is among the fields.
QList<QVariantList> StoreEntityService::getFieldValues(db::EntityType type, const Predicate& predicate,
                                                       EntityQueryMethod method, const QList<common::Field>& fields)
{
    const EntitySelect select = entitySelect(type, predicate, method);
    QStringList columns;
    QList<const StoreMapping::Slot*> fieldSlots;
    for (const common::Field& field : fields) {
        const auto* slot = &readableSlot(*select.cls, field);
        fieldSlots << slot;
        columns << select.compiler->orderExpression(field, select.scope);
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4.id")
                            .arg(columns.join(QStringLiteral(", ")), select.from, select.where, subjectAlias);
    QList<QVariantList> out;
    SqlRunner::runReused(select.db, sql, select.values, [&](QSqlQuery& query) {
        while (query.next()) {
            QVariantList row;
            // The query returns values in their storage form. The slot's kind and complex type
            // turn each one back into what the model uses, so fieldSlots and the selected columns
            // must be in the same order.
            for (int i = 0; i < fieldSlots.size(); ++i)
                row << SqlValueCodec::fromStorage(fieldSlots.at(i)->kind, fieldSlots.at(i)->complexType,
                                                  query.value(i));
            out << row;
        }
    });
    return out;
}

// Ids that are not found are skipped, so the result need not line up with the ids given. Entities
// are sorted by id within a chunk, not across chunks.
StoreEntityService::EntityList StoreEntityService::getManyById(db::EntityType type, const QList<int>& ids,
                                                               EntityQueryMethod method)
{
    EntityList out;
    SqlRunner::forChunks(ids, [&](const QVariantList& chunk) {
        out += getMany(type, Predicate(Predicate::InList, db::Entity::Id, chunk), method);
    });
    return out;
}

Predicate StoreEntityService::historicWindow(const StoreMapping::EntityClass& cls, const QDateTime& from,
                                             const QDateTime& to) const
{
    // A class without history, or a missing bound, sets no limit in time, so all entities match.
    if (!cls.historic || !from.isValid() || !to.isValid())
        return common::ConstantPredicate::All;
    return overlapping(db::HistoricEntity::HistoricValidFrom, db::HistoricEntity::HistoricValidTo, from, to);
}

// Queries with All because ended entities may have been valid within the window; the window
// condition alone decides.
StoreEntityService::EntityList StoreEntityService::getBetween(db::EntityType type, QDateTime from, QDateTime to)
{
    return getMany(type, historicWindow(requireClass(type), from, to), EntityQueryMethod::All);
}

// Both bounds are the same moment: an entity ended exactly at it no longer counts, one started
// exactly at it does.
StoreEntityService::EntityList StoreEntityService::getAt(db::EntityType type, QDateTime at)
{
    return getBetween(type, at, at);
}

// ---- named queries ---------------------------------------------------------

void StoreEntityService::registerQuery(const QString& name, const QString& sql)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Registering a name again replaces its SQL.
    _queries.insert(name, sql);
}

QString StoreEntityService::namedQuery(const QString& name) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    const QString sql = _queries.value(name);
    // A name registered with empty SQL is treated like one that was never registered.
    if (sql.isEmpty())
        throw APIException(APIException::InvalidData, QStringLiteral("Unknown query %1").arg(name));
    return sql;
}

StoreEntityService::EntityList StoreEntityService::entityQuery(db::EntityType type, const QString& query,
                                                               Predicate predicate, int limit, bool)
{
    // The named SQL becomes a subquery, so it must be a SELECT of a single id column. It cannot
    // take bound values, since only the predicate's are passed on. Ended entities are included
    // because the select below asks for All.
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

// Runs in one of three ways, depending on the predicate: nothing for a constant false, the named
// query as it stands for a constant true, and otherwise an entity query that combines both.
QList<int> StoreEntityService::idsQuery(const QString& query, Predicate predicate)
{
    const QString sql = namedQuery(query);
    // Checked after the name lookup, so an unknown query throws even when the condition can match
    // nothing.
    if (predicate.isConstant() && !predicate.getSqlConstValue())
        return {};
    // Without a real condition no entity type is needed. The ids come in the query's own order,
    // with any duplicates it returns.
    if (predicate.isConstant()) {
        QList<int> ids;
        QSqlQuery rows = SqlRunner::run(_connections.database(), sql);
        while (rows.next())
            ids << rows.value(0).toInt();
        return ids;
    }
    // The entity type is not passed in, so it is taken from the first entity field in the
    // condition. From here on each id appears once, in ascending order.
    const int type = subjectTypeOf(predicate);
    if (type < 0)
        throw APIException(APIException::InvalidData, QStringLiteral("The condition names no entity type"));
    return entitySelect(db::EntityType(type), predicate, EntityQueryMethod::All,
                        QStringLiteral("t.id IN (%1)").arg(sql))
        .ids();
}

// Counts what idsQuery returns. A query yielding 4, 4, 7 counts 3 under a constant true condition
// but at most 2 under a real one, where every entity is counted once.
int StoreEntityService::countQuery(const QString& query, Predicate predicate)
{
    return idsQuery(query, predicate).size();
}

QList<QVariantList> StoreEntityService::projectionQuery(const QString& query)
{
    QSqlQuery rows = SqlRunner::run(_connections.database(), namedQuery(query));
    QList<QVariantList> out;
    while (rows.next()) {
        QVariantList row;
        // The values are returned as the database driver gives them. No field is known for a
        // column here, so no conversion from the storage form takes place.
        for (int i = 0; i < rows.record().count(); ++i)
            row << rows.value(i);
        out << row;
    }
    return out;
}

// ---- relation queries ------------------------------------------------------

StoreEntityService::EntityRelationList
StoreEntityService::relationQuery(db::HandleType handle, const QList<int>& ownerIds, const Predicate& predicate,
                                  RelationQueryMethod rqm, EntityQueryMethod eqm, QList<int>* owners)
{
    // Loads the entities on the far side of a handle for many owners at once, together with the
    // relation that links them. When owners is given, it receives the owner id of each pair at the
    // same index. Pairs are sorted by relation id within a chunk of owners.
    EntityRelationList out;
    if (ownerIds.isEmpty())
        return out;
    const QSqlDatabase db = _connections.database();
    SqlPredicateCompiler compiler(*_mapping, db);
    const auto nav = compiler.navigate(int(handle));
    // The handle must lead to a relation table and to a known class on both sides, since all three
    // are dereferenced below.
    if (!nav.table || !nav.owner || !nav.related)
        throw APIException(APIException::InvalidData, QStringLiteral("Unknown relation handle %1").arg(int(handle)));
    SqlPredicateCompiler::Scope scope{nav.owner,     subjectAlias, int(handle), nav.table,
                                      relationAlias, nav.related,  relatedAlias};
    // Type and validity conditions concern the related entity and the relation. The owner is
    // restricted only by its id and by what the predicate says about it.
    QStringList conditions{SqlPredicateCompiler::typeCondition(relatedAlias, *nav.related)};
    // The two query methods are independent: current relations can be asked for together with
    // ended entities, and the other way round.
    if (rqm == RelationQueryMethod::Current && nav.table->historic)
        conditions << stillValid(compiler, relationAlias, nav.table->columns, nav.table->slotAt(1));
    if (eqm == EntityQueryMethod::Current && nav.related->historic)
        conditions << stillValid(compiler, relatedAlias, nav.related->table->columns, nav.related->slotAt(1));
    const SqlFragment filter = compiler.compile(predicate, scope);
    conditions << filter.sql;
    // Fixes the column layout that the reads below rely on: the owner id at 0, then the related
    // entity's columns, then the relation's.
    const QString head =
        QStringLiteral("SELECT r.%1, %2, %3 FROM %4 r JOIN %5 x ON x.id = r.%6 JOIN %7 t ON t.id = r.%1 WHERE ")
            .arg(nav.nearColumn, EntityLoader::entityColumns(db, *nav.related->table, relatedAlias),
                 EntityLoader::relationColumns(db, *nav.table, relationAlias), compiler.escape(nav.table->name),
                 compiler.escape(nav.related->table->name), nav.farColumn, compiler.escape(nav.owner->table->name));
    const auto self = getSelf();
    // For a related entity of 10 columns the relation starts at 11, behind the owner id at 0 and
    // the entity at 1 to 10.
    const int relationStart = 1 + EntityLoader::entityColumnCount(*nav.related->table);
    SqlRunner::forChunks(ownerIds, [&](const QVariantList& chunk) {
        const QString sql = head
            + QStringLiteral("r.%1 IN (%2) AND ").arg(nav.nearColumn, SqlRunner::placeholders(chunk.size()))
            + conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY r.id");
        // The ids are bound before the filter's values because the IN list stands before the
        // conditions in the statement.
        QSqlQuery query = SqlRunner::run(db, sql, chunk + filter.values);
        while (query.next()) {
            auto related = _loader.readEntity(query, 1, *nav.related->table, self);
            const auto row = _loader.readRelation(query, relationStart, *nav.table);
            // Skipped before either list grows, so pairs and owners stay in step.
            if (!related || !row.relation)
                continue;
            out << EntityRelationPair(related, row.relation);
            if (owners)
                *owners << query.value(0).toInt();
        }
    });
    return out;
}

StoreEntityService::EntityRelationList StoreEntityService::getManyRelation(db::HandleType handle, EntityPtr owner,
                                                                           Predicate predicate, RelationQueryMethod rqm,
                                                                           EntityQueryMethod eqm)
{
    // An entity with an id of 0 or below has not been stored yet and so has no stored relations.
    // No query is needed.
    if (!owner || owner->getId() <= 0)
        return {};
    return relationQuery(handle, {owner->getId()}, predicate, rqm, eqm);
}

// Fetches the relations of many owners without one query for each. If the pairs a, b, c belong to
// owners 5, 7, 5, the result is 5 with a and c, and 7 with b. Owners without a match have no
// entry.
QHash<int, StoreEntityService::EntityRelationList> StoreEntityService::getRelationsOf(db::HandleType handle,
                                                                                      const QList<int>& ownerIds,
                                                                                      RelationQueryMethod rqm,
                                                                                      EntityQueryMethod eqm)
{
    QList<int> owners;
    const auto pairs = relationQuery(handle, ownerIds, common::ConstantPredicate::All, rqm, eqm, &owners);
    QHash<int, EntityRelationList> out;
    for (int i = 0; i < pairs.size(); ++i)
        out[owners.at(i)] << pairs.at(i);
    return out;
}

// Reads all records of one relation type, seen from neither side: first is joined as the subject,
// second as the related entity. A record whose entity is missing on either side is left out by the
// joins.
QSet<common::RelationWithKeys> StoreEntityService::getRelationRecords(db::RelationType type, EntityQueryMethod method)
{
    const auto* table = _mapping->relationTable(int(type));
    if (!table || !table->first || !table->second)
        throw APIException(APIException::InvalidData, QStringLiteral("Unknown relation type %1").arg(int(type)));
    const QSqlDatabase db = _connections.database();
    const SqlPredicateCompiler compiler(*_mapping, db);
    QStringList conditions{SqlPredicateCompiler::typeCondition(subjectAlias, *table->first),
                           SqlPredicateCompiler::typeCondition(relatedAlias, *table->second)};
    // Current is strict here: the relation and the entities at both ends must still be valid, each
    // checked only if it keeps history.
    if (method == EntityQueryMethod::Current) {
        if (table->historic)
            conditions << stillValid(compiler, relationAlias, table->columns, table->slotAt(1));
        for (const auto& [alias, end] :
             {qMakePair(subjectAlias, table->first), qMakePair(relatedAlias, table->second)}) {
            if (end->historic)
                conditions << stillValid(compiler, alias, end->table->columns, end->slotAt(1));
        }
    }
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
        if (row.relation)
            records << common::RelationWithKeys(row.relation, row.firstId, row.secondId);
    }
    return records;
}

StoreEntityService::EntityRelationList StoreEntityService::getAllRelation(db::HandleType handle, EntityPtr owner,
                                                                          RelationQueryMethod rqm,
                                                                          EntityQueryMethod eqm)
{
    return getManyRelation(handle, owner, common::ConstantPredicate::All, rqm, eqm);
}

// An empty pair stands for no match, so callers must check first before using it. Unlike getOne
// this loads all matches before it can complain about a second one.
StoreEntityService::EntityRelationPair StoreEntityService::getOneRelation(db::HandleType handle, EntityPtr owner,
                                                                          Predicate predicate, RelationQueryMethod rqm,
                                                                          EntityQueryMethod eqm)
{
    const auto found = getManyRelation(handle, owner, predicate, rqm, eqm);
    if (found.size() > 1)
        throw APIException(
            APIException::NotUnique,
            QStringLiteral("More than one %1 matches where one was asked for").arg(db::toString(handle)));
    return found.isEmpty() ? EntityRelationPair() : found.first();
}

// Counts loaded pairs and not rows, so the number agrees with what getManyRelation returns for the
// same arguments.
int StoreEntityService::getRelationCount(db::HandleType handle, EntityPtr owner, Predicate predicate,
                                         RelationQueryMethod rqm, EntityQueryMethod eqm)
{
    return getManyRelation(handle, owner, predicate, rqm, eqm).size();
}

// In the order of the pairs. An entity linked to the owner by several matching relations appears
// once for each of them.
QList<int> StoreEntityService::getRelatedIds(db::HandleType handle, EntityPtr owner, Predicate predicate,
                                             RelationQueryMethod rqm, EntityQueryMethod eqm)
{
    QList<int> ids;
    for (const auto& pair : getManyRelation(handle, owner, predicate, rqm, eqm))
        ids << pair.first->getId();
    return ids;
}

// Prefers the one pair that is still valid, else the one that ended last. Ended relations and
// entities are loaded on purpose, because the answer may be in the past.
StoreEntityService::EntityRelationPair StoreEntityService::getMostRecentRelation(db::HandleType handle, EntityPtr owner)
{
    const auto pairs = getManyRelation(handle, owner, common::ConstantPredicate::All, RelationQueryMethod::All,
                                       EntityQueryMethod::All);
    // Something that keeps no history has no end and is treated like an open validity.
    const auto endOf = [](const auto* historic) { return historic ? historic->getHistoricValidTo() : QDateTime(); };
    EntityRelationPair best;
    QDateTime bestEnd;
    bool live = false;
    for (const auto& pair : pairs) {
        const auto* entity = dynamic_cast<const db::IHistoric*>(pair.first.get());
        const auto* relation = dynamic_cast<const db::IHistoric*>(pair.second.get());
        // With no history on either side nothing can rank the pairs, so a single one is the only
        // acceptable result.
        if (!entity && !relation) {
            if (pairs.size() > 1)
                throw moreThanOneLive(handle);
            return pair;
        }
        // The shorter of the two validities counts; an open one beats every ended one.
        QDateTime end = endOf(entity);
        const QDateTime relationEnd = endOf(relation);
        // An entity ending at 10:00 with a relation ending at 09:00 gives 09:00. If only one of
        // them has ended, its end is taken. If both are open, end stays invalid and the pair is
        // live.
        if (!end.isValid() || (relationEnd.isValid() && relationEnd < end))
            end = relationEnd.isValid() ? relationEnd : end;
        // Two live pairs have no order between them, so the second one throws wherever it turns up
        // in the list.
        if (!end.isValid()) {
            if (live)
                throw moreThanOneLive(handle);
            live = true;
            // From here on live keeps ended pairs from replacing this one, while the loop goes on
            // in search of a second live pair.
            best = pair;
        } else if (!live && (!best.first || end > bestEnd)) {
            // Only a later end replaces the best pair. Of two that ended at the same time, the one
            // met first stays.
            best = pair;
            bestEnd = end;
        }
    }
    return best;
}

StoreEntityService::EntityRelationList StoreEntityService::getRelationBetween(db::HandleType handle, EntityPtr owner,
                                                                              QDateTime from, QDateTime to,
                                                                              EntityQueryMethod eqm)
{
    // The window is narrowed only for a known handle and two valid bounds; otherwise it stays a
    // condition that everything meets.
    Predicate window = common::ConstantPredicate::All;
    const auto* relation = _mapping->model().relationByHandle(int(handle));
    if (relation && from.isValid() && to.isValid()) {
        const QString name = db::toString(handle);
        const auto* related = relation->relatedEntityDescriptorByHandleTypeName(name);
        // Whether the related entity keeps history is told by its descriptor having the field, and
        // the condition is added only then. The relation's own validity is handled separately
        // below.
        if (related && related->fieldByName(QStringLiteral("historicValidTo")))
            window = window
                && overlapping(common::Field::RelatedEntityField(*relation, name, QStringLiteral("historicValidFrom")),
                               common::Field::RelatedEntityField(*relation, name, QStringLiteral("historicValidTo")),
                               from, to);
        if (relation->isHistoric())
            window = window
                && overlapping(common::Field::RelationField(*relation, name, QStringLiteral("historicValidFrom")),
                               common::Field::RelationField(*relation, name, QStringLiteral("historicValidTo")), from,
                               to);
    }
    return getManyRelation(handle, owner, window, RelationQueryMethod::Current, eqm);
}

// A moment is a window with equal bounds.
StoreEntityService::EntityRelationList StoreEntityService::getRelationAt(db::HandleType handle, EntityPtr owner,
                                                                         QDateTime at, EntityQueryMethod eqm)
{
    return getRelationBetween(handle, owner, at, at, eqm);
}

// ---- changes ---------------------------------------------------------------

QMap<db::EntityType, QMap<int, int>> StoreEntityService::persistDataSet(const std::shared_ptr<common::DataSet>& dataSet)
{
    return DataSetPersister(*this).persist(dataSet);
}

QList<int> StoreEntityService::updateField(db::EntityType type, const common::Field& field,
                                           const QMap<int, QVariant>& values)
{
    return DataSetPersister(*this).updateField(type, field, values);
}

// Saves with options: forceRemove and the removal time matter to records tagged as deleted.
QMap<db::EntityType, QMap<int, int>> StoreEntityService::persistWith(const std::shared_ptr<common::DataSet>& dataSet,
                                                                     bool forceRemove, const QDateTime& at)
{
    DataSetPersister::Options options;
    options.forceRemove = forceRemove;
    options.removalTime = at;
    return DataSetPersister(*this).persist(dataSet, options);
}

StoreEntityService::EntityPtr StoreEntityService::create(db::EntityType type)
{
    // Temporary ids count downwards: if the counter stands at -5, this entity gets -5 and the next
    // one -6. Stored ids are above 0, which is how the rest of the class tells them apart.
    return db::createEntity(type, false, getSelf(), _nextTemporaryId--);
}

StoreEntityService::EntityPtr StoreEntityService::cloneEntity(EntityPtr entity)
{
    return entity ? entity->clone() : nullptr;
}

// Saves all the entities in one data set and thus in one transaction. The ids come back in the
// order of the list, which must not contain null. Types may be mixed, because each entity supplies
// its own.
QList<int> StoreEntityService::persistAll(db::EntityType, const EntityList& entities)
{
    auto set = std::make_shared<common::DataSet>();
    for (const auto& entity : entities) {
        // Both are required: an entity that is not marked persistent, or that has an id of 0 or
        // below, is saved as a new one.
        const bool stored = entity->isPersistent() && entity->getId() > 0;
        // The tag is the kind of change followed by the type name, so entities of different types
        // go under different tags.
        set->addEntities({entity},
                         (stored ? common::DataSet::updatedTag : common::DataSet::createdTag) + entity->getTypeName());
    }
    persistWith(set, false);
    QList<int> out;
    for (const auto& entity : entities)
        out << entity->getId(); // applied on commit; still temporary while an outer transaction runs
    return out;
}

// Gives the stored id, or 0 for null. The entity's own type is used, not the one passed in.
int StoreEntityService::persist(db::EntityType, EntityPtr entity)
{
    if (!entity)
        return 0;
    return persistAll(entity->getType(), {entity}).value(0);
}

void StoreEntityService::update(db::EntityType type, EntityPtr entity)
{
    persist(type, entity);
}

// Saves a data set that holds only this entity, tagged as deleted and without force. Null is
// ignored.
void StoreEntityService::remove(db::EntityType, EntityPtr entity)
{
    if (!entity)
        return;
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({entity}, common::DataSet::deletedTag + entity->getTypeName());
    persistWith(set, false);
}

// Differs from remove only in the force flag given to the save.
void StoreEntityService::forceRemove(db::EntityType, EntityPtr entity)
{
    if (!entity)
        return;
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({entity}, common::DataSet::deletedTag + entity->getTypeName());
    persistWith(set, true);
}

void StoreEntityService::revert(db::EntityType type, EntityPtr entity)
{
    // An entity that was never stored has no saved state to return to and keeps its fields.
    if (!entity || entity->getId() <= 0)
        return;
    // Looks among ended entities too, so one that is no longer current can still be reverted. If
    // the row is gone, the entity is left as it is.
    if (const auto stored = getById(type, entity->getId(), EntityQueryMethod::All)) {
        entity->importFieldsFrom(*stored, false);
        entity->clearDirty();
    }
}

// Builds the record that the link, unlink and relink methods save. A null owner or related entity
// throws just as an unknown handle does.
common::RelationWithKeys StoreEntityService::relationRecord(db::HandleType handle, const EntityPtr& owner,
                                                            const EntityPtr& related, const RelationPtr& relation) const
{
    const auto* table = _mapping->relationByHandle(int(handle));
    if (!table || !owner || !related)
        throw APIException(APIException::InvalidData, QStringLiteral("Unknown relation handle %1").arg(int(handle)));
    // A record stores its ids in the relation's order, not the caller's. For owner 5 and related 9
    // it holds 5, 9 when the handle is the descriptor's first one, and 9, 5 otherwise.
    const bool ownerFirst = int(handle) == table->descriptor->handle1();
    // Callers may pass no relation: a new one of the right type is created, with its attributes as
    // the factory leaves them.
    RelationPtr record = relation ? relation : db::createRelation(db::RelationType(table->descriptor->getTypeId()));
    return ownerFirst ? common::RelationWithKeys(record, owner->getId(), related->getId())
                      : common::RelationWithKeys(record, related->getId(), owner->getId());
}

// The data set contains the relation but neither entity, so it cannot provide a stored id for a
// temporary one. Both ends should be saved beforehand.
void StoreEntityService::linkRelation(db::HandleType handle, EntityPtr owner, EntityPtr related, RelationPtr relation)
{
    auto set = std::make_shared<common::DataSet>();
    set->addRelations({relationRecord(handle, owner, related, relation)}, common::DataSet::createdTag);
    persistWith(set, false);
}

void StoreEntityService::linkAll(db::HandleType handle, const EntityList& owners, const EntityRelationList& related)
{
    auto set = std::make_shared<common::DataSet>();
    QSet<common::RelationWithKeys> records;
    // Owners and related entities are matched by index, and the surplus of the longer list is
    // ignored: three owners and two pairs give two links. Pairs without an entity are skipped.
    for (int i = 0; i < owners.size() && i < related.size(); ++i) {
        if (related.at(i).first)
            records << relationRecord(handle, owners.at(i), related.at(i).first, related.at(i).second);
    }
    set->addRelations(records, common::DataSet::createdTag);
    // One save for all links, so they are stored together or not at all.
    persistWith(set, false);
}

// The moment given is passed on as the removal time of the save, and force as its force flag.
void StoreEntityService::unlinkRelation(db::HandleType handle, EntityPtr owner, EntityPtr related, RelationPtr relation,
                                        bool force, bool, QDateTime at)
{
    auto set = std::make_shared<common::DataSet>();
    set->addRelations({relationRecord(handle, owner, related, relation)}, common::DataSet::deletedTag);
    persistWith(set, force, at);
}

void StoreEntityService::relinkRelation(db::HandleType handle, EntityPtr owner, EntityPtr oldRelated,
                                        EntityPtr newRelated, RelationPtr oldRelation, RelationPtr newRelation)
{
    // The new record carries the old one with it. Under the updated tag the save can thus move the
    // stored row to the new entity, where an unlink and a link would make two records of it.
    auto record = relationRecord(handle, owner, newRelated, newRelation);
    record.setOldRelation(relationRecord(handle, owner, oldRelated, oldRelation));
    auto set = std::make_shared<common::DataSet>();
    set->addRelations({record}, common::DataSet::updatedTag);
    persistWith(set, false);
}

void StoreEntityService::clearRelation(db::HandleType handle, EntityPtr owner)
{
    QSet<common::RelationWithKeys> records;
    // Takes the relations that are still current, but with entities of any validity, so a link to
    // an ended entity is removed as well.
    for (const auto& pair : getAllRelation(handle, owner, RelationQueryMethod::Current, EntityQueryMethod::All))
        records << relationRecord(handle, owner, pair.first, pair.second);
    auto set = std::make_shared<common::DataSet>();
    set->addRelations(records, common::DataSet::deletedTag);
    persistWith(set, false);
}

StoreEntityService::EntityList StoreEntityService::cloned(const EntityList& entities)
{
    EntityList out;
    out.reserve(entities.size());
    // Null entries stay null, so each copy has the index of its original.
    for (const auto& entity : entities)
        out << (entity ? entity->clone() : nullptr);
    return out;
}

// ---- signals ---------------------------------------------------------------

using R = SignalProxyRegistry;

// The signal getters from here on look a proxy up in the registry by kind of signal and type.
// Persisting and Updating hand out entity proxies, while the other entity signals hand out id
// proxies.
std::shared_ptr<common::EntitySignalProxy> StoreEntityService::persistingSignal(db::EntityType type)
{
    return _proxies.entityProxy(R::EntitySignal::Persisting, type);
}

std::shared_ptr<common::IDSignalProxy> StoreEntityService::persistedSignal(db::EntityType type)
{
    return _proxies.idProxy(R::IdSignal::Persisted, type);
}

std::shared_ptr<common::EntitySignalProxy> StoreEntityService::updatingSignal(db::EntityType type)
{
    return _proxies.entityProxy(R::EntitySignal::Updating, type);
}

std::shared_ptr<common::IDSignalProxy> StoreEntityService::updatedSignal(db::EntityType type)
{
    return _proxies.idProxy(R::IdSignal::Updated, type);
}

std::shared_ptr<common::IDSignalProxy> StoreEntityService::removingSignal(db::EntityType type)
{
    return _proxies.idProxy(R::IdSignal::Removing, type);
}

std::shared_ptr<common::IDSignalProxy> StoreEntityService::removedSignal(db::EntityType type)
{
    return _proxies.idProxy(R::IdSignal::Removed, type);
}

std::shared_ptr<common::IDSignalProxy> StoreEntityService::relationsChangedSignal(db::EntityType type)
{
    return _proxies.idProxy(R::IdSignal::RelationsChanged, type);
}

std::shared_ptr<common::IDSignalProxy> StoreEntityService::historicChangedSignal(db::EntityType type)
{
    return _proxies.idProxy(R::IdSignal::HistoricChanged, type);
}

// Relation signals are kept by relation type and not by handle, so both sides of a relation share
// one proxy.
std::shared_ptr<common::RelationSignalProxy> StoreEntityService::relationLinkedSignal(db::RelationType type)
{
    return _proxies.relationProxy(R::RelationSignal::Linked, type);
}

std::shared_ptr<common::RelationSignalProxy> StoreEntityService::relationUnlinkedSignal(db::RelationType type)
{
    return _proxies.relationProxy(R::RelationSignal::Unlinked, type);
}

std::shared_ptr<common::RelationSignalProxy> StoreEntityService::relationHistoricChangedSignal(db::RelationType type)
{
    return _proxies.relationProxy(R::RelationSignal::HistoricChanged, type);
}

std::shared_ptr<common::RelationSignalProxy> StoreEntityService::relationChangedSignal(db::RelationType type)
{
    return _proxies.relationProxy(R::RelationSignal::Changed, type);
}

// The getters for all signals return one kind for every type at once, as a map keyed by type.
StoreEntityService::EntityProxyMap<common::EntitySignalProxy> StoreEntityService::getAllPersistingSignals()
{
    return _proxies.allEntityProxies(R::EntitySignal::Persisting);
}

StoreEntityService::EntityProxyMap<common::IDSignalProxy> StoreEntityService::getAllPersistedSignals()
{
    return _proxies.allIdProxies(R::IdSignal::Persisted);
}

StoreEntityService::EntityProxyMap<common::EntitySignalProxy> StoreEntityService::getAllUpdatingSignals()
{
    return _proxies.allEntityProxies(R::EntitySignal::Updating);
}

StoreEntityService::EntityProxyMap<common::IDSignalProxy> StoreEntityService::getAllUpdatedSignals()
{
    return _proxies.allIdProxies(R::IdSignal::Updated);
}

StoreEntityService::EntityProxyMap<common::IDSignalProxy> StoreEntityService::getAllRemovingSignals()
{
    return _proxies.allIdProxies(R::IdSignal::Removing);
}

StoreEntityService::EntityProxyMap<common::IDSignalProxy> StoreEntityService::getAllRemovedSignals()
{
    return _proxies.allIdProxies(R::IdSignal::Removed);
}

StoreEntityService::EntityProxyMap<common::IDSignalProxy> StoreEntityService::getAllHistoricChangedSignals()
{
    return _proxies.allIdProxies(R::IdSignal::HistoricChanged);
}

StoreEntityService::EntityProxyMap<common::IDSignalProxy> StoreEntityService::getAllRelationsChangedSignals()
{
    return _proxies.allIdProxies(R::IdSignal::RelationsChanged);
}

StoreEntityService::RelationProxyMap StoreEntityService::getAllRelationLinkedSignals()
{
    return _proxies.allRelationProxies(R::RelationSignal::Linked);
}

StoreEntityService::RelationProxyMap StoreEntityService::getAllRelationUnlinkedSignals()
{
    return _proxies.allRelationProxies(R::RelationSignal::Unlinked);
}

StoreEntityService::RelationProxyMap StoreEntityService::getAllRelationHistoricChangedSignals()
{
    return _proxies.allRelationProxies(R::RelationSignal::HistoricChanged);
}

StoreEntityService::RelationProxyMap StoreEntityService::getAllRelationChangedSignals()
{
    return _proxies.allRelationProxies(R::RelationSignal::Changed);
}

std::shared_ptr<common::SignalTag> StoreEntityService::getSignalTag()
{
    return currentSignalTag();
}

// Applies to the calling thread only and replaces its earlier tag. It stays until resetSignalTag
// runs on the same thread, so a pooled thread has to reset it before taking on other work.
void StoreEntityService::setSignalTag(std::shared_ptr<common::SignalTag> tag)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _signalTags.insert(QThread::currentThreadId(), std::move(tag));
}

void StoreEntityService::resetSignalTag()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _signalTags.remove(QThread::currentThreadId());
}

// ---- transactions and connection -------------------------------------------

qorb::common::DelegateConnection StoreEntityService::onCommitting(std::function<void()> handler)
{
    return _transactions.committing().add(std::move(handler));
}

qorb::common::DelegateConnection StoreEntityService::onCommitted(std::function<void()> handler)
{
    return _transactions.committed().add(std::move(handler));
}

qorb::common::DelegateConnection StoreEntityService::onRollingBack(std::function<void()> handler)
{
    return _transactions.rollingBack().add(std::move(handler));
}

qorb::common::DelegateConnection StoreEntityService::onRolledBack(std::function<void()> handler)
{
    return _transactions.rolledBack().add(std::move(handler));
}

// Must be paired with unlockExecution on the same thread. Nothing releases the lock by itself, so
// the caller has to do so when its work throws as well.
void StoreEntityService::lockExecution()
{
    _executionLock.lock();
}

void StoreEntityService::unlockExecution()
{
    _executionLock.unlock();
}

// The model version recorded in the database, as opposed to getLatestSchemaVersion, which gives
// that of the model in use.
int StoreEntityService::getCurrentSchemaVersion()
{
    return _schema.storedModelVersion();
}

QVariantMap StoreEntityService::getConnectionInfo()
{
    // The password is not part of the result. To pass the map back to setConnectionInfo for a
    // database that needs one, the caller has to add it.
    const auto data = _connections.connectionData();
    return {{QStringLiteral("type"), int(data.type_)},
            {QStringLiteral("path"), data.path_},
            {QStringLiteral("port"), data.port_},
            {QStringLiteral("username"), data.username_},
            {QStringLiteral("databaseName"), data.databaseName_}};
}

// Missing keys become 0 or an empty string without an error. This does more than store the data:
// setConnection switches the database and prepares its schema, and throws if that fails.
void StoreEntityService::setConnectionInfo(const QVariantMap& info)
{
    common::DatabaseConnectionData data;
    data.type_ = static_cast<common::DatabaseType>(info.value(QStringLiteral("type")).toInt());
    data.path_ = info.value(QStringLiteral("path")).toString();
    data.port_ = info.value(QStringLiteral("port")).toInt();
    data.username_ = info.value(QStringLiteral("username")).toString();
    data.password_ = info.value(QStringLiteral("password")).toString();
    data.databaseName_ = info.value(QStringLiteral("databaseName")).toString();
    setConnection(data);
}

bool StoreEntityService::isConnectionSet()
{
    return _connections.isSet();
}

bool StoreEntityService::testConnection()
{
    // Without a chosen database the test is not attempted and the answer is false.
    return _connections.isSet()
        && common::DatabaseConnectionStore::testDatabaseConnection(_connections.connectionData());
}

void StoreEntityService::setVerbose(bool verbose)
{
    // The setting belongs to SqlRunner itself, so it affects every service in the process.
    SqlRunner::setVerbose(verbose);
}

void StoreEntityService::dropDatabase()
{
    // The feed is stopped first so that it does not query the database while its tables go away.
    _changeFeed->stop();
    _schema.drop();
}

void StoreEntityService::upgradeDatabase()
{
    prepareSchema();
}

// The entity tables, and the tables beside them that triggers and followers need.
void StoreEntityService::prepareSchema()
{
    // The entity tables come first; the change counter, which is given their mapping, and the
    // change log are installed on top of them.
    const auto status = _schema.prepare();
    OperatorChangeCounter::install(_connections, _transactions, *_mapping);
    ChangeLog::install(_connections, _transactions);
    // The lock is taken only for the assignment, not during the slow schema work. If a step above
    // throws, the earlier status remains.
    std::lock_guard<std::mutex> lock(_mutex);
    _schemaStatus = status;
}

void StoreEntityService::registerTransactionCallbacks(std::function<void()> onCommitted)
{
    _transactions.afterCommit(std::move(onCommitted));
}

// Only one of the two is meant to run, depending on how the transaction ends. Both must be
// callable, as they are passed on unchecked.
void StoreEntityService::registerTransactionCallbacks(std::function<void()> onCommitted,
                                                      std::function<void()> onRolledBack)
{
    _transactions.afterRollback(std::move(onRolledBack));
    _transactions.afterCommit(std::move(onCommitted));
}

void StoreEntityService::registerTransactionCallbacks(std::function<void()> onCommitting,
                                                      std::function<void()> onCommitted,
                                                      std::function<void()> onRolledBack)
{
    // Runs while the transaction is still open, unlike the committed callback registered below.
    _transactions.beforeCommit(std::move(onCommitting));
    registerTransactionCallbacks(std::move(onCommitted), std::move(onRolledBack));
}

void StoreEntityService::keepLockedInTransaction(const QString& resource)
{
    _transactions.keepLocked(resource);
}

void StoreEntityService::keepEntityAliveInTransaction(EntityPtr entity)
{
    _transactions.keepAlive(std::move(entity));
}

// Saves made between begin and commit take part in this transaction. Their after-commit work waits
// for the outer commit, so new entities keep their temporary ids until then.
void StoreEntityService::begin()
{
    _transactions.begin();
}

void StoreEntityService::commit()
{
    _transactions.commit();
}

void StoreEntityService::rollback()
{
    _transactions.rollback();
}

bool StoreEntityService::isInTransaction()
{
    return _transactions.isInTransaction();
}

bool StoreEntityService::getResultsToBeCached()
{
    return false;
}

void StoreEntityService::setDesiredSchemaVersion(int version)
{
    _desiredSchemaVersion = version;
}

int StoreEntityService::getDesiredSchemaVersion()
{
    return _desiredSchemaVersion;
}

// Taken from the model the service was created with, so no database connection is needed.
int StoreEntityService::getLatestSchemaVersion()
{
    return _mapping->model().getVersion();
}

std::shared_ptr<common::IComplexTypeMigrator> StoreEntityService::getComplexTypeMigrator()
{
    // Callers have to expect null, since this service offers no migrator.
    return nullptr;
}

} // namespace sarvik::backend
