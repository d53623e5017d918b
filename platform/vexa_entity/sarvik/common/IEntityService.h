/*
 * Declares one interface for creating, reading, changing, linking and watching entities of every
 * type. Calls select their target by an EntityType, RelationType or HandleType value and pass
 * records as shared pointers to the base classes, so no method is tied to a concrete class. Reads
 * are narrowed by predicates and query methods, changes are announced through signal proxies, and
 * transactions through callbacks. The only field declared here is a weak pointer to the service
 * itself, which setSelf has to fill before getSelf can return anything.
 */
#pragma once

#include "sarvik/common/EntityQueryMethod.h"
#include "sarvik/common/IEntityServiceMeta.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/RelationQueryMethod.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/HandleType.h"
#include "sarvik/db/RelationType.h"

#include "qorb/common/DelegateConnection.h"
#include "qorb/common/IService.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>

namespace sarvik::db {
// Forward declarations are enough because these classes appear here only behind shared pointers;
// code that uses their members includes their headers itself.
class Entity;
class Relation;
} // namespace sarvik::db

namespace sarvik::common {

class EntitySignalProxy;
class IDSignalProxy;
class RelationSignalProxy;
class SignalTag;
class IComplexTypeMigrator;

// Every entity operation. The client's entity manager serves it from memory,
// the backend's store from the database; each refuses what it cannot serve.
class VEXA_ENTITY_EXPORT IEntityService
    : public qorb::common::ITypedClientService<IEntityService, details::IEntityServiceMeta>
{
public:
    using EntityPtr = std::shared_ptr<db::Entity>;
    using RelationPtr = std::shared_ptr<db::Relation>;
    using EntityList = QList<EntityPtr>;
    using EntityRelationPair = std::pair<EntityPtr, RelationPtr>;
    using EntityRelationList = QList<EntityRelationPair>;
    // Proxy is EntitySignalProxy or IDSignalProxy in the methods below, depending on whether
    // listeners get entities or ids.
    template <typename Proxy>
    using EntityProxyMap = QMap<db::EntityType, std::shared_ptr<Proxy>>;
    using RelationProxyMap = QMap<db::RelationType, std::shared_ptr<RelationSignalProxy>>;

    ~IEntityService() override;

    // The operations are pure virtual without default arguments, so an implementation has to
    // define each of them and a caller has to spell out every choice, such as whether ended
    // entities count.
    virtual EntityPtr create(db::EntityType type) = 0;
    virtual EntityPtr cloneEntity(EntityPtr entity) = 0;
    virtual QList<int> persistAll(db::EntityType type, const EntityList& entities) = 0;
    // Predicate is taken by value here and below, so a ConstantPredicate or HandlePredicate is cut
    // down to its base when passed. That loses nothing, as neither adds fields.
    virtual EntityList entityQuery(db::EntityType type, const QString& query, Predicate predicate, int limit,
                                   bool distinct) = 0;
    virtual EntityList getAll(db::EntityType type, EntityQueryMethod method) = 0;
    // DataSet falls back on this when its own search fails, asking for All in getEntity and for
    // Current in getOfClass, and returns the result unchanged. An implementation should therefore
    // answer an unknown id with null.
    virtual EntityPtr getById(db::EntityType type, int id, EntityQueryMethod method) = 0;
    virtual EntityPtr getOne(db::EntityType type, Predicate predicate, EntityQueryMethod method) = 0;
    virtual EntityList getMany(db::EntityType type, Predicate predicate, EntityQueryMethod method) = 0;
    virtual int getCount(db::EntityType type, Predicate predicate, EntityQueryMethod method) = 0;
    virtual QList<int> getIds(db::EntityType type, Predicate predicate, EntityQueryMethod method) = 0;
    // Takes a time span where the reads above take an EntityQueryMethod. Both ends have the same
    // type, so swapped arguments still compile.
    virtual EntityList getBetween(db::EntityType type, QDateTime from, QDateTime to) = 0;
    virtual EntityList getAt(db::EntityType type, QDateTime at) = 0;
    virtual void linkAll(db::HandleType handle, const EntityList& owners, const EntityRelationList& related) = 0;

    // The persisting and updating signals carry the entities themselves; the other entity signals
    // carry ids only, so their listeners have to read the entity if they need more.
    virtual std::shared_ptr<EntitySignalProxy> persistingSignal(db::EntityType type) = 0;
    virtual std::shared_ptr<IDSignalProxy> persistedSignal(db::EntityType type) = 0;
    virtual std::shared_ptr<EntitySignalProxy> updatingSignal(db::EntityType type) = 0;
    virtual std::shared_ptr<IDSignalProxy> updatedSignal(db::EntityType type) = 0;
    virtual std::shared_ptr<IDSignalProxy> removingSignal(db::EntityType type) = 0;
    virtual std::shared_ptr<IDSignalProxy> removedSignal(db::EntityType type) = 0;
    virtual std::shared_ptr<IDSignalProxy> relationsChangedSignal(db::EntityType type) = 0;
    virtual std::shared_ptr<RelationSignalProxy> relationLinkedSignal(db::RelationType type) = 0;
    virtual std::shared_ptr<RelationSignalProxy> relationUnlinkedSignal(db::RelationType type) = 0;
    virtual std::shared_ptr<RelationSignalProxy> relationHistoricChangedSignal(db::RelationType type) = 0;
    virtual std::shared_ptr<RelationSignalProxy> relationChangedSignal(db::RelationType type) = 0;

    // Each map is returned by value, yet its copies share the proxies, so connecting to a proxy
    // taken from a copy reaches the same object.
    virtual EntityProxyMap<EntitySignalProxy> getAllPersistingSignals() = 0;
    virtual EntityProxyMap<IDSignalProxy> getAllPersistedSignals() = 0;
    virtual EntityProxyMap<EntitySignalProxy> getAllUpdatingSignals() = 0;
    virtual EntityProxyMap<IDSignalProxy> getAllUpdatedSignals() = 0;
    virtual EntityProxyMap<IDSignalProxy> getAllRemovingSignals() = 0;
    virtual EntityProxyMap<IDSignalProxy> getAllRemovedSignals() = 0;
    virtual EntityProxyMap<IDSignalProxy> getAllHistoricChangedSignals() = 0;
    virtual EntityProxyMap<IDSignalProxy> getAllRelationsChangedSignals() = 0;
    virtual RelationProxyMap getAllRelationLinkedSignals() = 0;
    virtual RelationProxyMap getAllRelationUnlinkedSignals() = 0;
    virtual RelationProxyMap getAllRelationHistoricChangedSignals() = 0;
    virtual RelationProxyMap getAllRelationChangedSignals() = 0;

    // These four return a DelegateConnection for the handler, whereas registerTransactionCallbacks
    // returns nothing that a caller could use to withdraw one.
    virtual qorb::common::DelegateConnection onCommitting(std::function<void()> handler) = 0;
    virtual qorb::common::DelegateConnection onCommitted(std::function<void()> handler) = 0;
    virtual qorb::common::DelegateConnection onRollingBack(std::function<void()> handler) = 0;
    virtual qorb::common::DelegateConnection onRolledBack(std::function<void()> handler) = 0;
    virtual void lockExecution() = 0;
    virtual void unlockExecution() = 0;
    virtual int getCurrentSchemaVersion() = 0;
    virtual QVariantMap getConnectionInfo() = 0;
    virtual void setConnectionInfo(const QVariantMap& info) = 0;
    virtual bool isConnectionSet() = 0;
    virtual bool testConnection() = 0;
    virtual void setVerbose(bool verbose) = 0;
    virtual void dropDatabase() = 0;
    virtual void upgradeDatabase() = 0;
    virtual void registerTransactionCallbacks(std::function<void()> onCommitted) = 0;
    virtual void registerTransactionCallbacks(std::function<void()> onCommitted,
                                              std::function<void()> onRolledBack) = 0;
    // Here the first callback is onCommitting, while in the shorter overloads it is onCommitted.
    // All have the same type, so adding a third argument to an existing call silently shifts the
    // meaning of the first two.
    virtual void registerTransactionCallbacks(std::function<void()> onCommitting, std::function<void()> onCommitted,
                                              std::function<void()> onRolledBack) = 0;
    virtual void keepLockedInTransaction(const QString& resource) = 0;
    virtual void keepEntityAliveInTransaction(EntityPtr entity) = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool isInTransaction() = 0;
    virtual bool getResultsToBeCached() = 0;
    virtual std::shared_ptr<SignalTag> getSignalTag() = 0;
    // This is the tag type that the signal proxies pass along with what they emit, through which a
    // listener can be told more about a change.
    virtual void setSignalTag(std::shared_ptr<SignalTag> tag) = 0;
    virtual void resetSignalTag() = 0;
    virtual void setDesiredSchemaVersion(int version) = 0;
    virtual int getDesiredSchemaVersion() = 0;
    virtual int getLatestSchemaVersion() = 0;
    virtual std::shared_ptr<IComplexTypeMigrator> getComplexTypeMigrator() = 0;

    // Returns a single int where persistAll returns a list of them. The type is passed beside the
    // entity because the pointer is only to the base class.
    virtual int persist(db::EntityType type, EntityPtr entity) = 0;
    virtual void update(db::EntityType type, EntityPtr entity) = 0;
    virtual void remove(db::EntityType type, EntityPtr entity) = 0;
    virtual void revert(db::EntityType type, EntityPtr entity) = 0;
    virtual void forceRemove(db::EntityType type, EntityPtr entity) = 0;
    // From here on, handle says which relation is meant and from which end: owner is the entity at
    // that end, related the one at the other. The relation record travels separately because it
    // has fields of its own.
    virtual void linkRelation(db::HandleType handle, EntityPtr owner, EntityPtr related, RelationPtr relation) = 0;
    // The two bools stand side by side and swap without a compiler error, so check their order at
    // each call.
    virtual void unlinkRelation(db::HandleType handle, EntityPtr owner, EntityPtr related, RelationPtr relation,
                                bool force, bool keepHistory, QDateTime at) = 0;
    // Takes both the old and the new side, so a replacement can be handled as one operation
    // instead of an unlink followed by a link.
    virtual void relinkRelation(db::HandleType handle, EntityPtr owner, EntityPtr oldRelated, EntityPtr newRelated,
                                RelationPtr oldRelation, RelationPtr newRelation) = 0;
    virtual void clearRelation(db::HandleType handle, EntityPtr owner) = 0;
    // Two filters apply: rqm concerns the relation records, eqm the related entities, where
    // Current drops those whose validity has ended.
    virtual EntityRelationPair getOneRelation(db::HandleType handle, EntityPtr owner, Predicate predicate,
                                              RelationQueryMethod rqm, EntityQueryMethod eqm) = 0;
    virtual EntityRelationList getManyRelation(db::HandleType handle, EntityPtr owner, Predicate predicate,
                                               RelationQueryMethod rqm, EntityQueryMethod eqm) = 0;
    virtual int getRelationCount(db::HandleType handle, EntityPtr owner, Predicate predicate, RelationQueryMethod rqm,
                                 EntityQueryMethod eqm) = 0;
    virtual QList<int> getRelatedIds(db::HandleType handle, EntityPtr owner, Predicate predicate,
                                     RelationQueryMethod rqm, EntityQueryMethod eqm) = 0;
    virtual EntityRelationList getAllRelation(db::HandleType handle, EntityPtr owner, RelationQueryMethod rqm,
                                              EntityQueryMethod eqm) = 0;
    virtual EntityRelationPair getMostRecentRelation(db::HandleType handle, EntityPtr owner) = 0;
    // This and getRelationAt take times in place of an rqm, but still need an eqm for the related
    // entities.
    virtual EntityRelationList getRelationBetween(db::HandleType handle, EntityPtr owner, QDateTime from, QDateTime to,
                                                  EntityQueryMethod eqm) = 0;
    virtual EntityRelationList getRelationAt(db::HandleType handle, EntityPtr owner, QDateTime at,
                                             EntityQueryMethod eqm) = 0;
    virtual int countQuery(const QString& query, Predicate predicate) = 0;
    virtual QList<int> idsQuery(const QString& query, Predicate predicate) = 0;
    // Gives lists of plain values instead of entities or ids, and takes no predicate, so any
    // condition has to be in the query text.
    virtual QList<QVariantList> projectionQuery(const QString& query) = 0;
    virtual std::shared_ptr<IDSignalProxy> historicChangedSignal(db::EntityType type) = 0;

    // The service as a shared pointer, for entities that it hands out.
    std::shared_ptr<IEntityService> getSelf() const { return _self.lock(); }
    // The same without keeping the service alive: what a read holds while it
    // runs, so that the service goes with its owner's last pointer and never
    // on the thread of a read still under way then.
    std::weak_ptr<IEntityService> getWeakSelf() const { return _self; }
    // Must be given the shared pointer that owns this object. Until then, and once the last owner
    // is gone, getSelf returns null.
    void setSelf(const std::shared_ptr<IEntityService>& self) { _self = self; }

private:
    // Weak on purpose: a shared pointer to itself would keep the service from ever being
    // destroyed.
    std::weak_ptr<IEntityService> _self;
};

} // namespace sarvik::common
