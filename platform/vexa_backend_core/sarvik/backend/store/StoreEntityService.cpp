/*
 * Acts as the front of the entity database, handing reads to the reader, writes to the writer,
 * transaction calls to the transaction manager and signal lookups to the proxy registry. These
 * parts are wired together in the constructor around one mapping, connection provider, clock and
 * change log. Choosing a connection prepares the schema, starts the change feed and then tells the
 * listeners; with a signal hub, the feed's remote commits go on to the announcer. One mutex guards
 * the per-thread signal tags and the schema status, while the execution lock is separate and left
 * to callers.
 */
#include "sarvik/backend/store/StoreEntityService.h"

#include "sarvik/backend/store/changes/ChangeAnnouncer.h"
#include "sarvik/backend/store/changes/ChangeFeed.h"
#include "sarvik/backend/store/changes/ChangeLog.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/store/changes/OperatorChangeCounter.h"
#include "sarvik/backend/store/sql/ModelMigrations.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DatabaseConnectionStore.h"
#include "sarvik/common/SignalTag.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/ModelDescriptors.h"

#include <QSqlQuery>
#include <QThread>

namespace sarvik::backend {

using common::APIException;
using common::EntityQueryMethod;
using common::Predicate;
using common::RelationQueryMethod;

// The self pointer is set here because no shared_ptr owns the object while its constructor runs.
// Entities made by create(type) are given getSelf(), so a service built without this step would
// have nothing proper to hand them.
std::shared_ptr<StoreEntityService> StoreEntityService::create(std::shared_ptr<EntitySignalHub> hub,
                                                               std::shared_ptr<const qorb::db::ModelDescriptor> model)
{
    db::ModelDescriptors::staticInit(); // metatypes before any entity crosses threads
    auto service = std::shared_ptr<StoreEntityService>(new StoreEntityService(std::move(hub), std::move(model)));
    service->setSelf(service);
    return service;
}

// Members are initialised in the order the class declares them, not in the order listed here, and
// later ones take references to earlier ones: the writer takes _parts, and _parts dereferences
// _changeLog. Moving a declaration can therefore hand out something not yet built. The reader
// receives *this while the service is still incomplete. The lambdas call now(), callerName() and
// currentSignalTag() afresh each time, so a clock or caller lookup set later takes effect without
// rebuilding the parts. A null model selects the latest descriptor.
StoreEntityService::StoreEntityService(std::shared_ptr<EntitySignalHub> hub,
                                       std::shared_ptr<const qorb::db::ModelDescriptor> model)
    : _mapping(
        std::make_shared<StoreMapping>(model ? std::move(model) : db::ModelDescriptors::getLatestModelDescriptor())),
      _transactions(_connections), _schema(*_mapping, _connections, _transactions), _loader(*_mapping),
      _reader(*_mapping, _connections, _loader, *this), _hub(std::move(hub)), _proxies(QThread::currentThread()),
      _changeLog(std::make_unique<ChangeLog>(_connections, _transactions, [this] { return now(); })),
      _parts{*_mapping,
             _connections,
             _transactions,
             _loader,
             _reader,
             _statementTexts,
             *_changeLog,
             _proxies,
             _hub.get(),
             [this] { return now(); },
             [this] { return callerName(); },
             [this] { return currentSignalTag(); }},
      _writer(_parts), _changeFeed(std::make_unique<ChangeFeed>(_connections, *_changeLog))
{
    ModelMigrations::addTo(_schema);
    // Without a hub there is nobody to announce to: no announcer is made, the feed gets no
    // handlers here, and _parts carries a null hub pointer.
    if (!_hub)
        return;
    _announcer = std::make_unique<ChangeAnnouncer>(_parts, *_hub);
    // Both handlers are in place before the feed runs, since it is setConnection that starts it.
    // They reach _announcer through this, so the announcer has to exist for as long as the feed
    // can call them.
    _changeFeed->onRemoteCommit([this](const QList<ChangeRecord>& commit) { _announcer->announce(commit); });
    _changeFeed->onReload([this] { _announcer->reload(); });
}

StoreEntityService::~StoreEntityService()
{
    // Comes before any member is destroyed, because the feed's handlers use this object and its
    // announcer.
    _changeFeed->stop();
}

// Switches databases in a fixed order: the feed stops while the old connection data still stands,
// the new data is set, the schema is prepared, and the feed starts on a database that already has
// its change log tables. On failure the exception reaches the caller, the feed stays stopped and
// the listeners are not told.
void StoreEntityService::setConnection(const common::DatabaseConnectionData& data)
{
    _changeFeed->stop();
    _connections.setConnectionData(data);
    try {
        prepareSchema();
    } catch (...) {
        // A database whose schema could not be prepared must not stay chosen. The previous
        // connection is not restored; the caller has to set one again.
        _connections.clear();
        throw;
    }
    _changeFeed->start();
    // Invoked last, so a handler that queries at once finds the schema prepared and the feed
    // started.
    _connectionChosen.invoke();
}

// The feed stops before the connections it was built on are cleared. The deadline is passed to
// that stop, and the listeners of onConnectionChosen are not called.
void StoreEntityService::clearConnection(QDeadlineTimer feedStopsBy)
{
    _changeFeed->stop(feedStopsBy);
    _connections.clear();
}

qorb::common::DelegateConnection StoreEntityService::onConnectionChosen(std::function<void()> handler)
{
    return _connectionChosen.add(std::move(handler));
}

// The clock must be callable: Q_ASSERT checks it in debug builds, and now() calls it without a
// test of its own. The change log and the parts ask through now(), so they follow the new clock
// from their next call.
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

// Empty in two cases: no lookup was set, or the lookup itself knows no caller. Users of the name
// have to cope with both.
std::optional<QString> StoreEntityService::callerName() const
{
    return _callerLookup ? _callerLookup() : std::nullopt;
}

// Asks the database for its own time, which, unlike now(), does not depend on the configured
// clock. An empty result means the dialect has no query for it; a query that returns no row is an
// error and throws.
std::optional<QDateTime> StoreEntityService::databaseServerTime()
{
    const QSqlDatabase db = _connections.database();
    const QString sql = SqlDialect::of(db).serverTimeQuery();
    if (sql.isEmpty())
        return std::nullopt;
    QSqlQuery query = SqlRunner::run(db, sql);
    if (!query.next())
        throw APIException(APIException::DbConnectionError, QStringLiteral("The database server gave no time"));
    // The query's first column is read as milliseconds since the epoch, so a value of 1000 becomes
    // 00:00:01 UTC on 1 January 1970.
    return QDateTime::fromMSecsSinceEpoch(query.value(0).toLongLong(), Qt::UTC);
}

// Returns a copy taken under the mutex that prepareSchema holds when it stores a new status.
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

// Tags are kept by thread, so a caller sees the one set on its own thread, or null when there is
// none. The parts call this through a lambda, which means the tag is looked up on the thread doing
// the work and does not follow work handed to another thread.
std::shared_ptr<common::SignalTag> StoreEntityService::currentSignalTag() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _signalTags.value(QThread::currentThreadId());
}

// ---- queries ---------------------------------------------------------------

StoreEntityService::EntityList StoreEntityService::getAllWithFields(db::EntityType type, EntityQueryMethod method,
                                                                    const QList<common::Field>& fields)
{
    return _reader.getAllWithFields(type, method, fields);
}

StoreEntityService::EntityList StoreEntityService::getRange(db::EntityType type, const Predicate& predicate,
                                                            EntityQueryMethod method, int limit, int offset,
                                                            const QList<Ordering>& orderings)
{
    return _reader.getRange(type, predicate, method, limit, offset, orderings);
}

StoreEntityService::Page StoreEntityService::getPage(db::EntityType type, const Predicate& predicate,
                                                     EntityQueryMethod method, int limit, int offset,
                                                     const QList<Ordering>& orderings)
{
    return _reader.getPage(type, predicate, method, limit, offset, orderings);
}

StoreEntityService::EntityList StoreEntityService::getMany(db::EntityType type, Predicate predicate,
                                                           EntityQueryMethod method)
{
    return _reader.getMany(type, predicate, method);
}

StoreEntityService::EntityList StoreEntityService::getAll(db::EntityType type, EntityQueryMethod method)
{
    return _reader.getAll(type, method);
}

StoreEntityService::EntityPtr StoreEntityService::getById(db::EntityType type, int id, EntityQueryMethod method)
{
    return _reader.getById(type, id, method);
}

StoreEntityService::EntityPtr StoreEntityService::getOne(db::EntityType type, Predicate predicate,
                                                         EntityQueryMethod method)
{
    return _reader.getOne(type, predicate, method);
}

int StoreEntityService::getCount(db::EntityType type, Predicate predicate, EntityQueryMethod method)
{
    return _reader.getCount(type, predicate, method);
}

QList<int> StoreEntityService::getIds(db::EntityType type, Predicate predicate, EntityQueryMethod method)
{
    return _reader.getIds(type, predicate, method);
}

QList<QVariantList> StoreEntityService::getFieldValues(db::EntityType type, const Predicate& predicate,
                                                       EntityQueryMethod method, const QList<common::Field>& fields)
{
    return _reader.getFieldValues(type, predicate, method, fields);
}

StoreEntityService::EntityList StoreEntityService::getManyById(db::EntityType type, const QList<int>& ids,
                                                               EntityQueryMethod method)
{
    return _reader.getManyById(type, ids, method);
}

StoreEntityService::EntityList StoreEntityService::getBetween(db::EntityType type, QDateTime from, QDateTime to)
{
    return _reader.getBetween(type, from, to);
}

// A moment is asked for as an interval whose two ends are the same, so getBetween decides how the
// borders count.
StoreEntityService::EntityList StoreEntityService::getAt(db::EntityType type, QDateTime at)
{
    return _reader.getBetween(type, at, at);
}

// ---- named queries ---------------------------------------------------------

void StoreEntityService::registerQuery(const QString& name, const QString& sql)
{
    _reader.registerQuery(name, sql);
}

// The last flag of the interface is ignored; the result is the same whether it is true or false.
StoreEntityService::EntityList StoreEntityService::entityQuery(db::EntityType type, const QString& query,
                                                               Predicate predicate, int limit, bool)
{
    return _reader.entityQuery(type, query, predicate, limit);
}

QList<int> StoreEntityService::idsQuery(const QString& query, Predicate predicate)
{
    return _reader.idsQuery(query, predicate);
}

// Counts by fetching the ids and taking the size of the list, so it costs as much as idsQuery, and
// an id the query returns twice counts twice.
int StoreEntityService::countQuery(const QString& query, Predicate predicate)
{
    return _reader.idsQuery(query, predicate).size();
}

QList<QVariantList> StoreEntityService::projectionQuery(const QString& query)
{
    return _reader.projectionQuery(query);
}

// ---- relation queries ------------------------------------------------------

StoreEntityService::EntityRelationList StoreEntityService::getManyRelation(db::HandleType handle, EntityPtr owner,
                                                                           Predicate predicate, RelationQueryMethod rqm,
                                                                           EntityQueryMethod eqm)
{
    return _reader.getManyRelation(handle, owner, predicate, rqm, eqm);
}

QHash<int, StoreEntityService::EntityRelationList> StoreEntityService::getRelationsOf(db::HandleType handle,
                                                                                      const QList<int>& ownerIds,
                                                                                      RelationQueryMethod rqm,
                                                                                      EntityQueryMethod eqm)
{
    return _reader.getRelationsOf(handle, ownerIds, rqm, eqm);
}

QSet<common::RelationWithKeys> StoreEntityService::getRelationRecords(db::RelationType type, EntityQueryMethod method)
{
    return _reader.getRelationRecords(type, method);
}

// The constant predicate lets every relation through, which makes this getManyRelation without a
// filter; the two method arguments still apply.
StoreEntityService::EntityRelationList StoreEntityService::getAllRelation(db::HandleType handle, EntityPtr owner,
                                                                          RelationQueryMethod rqm,
                                                                          EntityQueryMethod eqm)
{
    return _reader.getManyRelation(handle, owner, common::ConstantPredicate::All, rqm, eqm);
}

StoreEntityService::EntityRelationPair StoreEntityService::getOneRelation(db::HandleType handle, EntityPtr owner,
                                                                          Predicate predicate, RelationQueryMethod rqm,
                                                                          EntityQueryMethod eqm)
{
    return _reader.getOneRelation(handle, owner, predicate, rqm, eqm);
}

// Loads the relations to count them, so on a large relation it is no cheaper than getManyRelation.
// Callers that need both should take the size of the list they fetch.
int StoreEntityService::getRelationCount(db::HandleType handle, EntityPtr owner, Predicate predicate,
                                         RelationQueryMethod rqm, EntityQueryMethod eqm)
{
    return _reader.getManyRelation(handle, owner, predicate, rqm, eqm).size();
}

// Gives one id for each pair, in the reader's order and without removing duplicates: pairs with
// the entities 7, 9 and 7 give 7, 9, 7. Each pair must hold an entity, as its id is read without a
// null test.
QList<int> StoreEntityService::getRelatedIds(db::HandleType handle, EntityPtr owner, Predicate predicate,
                                             RelationQueryMethod rqm, EntityQueryMethod eqm)
{
    QList<int> ids;
    for (const auto& pair : _reader.getManyRelation(handle, owner, predicate, rqm, eqm))
        ids << pair.first->getId();
    return ids;
}

StoreEntityService::EntityRelationPair StoreEntityService::getMostRecentRelation(db::HandleType handle, EntityPtr owner)
{
    return _reader.getMostRecentRelation(handle, owner);
}

StoreEntityService::EntityRelationList StoreEntityService::getRelationBetween(db::HandleType handle, EntityPtr owner,
                                                                              QDateTime from, QDateTime to,
                                                                              EntityQueryMethod eqm)
{
    return _reader.getRelationBetween(handle, owner, from, to, eqm);
}

// Like getAt, this uses the same moment for both ends of the interval.
StoreEntityService::EntityRelationList StoreEntityService::getRelationAt(db::HandleType handle, EntityPtr owner,
                                                                         QDateTime at, EntityQueryMethod eqm)
{
    return _reader.getRelationBetween(handle, owner, at, at, eqm);
}

// ---- changes ---------------------------------------------------------------

QMap<db::EntityType, QMap<int, int>> StoreEntityService::persistDataSet(const std::shared_ptr<common::DataSet>& dataSet)
{
    return _writer.persistDataSet(dataSet);
}

QList<int> StoreEntityService::updateField(db::EntityType type, const common::Field& field,
                                           const QMap<int, QVariant>& values)
{
    return _writer.updateField(type, field, values);
}

// The counter is lowered after use, so successive new entities get different temporary ids: with
// the counter at -5, this entity gets -5 and the next one -6.
StoreEntityService::EntityPtr StoreEntityService::create(db::EntityType type)
{
    return db::createEntity(type, false, getSelf(), _nextTemporaryId--);
}

// A null entity gives null back, so callers may pass on the result of a lookup that found nothing.
StoreEntityService::EntityPtr StoreEntityService::cloneEntity(EntityPtr entity)
{
    return entity ? entity->clone() : nullptr;
}

// The type argument is not used; the writer is given the entities alone. The same goes for
// persist, remove and forceRemove.
QList<int> StoreEntityService::persistAll(db::EntityType, const EntityList& entities)
{
    return _writer.persistAll(entities);
}

// Wraps the entity in a list of one and returns the first number of the result. Zero comes back
// for a null entity, and also when the writer returns an empty list, because value(0) then yields
// a default int instead of reading past the end.
int StoreEntityService::persist(db::EntityType, EntityPtr entity)
{
    if (!entity)
        return 0;
    return _writer.persistAll({entity}).value(0);
}

// Takes the same path as persist and drops its result, so a null entity is silently ignored here
// too.
void StoreEntityService::update(db::EntityType type, EntityPtr entity)
{
    persist(type, entity);
}

// Differs from forceRemove in one thing, the false passed as the writer's last argument.
void StoreEntityService::remove(db::EntityType, EntityPtr entity)
{
    _writer.remove(entity, false);
}

void StoreEntityService::forceRemove(db::EntityType, EntityPtr entity)
{
    _writer.remove(entity, true);
}

void StoreEntityService::revert(db::EntityType type, EntityPtr entity)
{
    _writer.revert(type, entity);
}

void StoreEntityService::linkRelation(db::HandleType handle, EntityPtr owner, EntityPtr related, RelationPtr relation)
{
    _writer.link(handle, owner, related, relation);
}

void StoreEntityService::linkAll(db::HandleType handle, const EntityList& owners, const EntityRelationList& related)
{
    _writer.linkAll(handle, owners, related);
}

// The unnamed flag between force and at is ignored, while force and the date go on to the writer.
void StoreEntityService::unlinkRelation(db::HandleType handle, EntityPtr owner, EntityPtr related, RelationPtr relation,
                                        bool force, bool, QDateTime at)
{
    _writer.unlink(handle, owner, related, relation, force, at);
}

void StoreEntityService::relinkRelation(db::HandleType handle, EntityPtr owner, EntityPtr oldRelated,
                                        EntityPtr newRelated, RelationPtr oldRelation, RelationPtr newRelation)
{
    _writer.relink(handle, owner, oldRelated, newRelated, oldRelation, newRelation);
}

void StoreEntityService::clearRelation(db::HandleType handle, EntityPtr owner)
{
    _writer.clear(handle, owner);
}

// Keeps positions: a null entry stays null instead of being dropped, so the list (a, null, b)
// gives (copy of a, null, copy of b), and callers can match copies to originals by index.
StoreEntityService::EntityList StoreEntityService::cloned(const EntityList& entities)
{
    EntityList out;
    out.reserve(entities.size());
    for (const auto& entity : entities)
        out << (entity ? entity->clone() : nullptr);
    return out;
}

// ---- signals ---------------------------------------------------------------

using R = SignalProxyRegistry;

// The signal getters look up a proxy by kind and type in one registry, the same one _parts refers
// to, so subscribers and the parts that raise signals meet there. Persisting and updating hand out
// entity proxies; the other signals for entity types hand out id proxies. The registry was given
// the thread on which the service was built.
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

// Carries ids even though it belongs to the time before the removal, unlike the persisting and
// updating signals, whose proxies carry entities.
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

// The relation signals are looked up by relation type, not by entity type or handle, so a
// subscriber names the relation and not one of its sides.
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

// The getAll methods return the proxies of one signal kind for all types at once, taken from the
// same registry as the getters for a single type.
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

// Replaces a tag this thread already had and does not remember the old one. Nested users must read
// the current tag first and set it again afterwards.
void StoreEntityService::setSignalTag(std::shared_ptr<common::SignalTag> tag)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _signalTags.insert(QThread::currentThreadId(), std::move(tag));
}

// Must run on the thread that set the tag, since the entry is found by the current thread's id.
// The system may reuse the id of a finished thread, so a tag left behind could show up on a later
// one.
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

// Locking and unlocking are separate calls, so the caller has to reach unlockExecution on every
// path, exceptions included. This lock is not the mutex that guards the tags and the schema
// status, so those can still be read while it is held.
void StoreEntityService::lockExecution()
{
    _executionLock.lock();
}

void StoreEntityService::unlockExecution()
{
    _executionLock.unlock();
}

// Reads the version stored in the database, whereas getLatestSchemaVersion gives that of the model
// in memory. A stored 41 beside a latest 42 means the database is behind the model.
int StoreEntityService::getCurrentSchemaVersion()
{
    return _schema.storedModelVersion();
}

// The password is left out on purpose of the map's keys, so the result cannot be passed to
// setConnectionInfo unchanged where the database asks for a password; add that key first.
QVariantMap StoreEntityService::getConnectionInfo()
{
    const auto data = _connections.connectionData();
    return {{QStringLiteral("type"), int(data.type_)},
            {QStringLiteral("path"), data.path_},
            {QStringLiteral("port"), data.port_},
            {QStringLiteral("username"), data.username_},
            {QStringLiteral("databaseName"), data.databaseName_}};
}

// A missing key does not fail here: its invalid QVariant turns into 0 for the type and port and
// into an empty string for the texts. The map then goes through setConnection, so this also
// prepares the schema, notifies listeners and throws what that throws.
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

// The test is skipped, with false as the answer, when no connection is set. Otherwise it works
// from the stored connection data and not from a connection already open.
bool StoreEntityService::testConnection()
{
    return _connections.isSet()
        && common::DatabaseConnectionStore::testDatabaseConnection(_connections.connectionData());
}

// The switch belongs to SqlRunner and not to this object, so it is not limited to statements of
// this service.
void StoreEntityService::setVerbose(bool verbose)
{
    SqlRunner::setVerbose(verbose);
}

// The feed is stopped first because the tables it follows are about to go. It stays stopped
// afterwards, as does the feed under upgradeDatabase; setConnection is what starts it.
void StoreEntityService::dropDatabase()
{
    _changeFeed->stop();
    // The change log's tables are named here because ChangeLog::install creates them beside the
    // entity tables that the schema manager prepares.
    _schema.drop({ChangeLog::Table, ChangeLog::PrunedTable});
}

void StoreEntityService::upgradeDatabase()
{
    prepareSchema();
}

// The entity tables, and the tables beside them that triggers and followers need.
void StoreEntityService::prepareSchema()
{
    // The entity tables come first, since the counter and the change log are installed on top of
    // them. If any of the three steps throws, the status of the last successful run stays in
    // place.
    const auto status = _schema.prepare();
    OperatorChangeCounter::install(_connections, _transactions, *_mapping);
    ChangeLog::install(_connections, _transactions);
    // Locked just for the assignment, so threads that ask for the status or a signal tag do not
    // wait for the database work above.
    std::lock_guard<std::mutex> lock(_mutex);
    _schemaStatus = status;
}

// With this form nothing is registered for a rollback; a caller that must undo something then
// needs one of the longer forms. In these overloads the parameter onCommitted hides the method of
// the same name.
void StoreEntityService::registerTransactionCallbacks(std::function<void()> onCommitted)
{
    _transactions.afterCommit(std::move(onCommitted));
}

void StoreEntityService::registerTransactionCallbacks(std::function<void()> onCommitted,
                                                      std::function<void()> onRolledBack)
{
    _transactions.afterRollback(std::move(onRolledBack));
    _transactions.afterCommit(std::move(onCommitted));
}

// Adds the handler that runs before the commit and leaves the other two to the form above, so a
// change there applies here as well.
void StoreEntityService::registerTransactionCallbacks(std::function<void()> onCommitting,
                                                      std::function<void()> onCommitted,
                                                      std::function<void()> onRolledBack)
{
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

// A fixed answer: this service does not ask for its results to be cached.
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

int StoreEntityService::getLatestSchemaVersion()
{
    return _mapping->model().getVersion();
}

// There is no such migrator here, so callers must test the result for null before using it.
std::shared_ptr<common::IComplexTypeMigrator> StoreEntityService::getComplexTypeMigrator()
{
    return nullptr;
}

} // namespace sarvik::backend
