/*
 * Keeps entities and their relations in memory behind the entity service interface and announces
 * changes through Qt signals and signal proxies. The store files entities by type and id, the
 * index files relations by entity pointer, so a relation may only join the very objects the store
 * holds; fileIncoming() keeps both in step when an object is replaced. Bulk work runs inside a
 * mass change. Relinks are checked against the snapshot manager and noted in the change log, which
 * changeSetsAgainst() hands on with store and index. Transactions, text queries and database
 * administration throw.
 */
#include "entitymanager/EntityManager.h"

#include "CoreLogging.h"
#include "entitymanager/RelationHandle.h"
#include "entitymanager/TemporaryIdPool.h"
#include "entitymanager/private/ChangeSetBuilder.h"
#include "entitymanager/private/DataSetMerger.h"
#include "entitymanager/private/EntityCopier.h"
#include "entitymanager/private/EntityStore.h"
#include "entitymanager/private/MostRecentRelation.h"
#include "entitymanager/private/RecordHistory.h"
#include "entitymanager/private/RelationChangeLog.h"
#include "entitymanager/private/RelationIndex.h"
#include "entitymanager/private/UnrelatedOwners.h"

#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/HistoricEntity.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/Relation.h"

#include <QDebug>
#include <QMetaMethod>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <stdexcept>

namespace sarvik::client {

namespace {

using common::Predicate;
using EntityPtr = EntityManager::EntityPtr;
using RelationPtr = EntityManager::RelationPtr;
using Data = common::RelationSignalProxy::Data;

const char* const NotImplemented = "Method not implemented in EntityManager";

// Being noreturn, it lets methods with a result consist of this call alone. The caller gets an
// exception instead of a default value that could pass for an answer.
[[noreturn]] void notImplemented()
{
    throw std::runtime_error(NotImplemented);
}

// The order in a proxy record follows ownerLeads, which is separate from the order in the index,
// ownerStoredFirst. With ownerLeads false, owner 4 and related 9 are announced as (9, 4,
// relation).
Data signalRecord(const RelationHandle& handle, const EntityPtr& owner, const EntityPtr& related,
                  const RelationPtr& relation)
{
    return handle.ownerLeads ? Data{owner, related, relation} : Data{related, owner, relation};
}

} // namespace

// --- Relation records ----------------------------------------------------------

bool EntityManager::InMemoryBaseRelation::operator==(const InMemoryBaseRelation& other) const
{
    // The ids have to match first. After that, two records without a relation object are equal,
    // one with and one without are not, and two with one are compared by the relations' own
    // operator== instead of by pointer.
    if (firstId != other.firstId || secondId != other.secondId)
        return false;
    if (!relation || !other.relation)
        return relation == other.relation;
    return *relation == *other.relation;
}

uint qHash(const EntityManager::InMemoryBaseRelation& key, uint seed)
{
    // Only the ids enter the hash. Records that differ just in their relation collide and are told
    // apart by operator==, while equal records get equal hashes, as Qt's hash containers require.
    // First id 7 and second id 3 give 3000007 before the seed is mixed in; the unsigned arithmetic
    // wraps for large ids.
    return seed ^ (uint(key.secondId) * 1000000u + uint(key.firstId));
}

// --- Construction ----------------------------------------------------------------

EntityManager::EntityManager(QObject* parent)
    : QObject(parent), changeLog(std::make_unique<RelationChangeLog>()), store(std::make_unique<EntityStore>()),
      index(std::make_unique<RelationIndex>())
{
}

EntityManager::EntityManager(std::shared_ptr<EntityManager> relationSnapshot, QObject* parent) : EntityManager(parent)
{
    setRelationSnapshotEntityManager(std::move(relationSnapshot));
}

// A QObject cannot be copied, so that base starts afresh without a parent and the parent is set at
// the end. The new manager has an empty change log of its own but shares the snapshot manager of
// the other. Signal connections do not come along.
EntityManager::EntityManager(const EntityManager& other)
    : QObject(nullptr), common::IEntityService(), std::enable_shared_from_this<EntityManager>(),
      changeLog(std::make_unique<RelationChangeLog>()), store(std::make_unique<EntityStore>()),
      index(std::make_unique<RelationIndex>()), relationSnapshotEntityManager(other.relationSnapshotEntityManager)
{
    copy(other, false);
    setParent(other.parent());
}

// Takes over the data only: this manager keeps its own snapshot manager and its QObject parent.
EntityManager& EntityManager::operator=(const EntityManager& other)
{
    copy(other, false);
    return *this;
}

// Members go in reverse order: the modified handlers leave their objects
// before the store lets go of them, and nothing is announced.
EntityManager::~EntityManager() = default;

void EntityManager::setRelationSnapshotEntityManager(std::shared_ptr<EntityManager> snapshot)
{
    // The snapshot is shared with the caller, not copied. snapshotRelations() writes into it, and
    // relinkRelation() and changeSetsAgainst() read it.
    relationSnapshotEntityManager = std::move(snapshot);
}

int EntityManager::getNextId()
{
    return TemporaryIdPool::next();
}

// --- Store and identities ----------------------------------------------------------

EntityPtr EntityManager::findEntity(int type, int id) const
{
    return store->find(type, id);
}

void EntityManager::beginMassChange()
{
    // Brackets nest, and only the outermost start is announced. loadData() begins at depth 0,
    // which emits, and begins again at depth 1, which only counts.
    if (massChangeDepth++ == 0)
        emit massChangeStart();
}

void EntityManager::endMassChange()
{
    // An end without a begin is ignored, so the depth cannot fall below zero and the next
    // outermost begin is still recognised as such.
    if (massChangeDepth <= 0)
        return;
    emit massChangeEnd();
    --massChangeDepth;
}

bool EntityManager::isConnectedTo(void (EntityManager::*signal)(std::shared_ptr<sarvik::db::Entity>)) const
{
    // The answer holds for the moment of asking. The bulk operations use it to decide whether to
    // gather lists, so someone who connects after that decision is not served from a list that was
    // never made.
    return isSignalConnected(QMetaMethod::fromSignal(signal));
}

// The ownership rule needs this manager as a shared service; refused before
// anything is filed when nobody holds the manager by a shared pointer.
void EntityManager::requireOwnershipPossible(const EntityPtr& entity)
{
    // Forced ownership needs the shared pointer in every case, plain ownership only for an entity
    // that has no service yet. weak_from_this() is expired for a manager that no shared pointer
    // holds, for instance one on the stack, and also while the constructor runs.
    const bool needsSelf = forceOwnershipOfEntities || (ownerOfEntities && entity && !entity->isServiceSet());
    if (needsSelf && weak_from_this().expired())
        throw std::bad_weak_ptr();
}

void EntityManager::applyOwnership(const EntityPtr& entity, const std::shared_ptr<common::IEntityService>& self)
{
    // Forced ownership takes the entity away from whatever service it had, so the old one is
    // cleared first. Plain ownership leaves an entity that already has a service alone. self is
    // used only under one of the two flags.
    if (forceOwnershipOfEntities) {
        entity->clearService();
        entity->setService(self);
    } else if (ownerOfEntities && !entity->isServiceSet()) {
        entity->setService(self);
    }
}

std::shared_ptr<common::IEntityService> EntityManager::ownershipService()
{
    // Null means either that this manager owns nothing or that no shared pointer holds it. For
    // add() and the loads, requireOwnershipPossible() has already refused the second case wherever
    // the pointer would be used.
    if (!ownerOfEntities && !forceOwnershipOfEntities)
        return nullptr;
    return weak_from_this().lock();
}

// Handlers only announce entityUpdated: they are put on the objects once
// somebody listens to it (models do; snapshot managers usually have nobody).
void EntityManager::registerModifiedHandler(const EntityPtr& entity)
{
    if (!entityUpdatedObserved)
        return;
    // The handler lives in the object and is removed whenever this manager
    // stops holding it, at the latest in its destructor.
    db::Entity* object = entity.get();
    // The handler captures a plain pointer because it lives in the object itself: a shared pointer
    // there would keep the object alive for good. The shared pointer for the signal is made when
    // the signal goes out.
    modifiedHandlers.add(entity, [this, object] { emit entityUpdated(object->shared_from_this()); });
}

void EntityManager::connectNotify(const QMetaMethod& signal)
{
    QObject::connectNotify(signal);
    if (entityUpdatedObserved || signal != QMetaMethod::fromSignal(&EntityManager::entityUpdated))
        return;
    // The flag has to be set before the handlers are put on, since registerModifiedHandler() does
    // nothing while it is false. Once it is set, further listeners do not register everything
    // again.
    entityUpdatedObserved = true;
    registerAllModifiedHandlers();
}

// Catches up on the objects that were filed before anybody listened. Objects filed later get their
// handler in fileIncoming().
void EntityManager::registerAllModifiedHandlers()
{
    const QVector<EntityPtr> flat = store->flat();
    modifiedHandlers.reserve(flat.size());
    for (const auto& entity : flat)
        registerModifiedHandler(entity);
}

// Files the entity and reports what that meant: Same when this very object is held already,
// Replacing when another object had the id, New otherwise. The held object is looked up under
// lookupType, but the entity is filed under its own type; the loads use one type for both. Nothing
// is emitted, so that callers can announce when their own work is complete.
EntityManager::Filing EntityManager::fileIncoming(const EntityPtr& entity, int lookupType)
{
    const EntityPtr held = findEntity(lookupType, entity->getId());
    if (held == entity)
        return Filing::Same;
    if (held) {
        // The old object may live on elsewhere, and with its handler left in place its changes
        // would still be announced as entityUpdated. The index is keyed by pointer, so it has to
        // learn of the swap too, or the relations would stay under an object the store no longer
        // holds.
        modifiedHandlers.remove(held);
        index->replaceEntity(held, entity);
    }
    applyOwnership(entity, ownershipService());
    store->insert(entity->getType(), entity->getId(), entity);
    registerModifiedHandler(entity);
    return held ? Filing::Replacing : Filing::New;
}

void EntityManager::clear()
{
    beginMassChange();
    const auto endBracket = qScopeGuard([this] { endMassChange(); });
    // These shared pointers keep the objects alive after the store has dropped them, so that
    // entityRemoved can still carry them. The first round of signals sees everything in place, the
    // second sees an empty manager.
    const QVector<EntityPtr> flat = store->flat();
    for (const auto& entity : flat)
        emit entityAboutToBeRemoved(entity);
    // Handlers come off the objects before the store lets go of them, since others may keep the
    // objects alive and go on changing them.
    modifiedHandlers.removeAll();
    store->clear();
    index->clear();
    changeLog->clear();
    for (const auto& entity : flat)
        emit entityRemoved(entity);
}

// --- Entity operations -------------------------------------------------------------

void EntityManager::add(int type, EntityPtr entity)
{
    if (!entity)
        throw std::invalid_argument("EntityManager: adding an empty entity");
    // Comes before the filing, so that a refusal leaves the store unchanged.
    requireOwnershipPossible(entity);
    switch (fileIncoming(entity, type)) {
    case Filing::Same:
        // fileIncoming() returns early for a held object and does not touch its service, so the
        // ownership rule is applied here. No signal follows, as the store holds what it held
        // before.
        applyOwnership(entity, ownershipService());
        break;
    case Filing::Replacing:
        emit entityUpdated(entity);
        break;
    case Filing::New:
        emit entityAdded(entity);
        break;
    }
}

void EntityManager::remove(int type, EntityPtr entity)
{
    // The object filed under the id is the one that leaves, with its
    // relations and handler, even when the caller holds another copy.
    const EntityPtr held = entity ? findEntity(type, entity->getId()) : nullptr;
    if (!held) {
        // Removing something that is not held is logged and otherwise ignored, without signals. A
        // null entity appears in the log with id 0.
        qCWarning(lcPorvaneCore).noquote() << QStringLiteral("Nonexistent entity (type=%1,id=%2) removed!")
                                                  .arg(type)
                                                  .arg(entity ? entity->getId() : 0);
        return;
    }
    // Listeners can still follow the entity's relations at this point. When entityRemoved goes
    // out, its relations, store entry and handler are gone, and held alone is enough to keep the
    // object alive until then.
    emit entityAboutToBeRemoved(held);
    // Taken as a list of its own before the loop, because each round removes relations from the
    // index.
    const QList<int> relationTypes = index->relationTypes();
    for (int relationType : relationTypes)
        removeAllRelationsNoSignalForReferencedEntity(relationType, held);
    store->remove(held->getType(), held->getId());
    modifiedHandlers.remove(held);
    emit entityRemoved(held);
}

EntityPtr EntityManager::create(db::EntityType type)
{
    // The id comes from the pool of temporary ids and is given to the entity before it is filed,
    // so the new object can be found and related as soon as add() returns.
    const int id = getNextId();
    EntityPtr entity = db::createEntity(type, false, nullptr, id);
    if (!entity)
        throw std::invalid_argument("EntityManager: no entity can be created of type " + std::to_string(int(type)));
    add(int(entity->getType()), entity);
    return entity;
}

void EntityManager::update(db::EntityType type, EntityPtr entity)
{
    // Only the proxies are told; the store is not touched. The entity must not be null, since its
    // id is read for the second signal.
    signalProxies.emitUpdating(type, {entity});
    signalProxies.emitUpdated(type, {entity->getId()});
}

int EntityManager::persist(db::EntityType type, EntityPtr entity)
{
    // Nothing is saved and no id is assigned: the id the entity has now is both announced and
    // returned. Ids given by a real save arrive through onPersisted().
    signalProxies.emitPersisting(type, {entity});
    signalProxies.emitPersisted(type, {entity->getId()});
    return entity->getId();
}

QList<int> EntityManager::persistAll(db::EntityType type, const EntityList& list)
{
    // The whole list is announced with one pair of signals instead of one pair per entity. The
    // returned ids are in the order of the list.
    signalProxies.emitPersisting(type, list);
    QList<int> ids;
    ids.reserve(list.size());
    for (const auto& entity : list)
        ids << entity->getId();
    signalProxies.emitPersisted(type, ids);
    return ids;
}

void EntityManager::remove(db::EntityType type, EntityPtr entity)
{
    // The id is read before the entity is moved on. A null entity is announced with id 0 and then
    // ends in the warning of the int overload.
    const QList<int> ids{entity ? entity->getId() : 0};
    signalProxies.emitRemoving(type, ids);
    signalProxies.emitRemoved(type, ids);
    remove(int(type), std::move(entity));
}

// --- Copying -----------------------------------------------------------------------

void EntityManager::copyData(const EntityManager* other, bool cloneEntities)
{
    copy(*other, cloneEntities);
}

void EntityManager::copyData(const std::shared_ptr<EntityManager>& other, bool cloneEntities)
{
    copy(*other, cloneEntities);
}

void EntityManager::copy(const EntityManager& other, bool cloneEntities)
{
    beginMassChange();
    // The guard closes the bracket on an exception too, so a copy that fails does not leave the
    // depth raised for later operations.
    const auto endBracket = qScopeGuard([this] { endMassChange(); });
    // Who leaves and who stays is worked out only for someone who listens.
    const bool announce = isConnectedTo(&EntityManager::entityAboutToBeRemoved)
        || isConnectedTo(&EntityManager::entityRemoved) || isConnectedTo(&EntityManager::entityAdded)
        || isConnectedTo(&EntityManager::entityUpdated);
    // The copier works on this manager's own parts and gets the ownership and handler steps as
    // callbacks, so copied entities follow the same rules as added ones. The last callback
    // registers handlers only if entityUpdated has found a listener.
    EntityCopier::Services services{*this,
                                    *store,
                                    *index,
                                    modifiedHandlers,
                                    announce,
                                    [this] { return ownershipService(); },
                                    [this](const auto&... args) { applyOwnership(args...); },
                                    [this] {
                                        if (entityUpdatedObserved)
                                            registerAllModifiedHandlers();
                                    }};
    EntityCopier(std::move(services)).copy({*other.store, *other.index}, cloneEntities);
}

ChangeSetBuilder EntityManager::changeSetsAgainst(const EntityManager* other) const
{
    // A given manager wins over the snapshot, which is the default to compare with. With neither
    // there is no base for a change set, and the call throws.
    if (!other)
        other = relationSnapshotEntityManager.get();
    if (!other)
        throw std::runtime_error("There is no other EntityManager!");
    return ChangeSetBuilder({*store, *index, *changeLog}, {*other->store, *other->index, *other->changeLog});
}

// --- Relations: storing and dropping -------------------------------------------------

void EntityManager::makeRelation(int firstType, int secondType, int relationType, const EntityPtr& first,
                                 const EntityPtr& second, const RelationPtr& relation)
{
    // A null end counts as not held and gives the first of the two exceptions. Both are thrown
    // before the index changes.
    const EntityPtr heldFirst = first ? findEntity(firstType, first->getId()) : nullptr;
    const EntityPtr heldSecond = second ? findEntity(secondType, second->getId()) : nullptr;
    if (!heldFirst || !heldSecond)
        throw std::runtime_error("EntityManager: Making relation between non-added entities!");
    // The index is keyed by pointer, so a relation filed under a second copy would not be found
    // from the held entity. If the store holds one object for id 5, another object with id 5 is
    // refused, however equal the contents are.
    if (heldFirst != first || heldSecond != second)
        throw std::runtime_error("EntityManager: Making relation between non-updated entities! (Same Id, different "
                                 "pointer)");
    index->store(relationType, first, second, relation);
    emit entityRelationsChanged(first);
    emit entityRelationsChanged(second);
}

void EntityManager::removeRelation(int firstType, int secondType, int relationType, const EntityPtr& first,
                                   const EntityPtr& second, const RelationPtr& relation)
{
    // The index returns what it removed. An empty result means that nothing matched; this is
    // logged and not announced, because neither end has changed.
    if (index->remove(relationType, first, second, relation).isEmpty()) {
        qCWarning(lcPorvaneCore) << "EntityManager: removing a nonexistent relation between"
                                 << db::toString(db::EntityType(firstType)) << (first ? first->getId() : 0) << "and"
                                 << db::toString(db::EntityType(secondType)) << (second ? second->getId() : 0)
                                 << "of type" << db::toString(db::RelationType(relationType));
        return;
    }
    emit entityRelationsChanged(first);
    emit entityRelationsChanged(second);
}

// The relations a historic entity leaves with are recorded: the change set
// does not delete them, the entity's end closes them.
void EntityManager::removeAllRelationsNoSignalForReferencedEntity(int relationType, const EntityPtr& entity)
{
    const bool historic = dynamic_cast<const db::HistoricEntity*>(entity.get()) != nullptr;
    // Drops the relations of one type in a single step and gets back the entities at their other
    // ends. These stay in the manager and are told of the change; for the leaving entity itself no
    // entityRelationsChanged is emitted. The signal proxies are not used here.
    const QVector<EntityPtr> related =
        index->dropRelationsOf(relationType, entity, historic ? changeLog.get() : nullptr);
    for (const auto& other : related)
        emit entityRelationsChanged(other);
}

QPair<EntityPtr, EntityPtr> EntityManager::getRelationEntites(const RelationPtr& relation) const
{
    return index->ends(relation);
}

EntityManager::RelationList EntityManager::findRelation(int relationType, const EntityPtr& first,
                                                        const EntityPtr& second) const
{
    const StoredRelations* stored = index->stored(relationType, first, second);
    // Returned as a copy, so the caller may link or unlink while going through it. Without a
    // stored relation the list is empty.
    return stored ? RelationList(stored->cbegin(), stored->cend()) : RelationList();
}

EntityManager::RelationList EntityManager::findRelation(const EntityPtr& first, const EntityPtr& second) const
{
    return index->between(first, second);
}

void EntityManager::snapshotRelations()
{
    if (!relationSnapshotEntityManager)
        throw std::runtime_error("RelationSnapshotEntityManager not set!");
    // Makes the present state the base that relinkRelation() checks against and that
    // changeSetsAgainst() uses when no other manager is given. What the snapshot held before is no
    // longer the base after this.
    relationSnapshotEntityManager->copy(*this, false);
}

// --- Relations: link, unlink, relink -------------------------------------------------

void EntityManager::emitHandleChanged(const RelationHandle& handle, const QList<int>& ownerIds,
                                      const QList<int>& relatedIds)
{
    // A relation has an entity at each end, so the proxies of both types are told, each with the
    // ids of its own side.
    signalProxies.emitRelationsChanged(handle.ownerType, ownerIds);
    signalProxies.emitRelationsChanged(handle.relatedType, relatedIds);
}

void EntityManager::linkRelationCommon(db::HandleType h, const EntityPtr& owner, const EntityPtr& related,
                                       const RelationPtr& relation, bool emitSignals)
{
    const RelationHandle& handle = RelationHandle::resolve(h);
    // Callers speak of owner and related, the index of first and second, and ownerStoredFirst
    // translates. With it false, owner 4 and related 9 are stored as (9, 4). Unlinking has to
    // translate in the same way, or it would look for a pair that was never stored.
    const EntityPtr& first = handle.ownerStoredFirst ? owner : related;
    const EntityPtr& second = handle.ownerStoredFirst ? related : owner;
    makeRelation(int(handle.firstType), int(handle.secondType), int(handle.relationType), first, second, relation);
    if (!emitSignals)
        return;
    // Both ends can be used without a check here, because makeRelation() has already thrown for a
    // null one.
    emitHandleChanged(handle, {owner->getId()}, {related->getId()});
    const Data record = signalRecord(handle, owner, related, relation);
    signalProxies.emitRelationLinked(handle.relationType, {record});
    // A change is announced as a pair of before and after. A link has an empty before, an unlink
    // an empty after, and a relink fills both.
    signalProxies.emitRelationChanged(handle.relationType, {qMakePair(Data(), record)});
}

void EntityManager::unlinkRelationCommon(db::HandleType h, const EntityPtr& owner, const EntityPtr& related,
                                         const RelationPtr& relation, bool emitSignals)
{
    const RelationHandle& handle = RelationHandle::resolve(h);
    const EntityPtr& first = handle.ownerStoredFirst ? owner : related;
    const EntityPtr& second = handle.ownerStoredFirst ? related : owner;
    removeRelation(int(handle.firstType), int(handle.secondType), int(handle.relationType), first, second, relation);
    if (!emitSignals)
        return;
    // Here a null end is allowed for and announced as id 0, as removeRelation() does not throw for
    // it.
    emitHandleChanged(handle, {owner ? owner->getId() : 0}, {related ? related->getId() : 0});
    const Data record = signalRecord(handle, owner, related, relation);
    signalProxies.emitRelationUnlinked(handle.relationType, {record});
    signalProxies.emitRelationChanged(handle.relationType, {qMakePair(record, Data())});
}

void EntityManager::linkRelation(db::HandleType handle, EntityPtr owner, EntityPtr related, RelationPtr relation)
{
    linkRelationCommon(handle, owner, related, relation, true);
}

// The two flags and the time are not used: the relation is taken out of the index at once and is
// not given an end time.
void EntityManager::unlinkRelation(db::HandleType handle, EntityPtr owner, EntityPtr related, RelationPtr relation,
                                   bool, bool, QDateTime)
{
    unlinkRelationCommon(handle, owner, related, relation, true);
}

// Silences the signal proxies only. makeRelation() still emits entityRelationsChanged for both
// ends.
void EntityManager::linkRelationWithoutSignals(db::HandleType handle, EntityPtr owner, EntityPtr related,
                                               RelationPtr relation)
{
    linkRelationCommon(handle, owner, related, relation, false);
}

void EntityManager::unlinkRelationWithoutSignals(db::HandleType handle, EntityPtr owner, EntityPtr related,
                                                 RelationPtr relation, bool)
{
    unlinkRelationCommon(handle, owner, related, relation, false);
}

void EntityManager::relinkRelation(db::HandleType h, EntityPtr owner, EntityPtr oldRelated, EntityPtr newRelated,
                                   RelationPtr oldRelation, RelationPtr newRelation)
{
    // All three are dereferenced further down, so this is settled before anything is announced,
    // logged or moved. The relations themselves are not checked here.
    if (!owner || !oldRelated || !newRelated)
        throw std::invalid_argument("EntityManager: relinking needs the owner and both related entities");
    const RelationHandle& handle = RelationHandle::resolve(h);
    // The store changes only after the notifications, and also when they fail.
    const auto move = [&] {
        // The variants without proxy signals are used so that a relink announced below as one
        // change is not followed by a separate unlink and link. The owner still gets
        // entityRelationsChanged for each of the two steps.
        unlinkRelationWithoutSignals(h, owner, oldRelated, oldRelation, true);
        linkRelationWithoutSignals(h, owner, newRelated, newRelation);
    };
    try {
        // Logging and proxy signals are kept to entities with ids from 1 up. With owner 12 and a
        // new related entity -2 the relation is moved, but nothing is noted in the change log and
        // no proxy is told.
        if (owner->getId() >= 1 && newRelated->getId() >= 1) {
            const InMemoryBaseRelation oldRecord = RelationChangeLog::record(handle, owner, oldRelated, oldRelation);
            const InMemoryBaseRelation newRecord = RelationChangeLog::record(handle, owner, newRelated, newRelation);
            const EntityManager* snapshot = relationSnapshotEntityManager.get();
            // What is looked up in the snapshot is the record that originOf() gives for the old
            // one, not necessarily the old one itself. Without a snapshot, or when it does not
            // hold that record, the relation is moved with neither a log entry nor proxy signals.
            if (snapshot
                && RelationChangeLog::holds(*snapshot->store, *snapshot->index, changeLog->originOf(oldRecord))) {
                // Logged before the signals, so that a listener asking for the change set finds
                // the relink noted. The index still holds the old relation while the signals run.
                changeLog->noteRelink(oldRecord, newRecord);
                emitHandleChanged(handle, {owner->getId()}, {oldRelated->getId(), newRelated->getId()});
                const Data before = signalRecord(handle, owner, oldRelated, oldRelation);
                const Data after = signalRecord(handle, owner, newRelated, newRelation);
                signalProxies.emitRelationUnlinked(handle.relationType, {before});
                signalProxies.emitRelationLinked(handle.relationType, {after});
                signalProxies.emitRelationChanged(handle.relationType, {qMakePair(before, after)});
            }
        }
    } catch (...) {
        // The first failure is the one to report; a second one from the
        // move must not replace it.
        try {
            move();
        } catch (const std::exception& error) {
            qCWarning(lcPorvaneCore) << "EntityManager: relinking failed to move the relation:" << error.what();
        }
        // The inner handler has ended by now, so this rethrows the exception from the
        // notifications and not the one from the move.
        throw;
    }
    move();
}

void EntityManager::clearRelation(db::HandleType handle, EntityPtr owner)
{
    // Gathered before the loop, because unlinking changes the map that the query walks. Relations
    // that have already ended stay as they are, while a current relation goes even if the entity
    // at its other end has ended.
    const EntityRelationList open =
        getAllRelation(handle, owner, common::RelationQueryMethod::Current, common::EntityQueryMethod::All);
    for (const auto& pair : open)
        unlinkRelation(handle, owner, pair.first, pair.second, false, false, QDateTime::currentDateTime());
}

void EntityManager::linkAll(db::HandleType handle, const EntityList& owners, const EntityRelationList& related)
{
    // Checked before the first link, so three owners with two pairs link nothing at all. Pairs
    // beyond the number of owners are ignored.
    if (related.size() < owners.size())
        throw std::invalid_argument("EntityManager: linkAll needs a related pair for every entity");
    // A pair without an entity leaves its owner unlinked, which keeps the two lists in step by
    // position. When a link throws, the ones made before it stay.
    for (int i = 0; i < owners.size(); ++i) {
        if (related.at(i).first)
            linkRelation(handle, owners.at(i), related.at(i).first, related.at(i).second);
    }
}

// --- Relation queries ------------------------------------------------------------------

EntityManager::EntityRelationList EntityManager::getRelationCommon(db::HandleType h, const EntityPtr& owner,
                                                                   Predicate predicate, common::RelationQueryMethod rqm,
                                                                   common::EntityQueryMethod eqm,
                                                                   const QDateTime& windowStart,
                                                                   const QDateTime& windowEnd)
{
    // The list is complete before the caller sees it, so the caller may change relations while
    // going through it. A visit of forEachRelation() may not.
    EntityRelationList out;
    forEachRelation(h, owner, std::move(predicate), rqm, eqm, windowStart, windowEnd,
                    [&out](const EntityPtr& related, const RelationPtr& relation) {
                        out << EntityRelationPair(related, relation);
                    });
    return out;
}

// Calls visit once for each passing relation of the owner, so an entity joined by two relations is
// visited twice. The loop holds iterators into the index, hence visit must not link, unlink or
// remove entities.
void EntityManager::forEachRelation(db::HandleType h, const EntityPtr& owner, Predicate predicate,
                                    common::RelationQueryMethod rqm, common::EntityQueryMethod eqm,
                                    const QDateTime& windowStart, const QDateTime& windowEnd,
                                    const std::function<void(const EntityPtr&, const RelationPtr&)>& visit) const
{
    const RelationHandle& handle = RelationHandle::resolve(h);
    const RelationIndex::Related* filed = index->entry(int(handle.relationType), owner);
    if (!filed)
        return;
    // The usual question, every current relation to a current entity, is
    // answered from the validity ends directly: the generic predicate looks
    // each field up by name, which counts and lists of thousands felt.
    const bool plain =
        predicate.isConstant() && predicate.getSqlConstValue() && !(windowStart.isValid() && windowEnd.isValid());
    const bool relationCurrent = handle.relationHistoric && rqm == common::RelationQueryMethod::Current;
    const bool relatedCurrent = handle.relatedHistoric && eqm == common::EntityQueryMethod::Current;
    // The predicate is moved away only where a restricted one is built from it, and plain has been
    // worked out before that. A window counts only with both ends valid; with a single one, a
    // constant true predicate still takes the direct way.
    const Predicate restricted =
        plain ? predicate : handle.restrict(std::move(predicate), rqm, eqm, windowStart, windowEnd);
    const auto passes = [&](const EntityPtr& related, const RelationPtr& relation) {
        if (!plain)
            return restricted.isSatisfiedBy(owner, relation, related);
        // Each flag is set only if the type has a history and the query asks for Current, so the
        // validity end is looked at only where it can decide something.
        return !(relatedCurrent && RecordHistory::ended(*related))
            && !(relationCurrent && RecordHistory::ended(*relation));
    };
    for (auto it = filed->cbegin(); it != filed->cend(); ++it) {
        const EntityPtr& related = it.key();
        // When both ends have the same type, the owner may sit at either end of a filed relation,
        // so the stored order decides. For a relation stored as (5, 9), asking for owner 5 visits
        // 9, but asking for owner 9 finds the ends to be (5, 9) instead of (9, 5) and skips it.
        const bool sameType = related->getType() == owner->getType();
        for (const auto& relation : it.value()) {
            if (sameType && index->ends(relation) != qMakePair(owner, related))
                continue;
            if (passes(related, relation))
                visit(related, relation);
        }
    }
}

EntityManager::EntityRelationList EntityManager::getManyRelation(db::HandleType handle, EntityPtr owner,
                                                                 Predicate predicate, common::RelationQueryMethod rqm,
                                                                 common::EntityQueryMethod eqm)
{
    return getRelationCommon(handle, owner, std::move(predicate), rqm, eqm, QDateTime(), QDateTime());
}

EntityManager::EntityRelationList EntityManager::getRelationAt(db::HandleType handle, EntityPtr owner, QDateTime at,
                                                               common::EntityQueryMethod eqm)
{
    // A moment is passed as a window whose two ends are equal. An invalid time makes no window,
    // and the relations current now are returned instead.
    return getRelationCommon(handle, owner, common::ConstantPredicate::All, common::RelationQueryMethod::Current, eqm,
                             at, at);
}

EntityManager::EntityRelationList EntityManager::getRelationBetween(db::HandleType handle, EntityPtr owner,
                                                                    QDateTime from, QDateTime to,
                                                                    common::EntityQueryMethod eqm)
{
    // Both times have to be valid for the window to count. With only one of them set, the answer
    // is the relations current now, not an open-ended range.
    return getRelationCommon(handle, owner, common::ConstantPredicate::All, common::RelationQueryMethod::Current, eqm,
                             from, to);
}

EntityManager::EntityRelationList EntityManager::getAllRelation(db::HandleType handle, EntityPtr owner,
                                                                common::RelationQueryMethod rqm,
                                                                common::EntityQueryMethod eqm)
{
    return getManyRelation(handle, std::move(owner), common::ConstantPredicate::All, rqm, eqm);
}

EntityManager::EntityRelationPair EntityManager::getOneRelation(db::HandleType handle, EntityPtr owner,
                                                                Predicate predicate, common::RelationQueryMethod rqm,
                                                                common::EntityQueryMethod eqm)
{
    const EntityRelationList found = getManyRelation(handle, std::move(owner), std::move(predicate), rqm, eqm);
    // Relations are counted here, not entities, so two relations to the same entity throw as well.
    // No match is no error and gives a pair of null pointers.
    if (found.size() > 1)
        throw std::runtime_error("EntityManager::getOneRelation found more than one relation!");
    return found.isEmpty() ? EntityRelationPair() : found.first();
}

int EntityManager::getRelationCount(db::HandleType handle, EntityPtr owner, Predicate predicate,
                                    common::RelationQueryMethod rqm, common::EntityQueryMethod eqm)
{
    // Counted during the walk without building a list. The result equals the size of
    // getManyRelation() for the same arguments, so an entity with two passing relations counts as
    // 2.
    int count = 0;
    forEachRelation(handle, owner, std::move(predicate), rqm, eqm, QDateTime(), QDateTime(),
                    [&count](const EntityPtr&, const RelationPtr&) { ++count; });
    return count;
}

QList<int> EntityManager::getRelatedIds(db::HandleType handle, EntityPtr owner, Predicate predicate,
                                        common::RelationQueryMethod rqm, common::EntityQueryMethod eqm)
{
    // There is one id per passing relation, so an id appears twice when two relations lead to the
    // same entity.
    QList<int> ids;
    for (const auto& pair : getManyRelation(handle, std::move(owner), std::move(predicate), rqm, eqm))
        ids << pair.first->getId();
    return ids;
}

EntityManager::EntityRelationPair EntityManager::getMostRecentRelation(db::HandleType handle, EntityPtr owner)
{
    // Ended relations and ended entities are asked for too, because the most recent relation of an
    // owner may be one that is already over.
    const EntityRelationList pairs = getManyRelation(handle, std::move(owner), common::ConstantPredicate::All,
                                                     common::RelationQueryMethod::All, common::EntityQueryMethod::All);
    return MostRecentRelation(pairs).pick();
}

// --- Owners without a relation -----------------------------------------------------------

bool EntityManager::isUnrelated(db::HandleType handle, const EntityPtr& owner) const
{
    // The helper is made for each call on the live store and index, so no answer is carried over
    // from an earlier state.
    return UnrelatedOwners(*store, *index).isUnrelated(RelationHandle::resolve(handle), owner);
}

bool EntityManager::anyRelatedUnrelated(db::HandleType handle, const EntityPtr& owner, db::HandleType midHandle) const
{
    return UnrelatedOwners(*store, *index)
        .anyRelatedUnrelated(RelationHandle::resolve(handle), owner, RelationHandle::resolve(midHandle));
}

EntityManager::EntityList EntityManager::getAllUnrelated(db::HandleType handle) const
{
    return UnrelatedOwners(*store, *index).all(RelationHandle::resolve(handle));
}

// --- Entity queries ----------------------------------------------------------------------

EntityManager::EntityList EntityManager::getAll(db::EntityType type, common::EntityQueryMethod method)
{
    const EntitiesById* filed = store->ofType(type);
    if (!filed)
        return {};
    // Here every method other than All has the same effect: entities whose validity has ended are
    // left out. Types without a history are not filtered.
    const bool historic = method != common::EntityQueryMethod::All && RecordHistory::isHistoric(type);
    return EntityStore::inIdOrder(*filed,
                                  [&](const EntityPtr& entity) { return !historic || !RecordHistory::ended(*entity); });
}

EntityPtr EntityManager::getById(db::EntityType type, int id, common::EntityQueryMethod method)
{
    const EntityPtr entity = findEntity(int(type), id);
    // All returns the entity whether it has ended or not. Under the other methods an entity that
    // does not pass gives null, which the caller cannot tell from an unknown id.
    if (!entity || method == common::EntityQueryMethod::All)
        return entity;
    return RecordHistory::passes(*entity, RecordHistory::isHistoric(type), method) ? entity : nullptr;
}

EntityManager::EntityList EntityManager::getMany(db::EntityType type, Predicate predicate,
                                                 common::EntityQueryMethod method)
{
    const EntitiesById* filed = store->ofType(type);
    if (!filed)
        return {};
    const bool historic = method != common::EntityQueryMethod::All && RecordHistory::isHistoric(type);
    // Both tests have to pass, the predicate being asked first. The result comes in id order,
    // which getIds() passes on to its callers.
    return EntityStore::inIdOrder(*filed, [&](const EntityPtr& entity) {
        return predicate.isSatisfiedBy(*entity) && (!historic || !RecordHistory::ended(*entity));
    });
}

EntityPtr EntityManager::getOne(db::EntityType type, Predicate predicate, common::EntityQueryMethod method)
{
    const EntityList found = getMany(type, std::move(predicate), method);
    // An ambiguous predicate throws instead of quietly giving the entity with the lowest id. No
    // match gives null.
    if (found.size() > 1)
        throw std::runtime_error("EntityManager: getOne has multiple results!");
    return found.isEmpty() ? nullptr : found.first();
}

// Counted in place: a count of thousands made, sorted and dropped a list.
int EntityManager::getCount(db::EntityType type, Predicate predicate, common::EntityQueryMethod method)
{
    const EntitiesById* filed = store->ofType(type);
    if (!filed)
        return 0;
    const bool historic = method != common::EntityQueryMethod::All && RecordHistory::isHistoric(type);
    // A constant true predicate is recognised once, so counting a whole type does not evaluate it
    // for each entity. A constant false one takes the normal way and counts 0. The history test is
    // the same as in getMany(), which keeps the count equal to the size of that list.
    const bool everything = predicate.isConstant() && predicate.getSqlConstValue();
    return int(std::count_if(filed->cbegin(), filed->cend(), [&](const EntityPtr& entity) {
        return (!historic || !RecordHistory::ended(*entity)) && (everything || predicate.isSatisfiedBy(*entity));
    }));
}

QList<int> EntityManager::getIds(db::EntityType type, Predicate predicate, common::EntityQueryMethod method)
{
    QList<int> ids;
    for (const auto& entity : getMany(type, std::move(predicate), method))
        ids << entity->getId();
    return ids;
}

// --- Signal proxies -----------------------------------------------------------------------

EntityManager::EntityProxyMap<common::EntitySignalProxy> EntityManager::getAllPersistingSignals()
{
    // Listeners have to pick the proxy they want from these maps, since the accessors for a single
    // type, such as persistingSignal(), throw. persist() and persistAll() emit through the
    // persisting proxies first and then through the persisted ones.
    return signalProxies.persisting();
}

EntityManager::EntityProxyMap<common::IDSignalProxy> EntityManager::getAllPersistedSignals()
{
    return signalProxies.persisted();
}

EntityManager::EntityProxyMap<common::EntitySignalProxy> EntityManager::getAllUpdatingSignals()
{
    return signalProxies.updating();
}

EntityManager::EntityProxyMap<common::IDSignalProxy> EntityManager::getAllUpdatedSignals()
{
    return signalProxies.updated();
}

// Served by the remove() that takes a db::EntityType. The int overload on its own tells only the
// Qt signals, so a listener here does not hear of entities removed that way.
EntityManager::EntityProxyMap<common::IDSignalProxy> EntityManager::getAllRemovingSignals()
{
    return signalProxies.removing();
}

EntityManager::EntityProxyMap<common::IDSignalProxy> EntityManager::getAllRemovedSignals()
{
    return signalProxies.removed();
}

// update(), persist() and remove() do not emit through these proxies.
EntityManager::EntityProxyMap<common::IDSignalProxy> EntityManager::getAllHistoricChangedSignals()
{
    return signalProxies.historicChanged();
}

// Linking and unlinking tell the types of both ends. An announced relink gives the owner's id on
// one side and the old and the new related id together on the other.
EntityManager::EntityProxyMap<common::IDSignalProxy> EntityManager::getAllRelationsChangedSignals()
{
    return signalProxies.relationsChanged();
}

EntityManager::RelationProxyMap EntityManager::getAllRelationLinkedSignals()
{
    return signalProxies.relationLinked();
}

EntityManager::RelationProxyMap EntityManager::getAllRelationUnlinkedSignals()
{
    return signalProxies.relationUnlinked();
}

// Linking, unlinking and relinking do not emit through these proxies.
EntityManager::RelationProxyMap EntityManager::getAllRelationHistoricChangedSignals()
{
    return signalProxies.relationHistoricChanged();
}

// One listener here can follow links, unlinks and relinks. In the linked and unlinked proxies a
// relink shows up as two separate signals that would have to be matched up.
EntityManager::RelationProxyMap EntityManager::getAllRelationChangedSignals()
{
    return signalProxies.relationChanged();
}

// --- Operations without effect, and the refused ones ----------------------------------------

void EntityManager::keepLockedInTransaction(const QString&) {}

// Has no effect, as held entities stay until they are removed, replaced or cleared. Unlike begin()
// and commit(), it does not throw.
void EntityManager::keepEntityAliveInTransaction(EntityPtr) {}

bool EntityManager::getResultsToBeCached()
{
    return false;
}

// Single entities are not cloned here. Copies are made for a whole manager, through copyData()
// with cloneEntities set.
EntityPtr EntityManager::cloneEntity(EntityPtr)
{
    throw std::runtime_error("not supported");
}

// Throws for a held entity too; remove() is the call that takes one out.
void EntityManager::forceRemove(db::EntityType, EntityPtr)
{
    throw std::runtime_error("EntityManager forceRemove not implemented yet");
}

void EntityManager::revert(db::EntityType, EntityPtr)
{
    notImplemented();
}
// Query texts are not interpreted here. Questions to the entities in memory go through predicates,
// with getMany(), getCount() and getIds().
EntityManager::EntityList EntityManager::entityQuery(db::EntityType, const QString&, Predicate, int, bool)
{
    notImplemented();
}
int EntityManager::countQuery(const QString&, Predicate)
{
    notImplemented();
}
QList<int> EntityManager::idsQuery(const QString&, Predicate)
{
    notImplemented();
}
QList<QVariantList> EntityManager::projectionQuery(const QString&)
{
    notImplemented();
}
// Time windows are answered for relations only, by getRelationBetween() and getRelationAt().
EntityManager::EntityList EntityManager::getBetween(db::EntityType, QDateTime, QDateTime)
{
    notImplemented();
}
EntityManager::EntityList EntityManager::getAt(db::EntityType, QDateTime)
{
    notImplemented();
}
std::shared_ptr<common::EntitySignalProxy> EntityManager::persistingSignal(db::EntityType)
{
    notImplemented();
}
std::shared_ptr<common::IDSignalProxy> EntityManager::persistedSignal(db::EntityType)
{
    notImplemented();
}
std::shared_ptr<common::EntitySignalProxy> EntityManager::updatingSignal(db::EntityType)
{
    notImplemented();
}
std::shared_ptr<common::IDSignalProxy> EntityManager::updatedSignal(db::EntityType)
{
    notImplemented();
}
std::shared_ptr<common::IDSignalProxy> EntityManager::removingSignal(db::EntityType)
{
    notImplemented();
}
std::shared_ptr<common::IDSignalProxy> EntityManager::removedSignal(db::EntityType)
{
    notImplemented();
}
std::shared_ptr<common::IDSignalProxy> EntityManager::relationsChangedSignal(db::EntityType)
{
    notImplemented();
}
std::shared_ptr<common::RelationSignalProxy> EntityManager::relationLinkedSignal(db::RelationType)
{
    notImplemented();
}
std::shared_ptr<common::RelationSignalProxy> EntityManager::relationUnlinkedSignal(db::RelationType)
{
    notImplemented();
}
std::shared_ptr<common::RelationSignalProxy> EntityManager::relationHistoricChangedSignal(db::RelationType)
{
    notImplemented();
}
std::shared_ptr<common::RelationSignalProxy> EntityManager::relationChangedSignal(db::RelationType)
{
    notImplemented();
}
std::shared_ptr<common::IDSignalProxy> EntityManager::historicChangedSignal(db::EntityType)
{
    notImplemented();
}
// No transaction ever ends here, so a callback accepted without complaint would never run.
// Throwing tells the caller at once.
qorb::common::DelegateConnection EntityManager::onCommitting(std::function<void()>)
{
    notImplemented();
}
qorb::common::DelegateConnection EntityManager::onCommitted(std::function<void()>)
{
    notImplemented();
}
qorb::common::DelegateConnection EntityManager::onRollingBack(std::function<void()>)
{
    notImplemented();
}
qorb::common::DelegateConnection EntityManager::onRolledBack(std::function<void()>)
{
    notImplemented();
}
void EntityManager::lockExecution()
{
    notImplemented();
}
void EntityManager::unlockExecution()
{
    notImplemented();
}
// The schema and connection calls throw instead of giving a default, so a caller cannot mistake
// this manager for a database with version 0.
int EntityManager::getCurrentSchemaVersion()
{
    notImplemented();
}
QVariantMap EntityManager::getConnectionInfo()
{
    notImplemented();
}
void EntityManager::setConnectionInfo(const QVariantMap&)
{
    notImplemented();
}
bool EntityManager::isConnectionSet()
{
    notImplemented();
}
bool EntityManager::testConnection()
{
    notImplemented();
}
void EntityManager::setVerbose(bool)
{
    notImplemented();
}
void EntityManager::dropDatabase()
{
    notImplemented();
}
void EntityManager::upgradeDatabase()
{
    notImplemented();
}
void EntityManager::registerTransactionCallbacks(std::function<void()>)
{
    notImplemented();
}
void EntityManager::registerTransactionCallbacks(std::function<void()>, std::function<void()>)
{
    notImplemented();
}
void EntityManager::registerTransactionCallbacks(std::function<void()>, std::function<void()>, std::function<void()>)
{
    notImplemented();
}
// Changes take effect at once and cannot be rolled back. Code that brackets its work in begin()
// and commit() cannot run against this manager.
void EntityManager::begin()
{
    notImplemented();
}
void EntityManager::commit()
{
    notImplemented();
}
void EntityManager::rollback()
{
    notImplemented();
}
// Throws like the other transaction calls, so it cannot serve as a test of whether transactions
// are available.
bool EntityManager::isInTransaction()
{
    notImplemented();
}
std::shared_ptr<common::SignalTag> EntityManager::getSignalTag()
{
    notImplemented();
}
void EntityManager::setSignalTag(std::shared_ptr<common::SignalTag>)
{
    notImplemented();
}
void EntityManager::resetSignalTag()
{
    notImplemented();
}
void EntityManager::setDesiredSchemaVersion(int)
{
    notImplemented();
}
int EntityManager::getDesiredSchemaVersion()
{
    notImplemented();
}
int EntityManager::getLatestSchemaVersion()
{
    notImplemented();
}
std::shared_ptr<common::IComplexTypeMigrator> EntityManager::getComplexTypeMigrator()
{
    notImplemented();
}

// --- Loading and merging ----------------------------------------------------------------------

void EntityManager::requireOwnershipPossible(const EntitySet& incoming)
{
    // The shared pointer is either not needed or present, and the set need not be walked.
    // Otherwise each entity is checked, because plain ownership still allows a set in which every
    // entity already has a service.
    if ((!ownerOfEntities && !forceOwnershipOfEntities) || !weak_from_this().expired())
        return;
    for (const auto& entity : incoming)
        requireOwnershipPossible(entity);
}

EntityManager::NewAndReplacing EntityManager::loadEntites(const EntitySet& incoming, bool announce)
{
    // Checked for the whole set before the first entity is filed, so a refusal does not leave half
    // of it loaded.
    requireOwnershipPossible(incoming);
    beginMassChange();
    const auto endBracket = qScopeGuard([this] { endMassChange(); });
    NewAndReplacing result;
    for (const auto& entity : incoming) {
        // The new entities go to first and the replacing ones to second. Objects that were held
        // already appear in neither list and are not announced.
        const Filing filing = fileIncoming(entity, int(entity->getType()));
        if (filing == Filing::Replacing)
            result.second << entity;
        else if (filing == Filing::New)
            result.first << entity;
    }
    // Announced only after the whole set is filed, so a listener that looks up another entity of
    // the set finds it. Replacements come before additions.
    if (announce) {
        for (const auto& entity : qAsConst(result.second))
            emit entityUpdated(entity);
        for (const auto& entity : qAsConst(result.first))
            emit entityAdded(entity);
    }
    return result;
}

void EntityManager::loadData(const QMap<db::EntityType, EntitySet>& entitiesByType,
                             const QMap<db::RelationType, QSet<common::RelationWithKeys>>& relationsByType)
{
    // All sets are checked before the clearing below, so a refused load leaves the old data in
    // place.
    for (const auto& set : entitiesByType)
        requireOwnershipPossible(set);
    // The request to replace holds for one load: exchange() reads the flag and resets it before
    // clear() runs. Later loads add to what is there.
    if (std::exchange(replaceNextLoad, false))
        clear();
    beginMassChange();
    const auto endBracket = qScopeGuard([this] { endMassChange(); });
    // Lists are only gathered for someone who listens.
    const bool collect = isConnectedTo(&EntityManager::entityAdded) || isConnectedTo(&EntityManager::entityUpdated);
    QVector<EntityPtr> fresh;
    QVector<EntityPtr> replacing;
    reserveFor(entitiesByType, relationsByType);
    beginMassChange();
    {
        const auto endInner = qScopeGuard([this] { endMassChange(); });
        // An object listed under several types is filed once: the second
        // time it is already the held object.
        for (const auto& set : entitiesByType) {
            for (const auto& entity : set) {
                const Filing filing = fileIncoming(entity, int(entity->getType()));
                if (collect && filing != Filing::Same)
                    (filing == Filing::New ? fresh : replacing) << entity;
            }
        }
    }
    // Relations come after all entities, because the index is given the store and needs the
    // entities they refer to filed there. Changed entities are collected only if somebody listens
    // to entityRelationsChanged.
    QVector<EntityPtr> changed;
    index->load(relationsByType, *store, isConnectedTo(&EntityManager::entityRelationsChanged) ? &changed : nullptr);
    // The signals wait until entities and relations are complete, so a listener can follow
    // relations from the first one on. Replaced entities come first, then new ones, then those
    // whose relations changed.
    for (const auto& entity : qAsConst(replacing))
        emit entityUpdated(entity);
    for (const auto& entity : qAsConst(fresh))
        emit entityAdded(entity);
    for (const auto& entity : qAsConst(changed))
        emit entityRelationsChanged(entity);
}

// Large loads would otherwise rehash the store's hashes many times over.
void EntityManager::reserveFor(const QMap<db::EntityType, EntitySet>& entitiesByType,
                               const QMap<db::RelationType, QSet<common::RelationWithKeys>>& relationsByType)
{
    int incoming = 0;
    for (auto it = entitiesByType.cbegin(); it != entitiesByType.cend(); ++it) {
        // An upper estimate: replacing entities and objects listed under several types are counted
        // as well. With 1000 handlers in place and sets of 300 and 200, room is made for 1500
        // handlers, and only if handlers are in use at all.
        incoming += it->size();
        store->reserve(it.key(), it->size());
    }
    if (entityUpdatedObserved)
        modifiedHandlers.reserve(modifiedHandlers.size() + incoming);
    index->reserve(relationsByType);
}

void EntityManager::loadData(const common::DataSet& dataSet)
{
    loadData(dataSet.getEntities(), dataSet.getRelations());
}

void EntityManager::loadData(const std::shared_ptr<common::DataSet>& dataSet)
{
    // A null pointer is refused here, before the pending replacement is used up or anything is
    // cleared.
    if (!dataSet)
        throw std::invalid_argument("EntityManager: loading an empty data set pointer");
    loadData(*dataSet);
}

void EntityManager::updateEntityPointers(const QMap<db::EntityType, EntitySet>& entitiesByType)
{
    beginMassChange();
    const auto endBracket = qScopeGuard([this] { endMassChange(); });
    // Joining the sets first means that an object listed under several types is handled once and
    // that all signals come after the last entity is filed.
    EntitySet joined;
    for (const auto& set : entitiesByType)
        joined += set;
    loadEntites(joined, true);
}

void EntityManager::updateEntityPointers(const common::DataSet& dataSet)
{
    // Only the entities of the data set are taken; its relations are not read. Existing relations
    // pass to the new objects through fileIncoming().
    updateEntityPointers(dataSet.getEntities());
}

void EntityManager::updateEntityPointers(const std::shared_ptr<common::DataSet>& dataSet)
{
    if (!dataSet)
        throw std::invalid_argument("EntityManager: loading an empty data set pointer");
    updateEntityPointers(*dataSet);
}

void EntityManager::mergeEntities(db::EntityType type, const std::shared_ptr<common::DataSet>& dataSet, bool complete,
                                  const EntityUpdate& update)
{
    // The merging itself is done by a merger made for this one call, which works on the live store
    // and index.
    dataSetMerger().mergeEntities(type, dataSet, complete, update);
}

void EntityManager::mergeRelations(db::RelationType relationType, db::EntityType firstType, db::EntityType secondType,
                                   const std::shared_ptr<common::DataSet>& dataSet, bool firstComplete,
                                   bool secondComplete, const RelationUpdate& update)
{
    dataSetMerger().mergeRelations(relationType, firstType, secondType, dataSet, firstComplete, secondComplete, update);
}

DataSetMerger EntityManager::dataSetMerger()
{
    // The merger gets makeRelation() and removeRelation() as callbacks, so relations it adds or
    // drops meet the same checks and emit the same entityRelationsChanged as elsewhere.
    return DataSetMerger({*this, *store, *index, [this](const auto&... args) { makeRelation(args...); },
                          [this](const auto&... args) { removeRelation(args...); }});
}

// --- Pending changes --------------------------------------------------------------------------

std::shared_ptr<common::DataSet> EntityManager::getDataSetForPersist()
{
    // Starts out empty and is returned for the caller to fill. The two handlers bring the progress
    // of its save back to this manager.
    auto dataSet = std::make_shared<common::DataSet>();
    // The data set may outlive this manager; its handlers then do nothing.
    const QPointer<EntityManager> self(this);
    dataSet->addPersistingHandler([self](common::DataSet&, const QMap<db::EntityType, QList<int>>& ids) {
        if (self)
            self->onPersisting(ids);
    });
    dataSet->addPersistedHandler([self](common::DataSet&, const QMap<db::EntityType, QMap<int, int>>& ids) {
        if (self)
            self->onPersisted(ids);
    });
    persistDataSets << dataSet;
    return dataSet;
}

void EntityManager::onPersisting(const QMap<db::EntityType, QList<int>>& ids)
{
    // Runs before the save, so the entities are looked up under the ids they had until now.
    for (auto typeIt = ids.cbegin(); typeIt != ids.cend(); ++typeIt) {
        for (int id : typeIt.value())
            emit entityAboutToBePersisted(findEntity(int(typeIt.key()), id));
    }
}

void EntityManager::onPersisted(const QMap<db::EntityType, QMap<int, int>>& ids)
{
    // Each inner map leads from the id before the save to the id after it. With an entry from -3
    // to 41 the entity is found under -3, filed under 41, and announced together with -3, by which
    // listeners can find their own records of it. Ids that are not held here are skipped.
    for (auto typeIt = ids.cbegin(); typeIt != ids.cend(); ++typeIt) {
        for (auto it = typeIt->cbegin(); it != typeIt->cend(); ++it) {
            const EntityPtr entity = findEntity(int(typeIt.key()), it.key());
            if (!entity)
                continue;
            // Through a facade the store numbered a copy: a relation made later must find this object by its id.
            store->renumber(entity, it.key(), it.value());
            emit entityPersisted(entity, it.key());
        }
    }
}

// --- Debug dump -------------------------------------------------------------------------------

QDebug operator<<(QDebug debug, const EntityManager& manager)
{
    debug << "EntityManager [" << Qt::endl << "  entities: [" << Qt::endl;
    const auto& entities = manager.store->all();
    for (auto typeIt = entities.cbegin(); typeIt != entities.cend(); ++typeIt) {
        QStringList texts;
        for (const auto& entity : *typeIt)
            texts << QString::number(entity->getId()) + QStringLiteral(" (") + entity->getUserData()
                    + QStringLiteral(")");
        // Sorted so that two dumps of the same data can be compared whatever the order in the
        // containers. The order is that of text: "10 (" comes before "9 (".
        texts.sort();
        debug << "    " << db::toString(typeIt.key()) << ": [" << Qt::endl;
        for (const QString& text : qAsConst(texts))
            debug << "      " << text << Qt::endl;
        debug << "    ]" << Qt::endl;
    }
    debug << "  ]" << Qt::endl << "  relations: [" << Qt::endl;
    const auto& relations = manager.index->all();
    for (auto typeIt = relations.cbegin(); typeIt != relations.cend(); ++typeIt) {
        QStringList texts;
        for (auto aIt = typeIt->cbegin(); aIt != typeIt->cend(); ++aIt) {
            for (auto bIt = aIt->cbegin(); bIt != aIt->cend(); ++bIt) {
                // Relations are filed under both ends, and this prints a pair of different types
                // once, from the end with the lower type number. Between types 2 and 7 the entry
                // under 2 is printed and the one under 7 is skipped.
                if (int(bIt.key()->getType()) < int(aIt.key()->getType()))
                    continue;
                for (const auto& relation : bIt.value())
                    texts << QStringLiteral("%1, %2 (%3)")
                                 .arg(aIt.key()->getId())
                                 .arg(bIt.key()->getId())
                                 .arg(relation->getUserData());
            }
        }
        texts.sort();
        debug << "    " << db::toString(db::RelationType(typeIt.key())) << ": [" << Qt::endl;
        for (const QString& text : qAsConst(texts))
            debug << "      [" << text << "]" << Qt::endl;
        debug << "    ]" << Qt::endl;
    }
    debug << "  ]" << Qt::endl << "]" << Qt::endl;
    return debug;
}

} // namespace sarvik::client
