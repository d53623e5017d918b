/*
 * Stands in for the entity service without any storage behind it. Relation changes are logged in
 * calls, and most relation lookups are answered from related, which a test fills beforehand. The
 * remaining operations do nothing and return empty, zero, false or null results, so code that
 * depends on them sees a service with no data, no signals and no transaction. A new pure virtual
 * function in the interface would make this class abstract until it is overridden here as well.
 */
#pragma once

#include "sarvik/common/IEntityService.h"

#include <QHash>
#include <QStringList>

// Records what entities ask of their service and answers relation queries
// from a table keyed by handle.
class FakeEntityService : public sarvik::common::IEntityService
{
public:
    // One logged relation change. The fields an operation has no value for stay null, as in a
    // clear entry, which has only the handle and the owner.
    struct Call
    {
        // One of link, unlink, relink or clear, as written by the four recording functions.
        QString operation;
        // The handle type converted to int, the same form that keys the related table, so both can
        // be compared directly.
        int handle = 0;
        EntityPtr owner;
        // The entity at the other end of the relation. For a relink this is the new one.
        EntityPtr related;
        RelationPtr relation;
    };

    // Entries stand in the order the calls came, so a test can check sequence as well as content.
    // Nothing here empties the list.
    QList<Call> calls;
    // The order inside each list matters: getOneRelation takes the first pair that satisfies the
    // predicate, and getMostRecentRelation takes the last pair. With pairs A and B that both
    // match, the first returns A and the second B.
    QHash<int, EntityRelationList> related;

    // Creation and cloning yield null, so a test has to construct its entities itself.
    EntityPtr create(sarvik::db::EntityType) override { return nullptr; }
    EntityPtr cloneEntity(EntityPtr) override { return nullptr; }
    // The empty list means no ids come back, even when entities were passed in.
    QList<int> persistAll(sarvik::db::EntityType, const EntityList&) override { return {}; }
    EntityList entityQuery(sarvik::db::EntityType, const QString&, sarvik::common::Predicate, int, bool) override
    {
        return {};
    }
    // Entity queries find nothing, because the related table is consulted only by relation queries
    // that take a handle.
    EntityList getAll(sarvik::db::EntityType, sarvik::common::EntityQueryMethod) override { return {}; }
    EntityPtr getById(sarvik::db::EntityType, int, sarvik::common::EntityQueryMethod) override { return nullptr; }
    EntityPtr getOne(sarvik::db::EntityType, sarvik::common::Predicate, sarvik::common::EntityQueryMethod) override
    {
        return nullptr;
    }
    EntityList getMany(sarvik::db::EntityType, sarvik::common::Predicate, sarvik::common::EntityQueryMethod) override
    {
        return {};
    }
    int getCount(sarvik::db::EntityType, sarvik::common::Predicate, sarvik::common::EntityQueryMethod) override
    {
        return 0;
    }
    QList<int> getIds(sarvik::db::EntityType, sarvik::common::Predicate, sarvik::common::EntityQueryMethod) override
    {
        return {};
    }
    EntityList getBetween(sarvik::db::EntityType, QDateTime, QDateTime) override { return {}; }
    EntityList getAt(sarvik::db::EntityType, QDateTime) override { return {}; }
    // Unlike linkRelation, this bulk form leaves no entry in calls.
    void linkAll(sarvik::db::HandleType, const EntityList&, const EntityRelationList&) override {}
    // The single signal getters return null pointers, so code under test must not subscribe
    // through them without a check.
    std::shared_ptr<sarvik::common::EntitySignalProxy> persistingSignal(sarvik::db::EntityType) override
    {
        return nullptr;
    }
    std::shared_ptr<sarvik::common::IDSignalProxy> persistedSignal(sarvik::db::EntityType) override { return nullptr; }
    std::shared_ptr<sarvik::common::EntitySignalProxy> updatingSignal(sarvik::db::EntityType) override
    {
        return nullptr;
    }
    std::shared_ptr<sarvik::common::IDSignalProxy> updatedSignal(sarvik::db::EntityType) override { return nullptr; }
    std::shared_ptr<sarvik::common::IDSignalProxy> removingSignal(sarvik::db::EntityType) override { return nullptr; }
    std::shared_ptr<sarvik::common::IDSignalProxy> removedSignal(sarvik::db::EntityType) override { return nullptr; }
    std::shared_ptr<sarvik::common::IDSignalProxy> relationsChangedSignal(sarvik::db::EntityType) override
    {
        return nullptr;
    }
    std::shared_ptr<sarvik::common::RelationSignalProxy> relationLinkedSignal(sarvik::db::RelationType) override
    {
        return nullptr;
    }
    std::shared_ptr<sarvik::common::RelationSignalProxy> relationUnlinkedSignal(sarvik::db::RelationType) override
    {
        return nullptr;
    }
    std::shared_ptr<sarvik::common::RelationSignalProxy>
    relationHistoricChangedSignal(sarvik::db::RelationType) override
    {
        return nullptr;
    }
    std::shared_ptr<sarvik::common::RelationSignalProxy> relationChangedSignal(sarvik::db::RelationType) override
    {
        return nullptr;
    }
    // The map getters return empty maps, so a loop over them runs zero times and connects nothing.
    EntityProxyMap<sarvik::common::EntitySignalProxy> getAllPersistingSignals() override { return {}; }
    EntityProxyMap<sarvik::common::IDSignalProxy> getAllPersistedSignals() override { return {}; }
    EntityProxyMap<sarvik::common::EntitySignalProxy> getAllUpdatingSignals() override { return {}; }
    EntityProxyMap<sarvik::common::IDSignalProxy> getAllUpdatedSignals() override { return {}; }
    EntityProxyMap<sarvik::common::IDSignalProxy> getAllRemovingSignals() override { return {}; }
    EntityProxyMap<sarvik::common::IDSignalProxy> getAllRemovedSignals() override { return {}; }
    EntityProxyMap<sarvik::common::IDSignalProxy> getAllHistoricChangedSignals() override { return {}; }
    EntityProxyMap<sarvik::common::IDSignalProxy> getAllRelationsChangedSignals() override { return {}; }
    RelationProxyMap getAllRelationLinkedSignals() override { return {}; }
    RelationProxyMap getAllRelationUnlinkedSignals() override { return {}; }
    RelationProxyMap getAllRelationHistoricChangedSignals() override { return {}; }
    RelationProxyMap getAllRelationChangedSignals() override { return {}; }
    // The callback is discarded with the parameter and the returned connection is
    // default-constructed. Code that waits for a commit or rollback hook is therefore never called
    // back.
    qorb::common::DelegateConnection onCommitting(std::function<void()>) override { return {}; }
    qorb::common::DelegateConnection onCommitted(std::function<void()>) override { return {}; }
    qorb::common::DelegateConnection onRollingBack(std::function<void()>) override { return {}; }
    qorb::common::DelegateConnection onRolledBack(std::function<void()>) override { return {}; }
    // No mutex is involved, so these calls neither block nor protect anything across threads.
    void lockExecution() override {}
    void unlockExecution() override {}
    // The current, desired and latest versions all read as 0, so comparing them shows no
    // difference.
    int getCurrentSchemaVersion() override { return 0; }
    QVariantMap getConnectionInfo() override { return {}; }
    void setConnectionInfo(const QVariantMap&) override {}
    bool isConnectionSet() override { return false; }
    bool testConnection() override { return false; }
    void setVerbose(bool) override {}
    void dropDatabase() override {}
    void upgradeDatabase() override {}
    // All three overloads drop their functions without running them, even if commit or rollback
    // follows.
    void registerTransactionCallbacks(std::function<void()>) override {}
    void registerTransactionCallbacks(std::function<void()>, std::function<void()>) override {}
    void registerTransactionCallbacks(std::function<void()>, std::function<void()>, std::function<void()>) override {}
    void keepLockedInTransaction(const QString&) override {}
    void keepEntityAliveInTransaction(EntityPtr) override {}
    // The transaction calls keep no state: isInTransaction still returns false between begin and
    // commit, and commit does not count as a recorded call.
    void begin() override {}
    void commit() override {}
    void rollback() override {}
    bool isInTransaction() override { return false; }
    bool getResultsToBeCached() override { return false; }
    std::shared_ptr<sarvik::common::SignalTag> getSignalTag() override { return nullptr; }
    // The tag is not stored, so getSignalTag returns null even directly after a set.
    void setSignalTag(std::shared_ptr<sarvik::common::SignalTag>) override {}
    void resetSignalTag() override {}
    // The value is ignored. After setting 5, getDesiredSchemaVersion still returns 0.
    void setDesiredSchemaVersion(int) override {}
    int getDesiredSchemaVersion() override { return 0; }
    int getLatestSchemaVersion() override { return 0; }
    std::shared_ptr<sarvik::common::IComplexTypeMigrator> getComplexTypeMigrator() override { return nullptr; }
    // Returns 0 and leaves the entity untouched, so it gets no id from being persisted.
    int persist(sarvik::db::EntityType, EntityPtr) override { return 0; }
    // Entity changes are not logged. Only the relation operations below appear in calls, so a test
    // cannot use the log to prove that an update or removal took place.
    void update(sarvik::db::EntityType, EntityPtr) override {}
    void remove(sarvik::db::EntityType, EntityPtr) override {}
    void revert(sarvik::db::EntityType, EntityPtr) override {}
    void forceRemove(sarvik::db::EntityType, EntityPtr) override {}
    void linkRelation(sarvik::db::HandleType h, EntityPtr owner, EntityPtr other, RelationPtr relation) override;
    void unlinkRelation(sarvik::db::HandleType h, EntityPtr owner, EntityPtr other, RelationPtr relation, bool, bool,
                        QDateTime) override;
    void relinkRelation(sarvik::db::HandleType h, EntityPtr owner, EntityPtr oldOther, EntityPtr newOther, RelationPtr,
                        RelationPtr newRelation) override;
    void clearRelation(sarvik::db::HandleType h, EntityPtr owner) override;
    EntityRelationPair getOneRelation(sarvik::db::HandleType h, EntityPtr owner, sarvik::common::Predicate predicate,
                                      sarvik::common::RelationQueryMethod, sarvik::common::EntityQueryMethod) override;
    EntityRelationList getManyRelation(sarvik::db::HandleType h, EntityPtr owner, sarvik::common::Predicate predicate,
                                       sarvik::common::RelationQueryMethod, sarvik::common::EntityQueryMethod) override;
    // Counts the pairs that getManyRelation returns, so the predicate applies and the two always
    // agree for the same arguments.
    int getRelationCount(sarvik::db::HandleType h, EntityPtr owner, sarvik::common::Predicate predicate,
                         sarvik::common::RelationQueryMethod rqm, sarvik::common::EntityQueryMethod eqm) override;
    // Stays empty even when related has pairs for the handle, so it can disagree with
    // getRelationCount. A test that needs the ids has to read them from the pairs.
    QList<int> getRelatedIds(sarvik::db::HandleType, EntityPtr, sarvik::common::Predicate,
                             sarvik::common::RelationQueryMethod, sarvik::common::EntityQueryMethod) override
    {
        return {};
    }
    // Returns the whole list for the handle, with no predicate applied and both query methods
    // ignored.
    EntityRelationList getAllRelation(sarvik::db::HandleType h, EntityPtr owner, sarvik::common::RelationQueryMethod,
                                      sarvik::common::EntityQueryMethod) override;
    EntityRelationPair getMostRecentRelation(sarvik::db::HandleType h, EntityPtr owner) override;
    // The time-based lookups do not read the related table, so they report no relations whatever
    // dates are given.
    EntityRelationList getRelationBetween(sarvik::db::HandleType, EntityPtr, QDateTime, QDateTime,
                                          sarvik::common::EntityQueryMethod) override
    {
        return {};
    }
    EntityRelationList getRelationAt(sarvik::db::HandleType, EntityPtr, QDateTime,
                                     sarvik::common::EntityQueryMethod) override
    {
        return {};
    }
    // Query text is not parsed. Counts are 0 and the lists are empty whatever is asked.
    int countQuery(const QString&, sarvik::common::Predicate) override { return 0; }
    QList<int> idsQuery(const QString&, sarvik::common::Predicate) override { return {}; }
    QList<QVariantList> projectionQuery(const QString&) override { return {}; }
    std::shared_ptr<sarvik::common::IDSignalProxy> historicChangedSignal(sarvik::db::EntityType) override
    {
        return nullptr;
    }
};
