#pragma once

#include "vexa_backend_core_export.h"

#include "sarvik/backend/store/BackendClock.h"
#include "sarvik/backend/store/StoreParts.h"
#include "sarvik/backend/store/changes/SignalProxyRegistry.h"
#include "sarvik/backend/store/persist/EntityWriter.h"
#include "sarvik/backend/store/sql/ConnectionProvider.h"
#include "sarvik/backend/store/sql/EntityLoader.h"
#include "sarvik/backend/store/sql/EntityReader.h"
#include "sarvik/backend/store/sql/SchemaManager.h"
#include "sarvik/backend/store/sql/StatementTexts.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/backend/store/sql/TransactionManager.h"
#include "sarvik/common/IEntityService.h"
#include "sarvik/common/RelationWithKeys.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QSet>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class ChangeAnnouncer;
class ChangeFeed;
class ChangeLog;
class EntitySignalHub;

// The store side of IEntityService: entities and relations in SQLite or
// PostgreSQL. Queries (its EntityReader) hand out entities attached to this
// service; backend methods serve clones of them. Every change (its
// EntityWriter) goes through DataSetPersister in one transaction and is
// announced after the commit, in-process through the signal proxies and to
// the hub's subscribers.
class VEXA_BACKEND_CORE_EXPORT StoreEntityService : public common::IEntityService
{
public:
    using Ordering = EntityReader::Ordering;
    using Page = EntityReader::Page;

    // A null model means the program's own.
    static std::shared_ptr<StoreEntityService> create(std::shared_ptr<EntitySignalHub> hub = nullptr,
                                                      std::shared_ptr<const qorb::db::ModelDescriptor> model = nullptr);
    ~StoreEntityService() override;

    // Opens the database and creates or upgrades its schema, then tells the
    // onConnectionChosen handlers. Throws APIException(DbConnectionError)
    // when it cannot be used.
    void setConnection(const common::DatabaseConnectionData& data);
    // On the thread that chose the database, before setConnection returns.
    qorb::common::DelegateConnection onConnectionChosen(std::function<void()> handler);
    // No database chosen any more; the change feed stops, waiting for its
    // thread until the deadline at most (ChangeFeed::stop).
    void clearConnection(QDeadlineTimer feedStopsBy = QDeadlineTimer(QDeadlineTimer::Forever));

    // The time of every record the store writes (validity of historic ones);
    // this machine's clock until the runtime sets its own, before first use.
    void setClock(BackendClock clock);
    QDateTime now() const;
    // The user name of the operator whose call is being served, or nothing
    // (seeding, work of no operator's call); saves name it as the issuer of
    // the cards they hand out. Set by the runtime before first use.
    using CallerLookup = std::function<std::optional<QString>()>;
    void setCallerLookup(CallerLookup lookup);
    std::optional<QString> callerName() const;
    // The database server's time, read now; empty for SQLite, which runs on
    // this machine.
    std::optional<QDateTime> databaseServerTime();
    SchemaManager::Status schemaStatus() const;
    bool isBootstrapPending();
    // Joins the caller's transaction.
    void clearBootstrap();

    // The data set's changes in one transaction; old -> new ids per type.
    QMap<db::EntityType, QMap<int, int>> persistDataSet(const std::shared_ptr<common::DataSet>& dataSet);
    // One field of many current entities, each id its value, in one
    // transaction that reads and writes nothing else of them; announced as
    // their update. The ids set (see DataSetPersister::updateField).
    QList<int> updateField(db::EntityType type, const common::Field& field, const QMap<int, QVariant>& values);
    // Ordered by the fields given (an empty value counts as the smallest), then
    // by id; at most limit matches (0: all) from offset on, in one statement.
    // Paging by key (a condition on the last id seen) stays fast on large
    // tables, where a growing offset reads every earlier row again.
    EntityList getRange(db::EntityType type, const common::Predicate& predicate, common::EntityQueryMethod method,
                        int limit, int offset = 0, const QList<Ordering>& orderings = {});
    // getRange and the number of all matches; two statements.
    Page getPage(db::EntityType type, const common::Predicate& predicate, common::EntityQueryMethod method, int limit,
                 int offset, const QList<Ordering>& orderings = {});
    EntityList getManyById(db::EntityType type, const QList<int>& ids, common::EntityQueryMethod method);
    // The values of those fields of each match, ordered by id: one statement
    // that reads their columns only, for checks that need no whole entity.
    QList<QVariantList> getFieldValues(db::EntityType type, const common::Predicate& predicate,
                                       common::EntityQueryMethod method, const QList<common::Field>& fields);
    // Every match with only those fields read, the others left at the
    // class's defaults, ordered by id: for large reads that show a few fields
    // and are never saved.
    EntityList getAllWithFields(db::EntityType type, common::EntityQueryMethod method,
                                const QList<common::Field>& fields);
    // The relations of many owners at once, by owner id.
    QHash<int, EntityRelationList> getRelationsOf(db::HandleType handle, const QList<int>& ownerIds,
                                                  common::RelationQueryMethod rqm, common::EntityQueryMethod eqm);
    // Every record of the relation type between entities of its two end
    // types, in one statement; Current keeps the open records between
    // current ends. The ends are not read.
    QSet<common::RelationWithKeys> getRelationRecords(db::RelationType type, common::EntityQueryMethod method);
    static EntityList cloned(const EntityList& entities);

    // Hand-written queries for entityQuery, countQuery, idsQuery (SQL giving
    // one column of ids) and projectionQuery (any rows); callers name them.
    void registerQuery(const QString& name, const QString& sql);

    const StoreMapping& mapping() const { return *_mapping; }
    ConnectionProvider& connections() { return _connections; }
    TransactionManager& transactions() { return _transactions; }
    SchemaManager& schema() { return _schema; }
    const EntityLoader& loader() const { return _loader; }
    EntitySignalHub* hub() const { return _hub.get(); }
    SignalProxyRegistry& proxies() { return _proxies; }
    // Every save's changes, for the other workstations; this store's
    // workstation is the log's.
    ChangeLog& changeLog() { return *_changeLog; }
    // The other workstations' changes, followed from each database chosen
    // on; with a hub they are announced through it as this store's own.
    ChangeFeed& changeFeed() { return *_changeFeed; }
    StatementTexts& statementTexts() { return _statementTexts; }
    std::shared_ptr<common::SignalTag> currentSignalTag() const;

    // IEntityService
    EntityPtr create(db::EntityType type) override;
    EntityPtr cloneEntity(EntityPtr entity) override;
    QList<int> persistAll(db::EntityType type, const EntityList& entities) override;
    EntityList entityQuery(db::EntityType type, const QString& query, common::Predicate predicate, int limit,
                           bool distinct) override;
    EntityList getAll(db::EntityType type, common::EntityQueryMethod method) override;
    EntityPtr getById(db::EntityType type, int id, common::EntityQueryMethod method) override;
    EntityPtr getOne(db::EntityType type, common::Predicate predicate, common::EntityQueryMethod method) override;
    EntityList getMany(db::EntityType type, common::Predicate predicate, common::EntityQueryMethod method) override;
    int getCount(db::EntityType type, common::Predicate predicate, common::EntityQueryMethod method) override;
    QList<int> getIds(db::EntityType type, common::Predicate predicate, common::EntityQueryMethod method) override;
    EntityList getBetween(db::EntityType type, QDateTime from, QDateTime to) override;
    EntityList getAt(db::EntityType type, QDateTime at) override;
    void linkAll(db::HandleType handle, const EntityList& owners, const EntityRelationList& related) override;

    std::shared_ptr<common::EntitySignalProxy> persistingSignal(db::EntityType type) override;
    std::shared_ptr<common::IDSignalProxy> persistedSignal(db::EntityType type) override;
    std::shared_ptr<common::EntitySignalProxy> updatingSignal(db::EntityType type) override;
    std::shared_ptr<common::IDSignalProxy> updatedSignal(db::EntityType type) override;
    std::shared_ptr<common::IDSignalProxy> removingSignal(db::EntityType type) override;
    std::shared_ptr<common::IDSignalProxy> removedSignal(db::EntityType type) override;
    std::shared_ptr<common::IDSignalProxy> relationsChangedSignal(db::EntityType type) override;
    std::shared_ptr<common::RelationSignalProxy> relationLinkedSignal(db::RelationType type) override;
    std::shared_ptr<common::RelationSignalProxy> relationUnlinkedSignal(db::RelationType type) override;
    std::shared_ptr<common::RelationSignalProxy> relationHistoricChangedSignal(db::RelationType type) override;
    std::shared_ptr<common::RelationSignalProxy> relationChangedSignal(db::RelationType type) override;
    std::shared_ptr<common::IDSignalProxy> historicChangedSignal(db::EntityType type) override;

    EntityProxyMap<common::EntitySignalProxy> getAllPersistingSignals() override;
    EntityProxyMap<common::IDSignalProxy> getAllPersistedSignals() override;
    EntityProxyMap<common::EntitySignalProxy> getAllUpdatingSignals() override;
    EntityProxyMap<common::IDSignalProxy> getAllUpdatedSignals() override;
    EntityProxyMap<common::IDSignalProxy> getAllRemovingSignals() override;
    EntityProxyMap<common::IDSignalProxy> getAllRemovedSignals() override;
    EntityProxyMap<common::IDSignalProxy> getAllHistoricChangedSignals() override;
    EntityProxyMap<common::IDSignalProxy> getAllRelationsChangedSignals() override;
    RelationProxyMap getAllRelationLinkedSignals() override;
    RelationProxyMap getAllRelationUnlinkedSignals() override;
    RelationProxyMap getAllRelationHistoricChangedSignals() override;
    RelationProxyMap getAllRelationChangedSignals() override;

    qorb::common::DelegateConnection onCommitting(std::function<void()> handler) override;
    qorb::common::DelegateConnection onCommitted(std::function<void()> handler) override;
    qorb::common::DelegateConnection onRollingBack(std::function<void()> handler) override;
    qorb::common::DelegateConnection onRolledBack(std::function<void()> handler) override;
    void lockExecution() override;
    void unlockExecution() override;
    int getCurrentSchemaVersion() override;
    // Keys "type" (DatabaseType value), "path", "port", "username",
    // "databaseName"; "password" is accepted by setConnectionInfo and never
    // handed out.
    QVariantMap getConnectionInfo() override;
    void setConnectionInfo(const QVariantMap& info) override;
    bool isConnectionSet() override;
    bool testConnection() override;
    void setVerbose(bool verbose) override;
    void dropDatabase() override;
    void upgradeDatabase() override;
    void registerTransactionCallbacks(std::function<void()> onCommitted) override;
    void registerTransactionCallbacks(std::function<void()> onCommitted, std::function<void()> onRolledBack) override;
    void registerTransactionCallbacks(std::function<void()> onCommitting, std::function<void()> onCommitted,
                                      std::function<void()> onRolledBack) override;
    void keepLockedInTransaction(const QString& resource) override;
    void keepEntityAliveInTransaction(EntityPtr entity) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    bool isInTransaction() override;
    bool getResultsToBeCached() override;
    std::shared_ptr<common::SignalTag> getSignalTag() override;
    void setSignalTag(std::shared_ptr<common::SignalTag> tag) override;
    void resetSignalTag() override;
    void setDesiredSchemaVersion(int version) override;
    int getDesiredSchemaVersion() override;
    int getLatestSchemaVersion() override;
    std::shared_ptr<common::IComplexTypeMigrator> getComplexTypeMigrator() override;

    int persist(db::EntityType type, EntityPtr entity) override;
    void update(db::EntityType type, EntityPtr entity) override;
    void remove(db::EntityType type, EntityPtr entity) override;
    void revert(db::EntityType type, EntityPtr entity) override;
    void forceRemove(db::EntityType type, EntityPtr entity) override;
    void linkRelation(db::HandleType handle, EntityPtr owner, EntityPtr related, RelationPtr relation) override;
    void unlinkRelation(db::HandleType handle, EntityPtr owner, EntityPtr related, RelationPtr relation, bool force,
                        bool keepHistory, QDateTime at) override;
    void relinkRelation(db::HandleType handle, EntityPtr owner, EntityPtr oldRelated, EntityPtr newRelated,
                        RelationPtr oldRelation, RelationPtr newRelation) override;
    void clearRelation(db::HandleType handle, EntityPtr owner) override;
    EntityRelationPair getOneRelation(db::HandleType handle, EntityPtr owner, common::Predicate predicate,
                                      common::RelationQueryMethod rqm, common::EntityQueryMethod eqm) override;
    EntityRelationList getManyRelation(db::HandleType handle, EntityPtr owner, common::Predicate predicate,
                                       common::RelationQueryMethod rqm, common::EntityQueryMethod eqm) override;
    int getRelationCount(db::HandleType handle, EntityPtr owner, common::Predicate predicate,
                         common::RelationQueryMethod rqm, common::EntityQueryMethod eqm) override;
    QList<int> getRelatedIds(db::HandleType handle, EntityPtr owner, common::Predicate predicate,
                             common::RelationQueryMethod rqm, common::EntityQueryMethod eqm) override;
    EntityRelationList getAllRelation(db::HandleType handle, EntityPtr owner, common::RelationQueryMethod rqm,
                                      common::EntityQueryMethod eqm) override;
    EntityRelationPair getMostRecentRelation(db::HandleType handle, EntityPtr owner) override;
    EntityRelationList getRelationBetween(db::HandleType handle, EntityPtr owner, QDateTime from, QDateTime to,
                                          common::EntityQueryMethod eqm) override;
    EntityRelationList getRelationAt(db::HandleType handle, EntityPtr owner, QDateTime at,
                                     common::EntityQueryMethod eqm) override;
    int countQuery(const QString& query, common::Predicate predicate) override;
    QList<int> idsQuery(const QString& query, common::Predicate predicate) override;
    QList<QVariantList> projectionQuery(const QString& query) override;

private:
    StoreEntityService(std::shared_ptr<EntitySignalHub> hub, std::shared_ptr<const qorb::db::ModelDescriptor> model);
    void prepareSchema();

    std::shared_ptr<const StoreMapping> _mapping;
    BackendClock _clock = systemClock();
    CallerLookup _callerLookup;
    qorb::common::Delegate<> _connectionChosen;
    ConnectionProvider _connections;
    TransactionManager _transactions;
    SchemaManager _schema;
    EntityLoader _loader;
    EntityReader _reader;
    std::shared_ptr<EntitySignalHub> _hub;
    SignalProxyRegistry _proxies;
    StatementTexts _statementTexts;
    SchemaManager::Status _schemaStatus;
    std::unique_ptr<ChangeLog> _changeLog;
    const StoreParts _parts;
    EntityWriter _writer;
    std::unique_ptr<ChangeAnnouncer> _announcer;
    std::unique_ptr<ChangeFeed> _changeFeed;
    std::atomic<int> _nextTemporaryId{-65536};
    std::atomic<int> _desiredSchemaVersion{0};
    std::recursive_mutex _executionLock;
    mutable std::mutex _mutex;
    QHash<Qt::HANDLE, std::shared_ptr<common::SignalTag>> _signalTags;
};

} // namespace sarvik::backend
