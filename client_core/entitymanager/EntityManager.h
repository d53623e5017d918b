#pragma once

#include "porvane_client_core_export.h"

#include "entitymanager/EntitySignalProxies.h"
#include "entitymanager/ModifiedHandlers.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/common/RelationWithKeys.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QVarLengthArray>
#include <QVector>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class QDebug;

namespace sarvik::common {
class DataSet;
}

namespace sarvik::client {

namespace core {
class AlertsManager;
}

class ChangeSetBuilder;
class DataSetMerger;
class EntityCopier;
class EntityStore;
class RelationChangeLog;
class RelationIndex;
struct RelationHandle;
template <typename R>
struct RelationTriple;

// The client-side, in-memory store of entities and relations on which every
// editor works. It answers the entity-service interface from memory, tracks
// the changes against a snapshot manager and hands out the data set that
// carries them to be persisted. Used on the thread that owns it; only the
// temporary-id pool is shared between managers. The modified handlers that
// turn field changes into entityUpdated are put on the stored objects once
// something listens to that signal.
class PORVANE_CLIENT_CORE_EXPORT EntityManager : public QObject,
                                                 public common::IEntityService,
                                                 public std::enable_shared_from_this<EntityManager>
{
    Q_OBJECT

public:
    using EntityPtr = std::shared_ptr<db::Entity>;
    using RelationPtr = std::shared_ptr<db::Relation>;
    using EntityList = common::IEntityService::EntityList;
    using EntitySet = QSet<EntityPtr>;
    using RelationList = QVector<RelationPtr>;
    // Nearly every pair of entities is related once: kept inline.
    using StoredRelations = QVarLengthArray<RelationPtr, 1>;
    // Hashed: stores of 100,000 entities are looked up far more often than
    // listed; lists come out in id order all the same.
    using EntitiesById = QHash<int, EntityPtr>;
    using RelationsByEntity = QHash<EntityPtr, QMap<EntityPtr, StoredRelations>>;
    using NewAndReplacing = QPair<EntityList, EntityList>;
    using EntityUpdate = std::function<void(EntityPtr held, EntityPtr incoming)>;
    using RelationUpdate = std::function<void(RelationPtr held, RelationPtr incoming)>;

    // The store's record of one relation, independent of object identity.
    struct InMemoryBaseRelation
    {
        int firstId = 0;
        int secondId = 0;
        RelationPtr relation;

        bool operator==(const InMemoryBaseRelation& other) const;
    };

    explicit EntityManager(QObject* parent = nullptr);
    explicit EntityManager(std::shared_ptr<EntityManager> relationSnapshot, QObject* parent = nullptr);
    // Shares the other's objects and snapshot manager; not its flags,
    // persisted data sets or relation records.
    EntityManager(const EntityManager& other);
    EntityManager& operator=(const EntityManager& other);
    ~EntityManager() override;

    void setAsOwnerOfEntities(bool owner) { ownerOfEntities = owner; }
    bool isOwnerOfEntities() const { return ownerOfEntities; }
    void setForceOwnershipOfEntities(bool force) { forceOwnershipOfEntities = force; }
    bool isOwnerOfEntitiesByForce() const { return forceOwnershipOfEntities; }

    // Entity operations.
    void add(int type, EntityPtr entity);
    void remove(int type, EntityPtr entity);
    void clear();
    EntityPtr findEntity(int type, int id) const;

    // Copying: shared (the same objects) or cloned.
    void copyData(const EntityManager* other, bool cloneEntities);
    void copyData(const std::shared_ptr<EntityManager>& other, bool cloneEntities);

    // Relations.
    void snapshotRelations();
    std::shared_ptr<EntityManager> getRelationSnapshotEntityManager() const { return relationSnapshotEntityManager; }
    QPair<EntityPtr, EntityPtr> getRelationEntites(const RelationPtr& relation) const;
    RelationList findRelation(int relationType, const EntityPtr& first, const EntityPtr& second) const;
    RelationList findRelation(const EntityPtr& first, const EntityPtr& second) const;

    // The next loadData replaces what the store holds, so that a reload shows
    // the old data until the new are in, and keeps them if it fails.
    void replaceOnNextLoad(bool replace) { replaceNextLoad = replace; }

    // Loading service results.
    void loadData(const QMap<db::EntityType, EntitySet>& entitiesByType,
                  const QMap<db::RelationType, QSet<common::RelationWithKeys>>& relationsByType);
    void loadData(const common::DataSet& dataSet);
    void loadData(const std::shared_ptr<common::DataSet>& dataSet);
    NewAndReplacing loadEntites(const EntitySet& incoming, bool announce);
    void updateEntityPointers(const QMap<db::EntityType, EntitySet>& entitiesByType);
    void updateEntityPointers(const common::DataSet& dataSet);
    void updateEntityPointers(const std::shared_ptr<common::DataSet>& dataSet);

    // An empty data set whose persisting and persisted handlers keep this
    // store in step with what the service stores.
    std::shared_ptr<common::DataSet> getDataSetForPersist();

    // Typed queries (converted without a check).
    template <typename T>
    QList<std::shared_ptr<T>> getAll(common::EntityQueryMethod method = common::EntityQueryMethod::All)
    {
        return cast<T>(getAll(T::type, method));
    }
    template <typename T>
    QList<std::shared_ptr<T>> getMany(common::Predicate predicate,
                                      common::EntityQueryMethod method = common::EntityQueryMethod::All)
    {
        return cast<T>(getMany(T::type, std::move(predicate), method));
    }
    template <typename T>
    std::shared_ptr<T> getById(int id, common::EntityQueryMethod method = common::EntityQueryMethod::All)
    {
        return std::static_pointer_cast<T>(getById(T::type, id, method));
    }
    template <typename T>
    std::shared_ptr<T> getOne(common::Predicate predicate,
                              common::EntityQueryMethod method = common::EntityQueryMethod::All)
    {
        return std::static_pointer_cast<T>(getOne(T::type, std::move(predicate), method));
    }
    template <typename T>
    std::shared_ptr<T> create()
    {
        return std::static_pointer_cast<T>(create(T::type));
    }

    // Change sets (defined in EntityManagerChangeSets.h): the deleted,
    // created and updated entities of T, and the deleted, created and moved
    // relations of R, against the snapshot manager.
    template <typename T>
    void addEntityChangesToDataSet(std::shared_ptr<common::DataSet> dataSet);
    template <typename R>
    void addRelationChangesToDataSet(std::shared_ptr<common::DataSet> dataSet);
    // The relations of R that this manager holds and the other (by default
    // the snapshot manager) does not hold unchanged.
    template <typename R>
    QList<RelationTriple<R>> getRelationChanges(const EntityManager* other = nullptr) const;

    // Whether the owner is current and the handle relates it to no current
    // entity: a filter's "none" entry asks this of the rows it shows, from
    // the relation index.
    bool isUnrelated(db::HandleType handle, const EntityPtr& owner) const;
    // Whether the handle relates the owner currently to a current entity of
    // which isUnrelated(midHandle, entity) holds: a department with a
    // user in no group, say. Both handles are resolved once for the walk.
    bool anyRelatedUnrelated(db::HandleType handle, const EntityPtr& owner, db::HandleType midHandle) const;
    // The current owners that isUnrelated holds for, in no particular order,
    // read in one walk over the index: cheaper than asking of every owner.
    EntityList getAllUnrelated(db::HandleType handle) const;

    // IEntityService: served from memory.
    EntityPtr create(db::EntityType type) override;
    QList<int> persistAll(db::EntityType type, const EntityList& entities) override;
    int persist(db::EntityType type, EntityPtr entity) override;
    void update(db::EntityType type, EntityPtr entity) override;
    void remove(db::EntityType type, EntityPtr entity) override;
    EntityList getAll(db::EntityType type, common::EntityQueryMethod method) override;
    EntityPtr getById(db::EntityType type, int id, common::EntityQueryMethod method) override;
    EntityPtr getOne(db::EntityType type, common::Predicate predicate, common::EntityQueryMethod method) override;
    EntityList getMany(db::EntityType type, common::Predicate predicate, common::EntityQueryMethod method) override;
    int getCount(db::EntityType type, common::Predicate predicate, common::EntityQueryMethod method) override;
    QList<int> getIds(db::EntityType type, common::Predicate predicate, common::EntityQueryMethod method) override;
    void linkAll(db::HandleType handle, const EntityList& owners, const EntityRelationList& related) override;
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

    void keepLockedInTransaction(const QString& resource) override;
    void keepEntityAliveInTransaction(EntityPtr entity) override;
    bool getResultsToBeCached() override;

    // IEntityService: refused, a database alone can answer them.
    EntityPtr cloneEntity(EntityPtr entity) override;
    void forceRemove(db::EntityType type, EntityPtr entity) override;
    void revert(db::EntityType type, EntityPtr entity) override;
    EntityList entityQuery(db::EntityType type, const QString& query, common::Predicate predicate, int limit,
                           bool distinct) override;
    int countQuery(const QString& query, common::Predicate predicate) override;
    QList<int> idsQuery(const QString& query, common::Predicate predicate) override;
    QList<QVariantList> projectionQuery(const QString& query) override;
    EntityList getBetween(db::EntityType type, QDateTime from, QDateTime to) override;
    EntityList getAt(db::EntityType type, QDateTime at) override;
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
    qorb::common::DelegateConnection onCommitting(std::function<void()> handler) override;
    qorb::common::DelegateConnection onCommitted(std::function<void()> handler) override;
    qorb::common::DelegateConnection onRollingBack(std::function<void()> handler) override;
    qorb::common::DelegateConnection onRolledBack(std::function<void()> handler) override;
    void lockExecution() override;
    void unlockExecution() override;
    int getCurrentSchemaVersion() override;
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
    void begin() override;
    void commit() override;
    void rollback() override;
    bool isInTransaction() override;
    std::shared_ptr<common::SignalTag> getSignalTag() override;
    void setSignalTag(std::shared_ptr<common::SignalTag> tag) override;
    void resetSignalTag() override;
    void setDesiredSchemaVersion(int version) override;
    int getDesiredSchemaVersion() override;
    int getLatestSchemaVersion() override;
    std::shared_ptr<common::IComplexTypeMigrator> getComplexTypeMigrator() override;

signals:
    void massChangeStart();
    void massChangeEnd();
    void entityAdded(std::shared_ptr<sarvik::db::Entity> entity);
    void entityUpdated(std::shared_ptr<sarvik::db::Entity> entity);
    void entityAboutToBeRemoved(std::shared_ptr<sarvik::db::Entity> entity);
    void entityRemoved(std::shared_ptr<sarvik::db::Entity> entity);
    void entityRelationsChanged(std::shared_ptr<sarvik::db::Entity> entity);
    void entityAboutToBePersisted(std::shared_ptr<sarvik::db::Entity> entity);
    void entityPersisted(std::shared_ptr<sarvik::db::Entity> entity, int nonPersistentId);

protected:
    void connectNotify(const QMetaMethod& signal) override;
    virtual void unlinkRelationWithoutSignals(db::HandleType handle, EntityPtr owner, EntityPtr related,
                                              RelationPtr relation, bool force);
    virtual void linkRelationWithoutSignals(db::HandleType handle, EntityPtr owner, EntityPtr related,
                                            RelationPtr relation);
    void linkRelationCommon(db::HandleType handle, const EntityPtr& owner, const EntityPtr& related,
                            const RelationPtr& relation, bool emitSignals);
    void unlinkRelationCommon(db::HandleType handle, const EntityPtr& owner, const EntityPtr& related,
                              const RelationPtr& relation, bool emitSignals);
    EntityRelationList getRelationCommon(db::HandleType handle, const EntityPtr& owner, common::Predicate predicate,
                                         common::RelationQueryMethod rqm, common::EntityQueryMethod eqm,
                                         const QDateTime& windowStart, const QDateTime& windowEnd);
    // Calls visit with every related entity and relation of the owner that
    // the predicate, the query methods and the window let through.
    void forEachRelation(db::HandleType handle, const EntityPtr& owner, common::Predicate predicate,
                         common::RelationQueryMethod rqm, common::EntityQueryMethod eqm, const QDateTime& windowStart,
                         const QDateTime& windowEnd,
                         const std::function<void(const EntityPtr&, const RelationPtr&)>& visit) const;

private:
    // Merges its alerts' data sets (mergeEntities, mergeRelations) in one mass change.
    friend class core::AlertsManager;
    // Tests read the store, the relation index and the change log, and merge.
    friend class EntityManagerTestAccess;
    friend PORVANE_CLIENT_CORE_EXPORT QDebug operator<<(QDebug debug, const EntityManager& manager);

    enum class Filing { Same, Replacing, New };

    template <typename T>
    static QList<std::shared_ptr<T>> cast(const EntityList& entities)
    {
        QList<std::shared_ptr<T>> out;
        out.reserve(entities.size());
        for (const auto& entity : entities)
            out << std::static_pointer_cast<T>(entity);
        return out;
    }

    static int getNextId();

    // Store and identities.
    void beginMassChange();
    void endMassChange();
    std::shared_ptr<common::IEntityService> ownershipService();
    void requireOwnershipPossible(const EntityPtr& entity);
    void applyOwnership(const EntityPtr& entity, const std::shared_ptr<common::IEntityService>& self);
    void registerModifiedHandler(const EntityPtr& entity);
    void registerAllModifiedHandlers();
    // Files the object under its types, replacing another object of its id
    // found under the lookup type.
    Filing fileIncoming(const EntityPtr& entity, int lookupType);
    bool isConnectedTo(void (EntityManager::*signal)(std::shared_ptr<sarvik::db::Entity>)) const;

    // Copying.
    void copy(const EntityManager& other, bool cloneEntities);

    // The change sets against the other manager (the snapshot manager when
    // null); std::runtime_error when there is none.
    ChangeSetBuilder changeSetsAgainst(const EntityManager* other) const;

    // Relations.
    void makeRelation(int firstType, int secondType, int relationType, const EntityPtr& first, const EntityPtr& second,
                      const RelationPtr& relation);
    void removeRelation(int firstType, int secondType, int relationType, const EntityPtr& first,
                        const EntityPtr& second, const RelationPtr& relation);
    void removeAllRelationsNoSignalForReferencedEntity(int relationType, const EntityPtr& entity);
    void setRelationSnapshotEntityManager(std::shared_ptr<EntityManager> snapshot);
    void emitHandleChanged(const RelationHandle& handle, const QList<int>& ownerIds, const QList<int>& relatedIds);

    // Loading and merging.
    void requireOwnershipPossible(const EntitySet& incoming);
    void reserveFor(const QMap<db::EntityType, EntitySet>& entitiesByType,
                    const QMap<db::RelationType, QSet<common::RelationWithKeys>>& relationsByType);
    void mergeEntities(db::EntityType type, const std::shared_ptr<common::DataSet>& dataSet, bool complete,
                       const EntityUpdate& update);
    void mergeRelations(db::RelationType relationType, db::EntityType firstType, db::EntityType secondType,
                        const std::shared_ptr<common::DataSet>& dataSet, bool firstComplete, bool secondComplete,
                        const RelationUpdate& update);

    // Pending changes.
    void onPersisting(const QMap<db::EntityType, QList<int>>& ids);
    void onPersisted(const QMap<db::EntityType, QMap<int, int>>& ids);
    DataSetMerger dataSetMerger();

    // The parts, in private/ beside this file.
    std::unique_ptr<RelationChangeLog> changeLog;
    std::unique_ptr<EntityStore> store;
    std::unique_ptr<RelationIndex> index;
    ModifiedHandlers modifiedHandlers;
    QList<std::shared_ptr<common::DataSet>> persistDataSets;
    bool ownerOfEntities = false;
    bool forceOwnershipOfEntities = false;
    bool replaceNextLoad = false;
    std::shared_ptr<EntityManager> relationSnapshotEntityManager;
    int massChangeDepth = 0;
    bool entityUpdatedObserved = false;
    EntitySignalProxies signalProxies;
};

// Hash of a relation record: seed XOR (second id * 1000000 + first id).
PORVANE_CLIENT_CORE_EXPORT uint qHash(const EntityManager::InMemoryBaseRelation& key, uint seed = 0);

PORVANE_CLIENT_CORE_EXPORT QDebug operator<<(QDebug debug, const EntityManager& manager);

} // namespace sarvik::client
