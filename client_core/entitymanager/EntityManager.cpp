#include "entitymanager/EntityManager.h"

#include "CoreLogging.h"
#include "entitymanager/RelationHandle.h"
#include "entitymanager/TemporaryIdPool.h"

#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/HistoricEntity.h"
#include "sarvik/db/HistoricRelation.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/Relation.h"

#include <QDebug>
#include <QMetaMethod>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <array>
#include <limits>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace sarvik::client {

namespace {

using common::Predicate;
using EntityPtr = EntityManager::EntityPtr;
using RelationPtr = EntityManager::RelationPtr;
using Data = common::RelationSignalProxy::Data;

const char* const NotImplemented = "Method not implemented in EntityManager";
const char* const NoOtherManager = "There is no other EntityManager!";

[[noreturn]] void notImplemented()
{
    throw std::runtime_error(NotImplemented);
}

// The further types under which an entity of a type is filed; the model
// never changes, so neither does the map.
const QMultiMap<db::EntityType, db::EntityType>& inheritanceMap()
{
    static const QMultiMap<db::EntityType, db::EntityType> map = common::DataSet::getInheritanceMap();
    return map;
}

// Whether a manager holds an object: in the cloned form of copying one of
// the same type and id, in the shared form the very same object.
class HeldObjects
{
public:
    HeldObjects(const QVector<EntityPtr>& held, bool byTypeAndId) : byTypeAndId(byTypeAndId)
    {
        for (const auto& entity : held) {
            if (byTypeAndId)
                keys.insert(qMakePair(int(entity->getType()), entity->getId()));
            else
                objects.insert(entity.get());
        }
    }

    bool contains(const EntityPtr& entity) const
    {
        return byTypeAndId ? keys.contains(qMakePair(int(entity->getType()), entity->getId()))
                           : objects.contains(entity.get());
    }

private:
    bool byTypeAndId;
    QSet<QPair<int, int>> keys;
    QSet<const db::Entity*> objects;
};

// The validity interface of a record. The cast is worked out once per
// concrete type and kept for the thread's next records: walks over the
// thousands of members of a group spent much of their time in the casts.
// The interface sits at the same offset in every object of one concrete type.
template <typename Record>
const db::IHistoric* historicOf(const Record& record)
{
    constexpr std::ptrdiff_t notHistoric = std::numeric_limits<std::ptrdiff_t>::min();
    struct Known
    {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = notHistoric;
    };
    thread_local std::array<Known, 8> known{};
    thread_local size_t replaced = 0;
    const std::type_info* type = &typeid(record);
    const auto at = [&record](std::ptrdiff_t offset) {
        return offset == notHistoric
            ? nullptr
            : reinterpret_cast<const db::IHistoric*>(reinterpret_cast<const char*>(&record) + offset);
    };
    for (const Known& entry : known) {
        if (entry.type == type)
            return at(entry.offset);
    }
    const auto* historic = dynamic_cast<const db::IHistoric*>(&record);
    known[replaced++ % known.size()] = {
        type,
        historic ? reinterpret_cast<const char*>(historic) - reinterpret_cast<const char*>(&record) : notHistoric};
    return historic;
}

// An entity or relation record whose validity has ended.
template <typename Record>
bool historyEnded(const Record& record)
{
    const db::IHistoric* historic = historicOf(record);
    return historic && historic->isHistoricEnded();
}

// The entities that keep passes, in ascending id order.
template <typename Keep>
common::IEntityService::EntityList inIdOrder(const EntityManager::EntitiesById& byId, Keep keep)
{
    std::vector<std::pair<int, const EntityPtr*>> kept;
    kept.reserve(size_t(byId.size()));
    for (auto it = byId.cbegin(); it != byId.cend(); ++it) {
        if (keep(it.value()))
            kept.emplace_back(it.key(), &it.value());
    }
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    common::IEntityService::EntityList out;
    out.reserve(int(kept.size()));
    for (const auto& entry : kept)
        out << *entry.second;
    return out;
}

Data signalRecord(const RelationHandle& handle, const EntityPtr& owner, const EntityPtr& related,
                  const RelationPtr& relation)
{
    return handle.ownerLeads ? Data{owner, related, relation} : Data{related, owner, relation};
}

// The end of an entity's or a relation's validity; null for a plain type.
template <typename T>
QDateTime endOf(const std::shared_ptr<T>& object)
{
    const auto* historic = dynamic_cast<const db::IHistoric*>(object.get());
    return historic ? historic->getHistoricValidTo() : QDateTime();
}

// The pair whose validity ended last wins; an open pair beats every ended
// one, and two open pairs (or two pairs of a plain relation type) are an error.
class MostRecentRelation
{
public:
    explicit MostRecentRelation(const common::IEntityService::EntityRelationList& pairs) : pairs(pairs) {}

    common::IEntityService::EntityRelationPair pick()
    {
        for (const auto& pair : pairs) {
            const bool relatedHistoric = dynamic_cast<const db::IHistoric*>(pair.first.get()) != nullptr;
            const bool relationHistoric = dynamic_cast<const db::IHistoric*>(pair.second.get()) != nullptr;
            if (!relatedHistoric && !relationHistoric) {
                if (pairs.size() > 1)
                    tooManyLive();
                return pair;
            }
            if (relatedHistoric && relationHistoric)
                considerBoth(pair, endOf(pair.first), endOf(pair.second));
            else
                consider(pair, relatedHistoric ? endOf(pair.first) : endOf(pair.second));
        }
        return best;
    }

private:
    [[noreturn]] static void tooManyLive()
    {
        throw std::runtime_error("EntityManager: getMostRecentRelation has more then one live relation!");
    }

    void takeLive(const common::IEntityService::EntityRelationPair& pair)
    {
        if (liveTaken)
            tooManyLive();
        best = pair;
        latestEnd = QDateTime();
        liveTaken = true;
    }

    static bool openOrLater(const QDateTime& end, const QDateTime& than) { return !end.isValid() || end > than; }

    void considerBoth(const common::IEntityService::EntityRelationPair& pair, const QDateTime& relatedEnd,
                      const QDateTime& relationEnd)
    {
        if (!relatedEnd.isValid() && !relationEnd.isValid())
            return takeLive(pair);
        if (latestEnd.isNull() || !openOrLater(relatedEnd, latestEnd) || !openOrLater(relationEnd, latestEnd))
            return;
        best = pair;
        if (!relatedEnd.isValid())
            latestEnd = relationEnd;
        else if (!relationEnd.isValid())
            latestEnd = relatedEnd;
        else
            latestEnd = std::min(relatedEnd, relationEnd);
    }

    void consider(const common::IEntityService::EntityRelationPair& pair, const QDateTime& end)
    {
        if (!end.isValid())
            return takeLive(pair);
        if (!latestEnd.isNull() && end > latestEnd) {
            best = pair;
            latestEnd = end;
        }
    }

    const common::IEntityService::EntityRelationList& pairs;
    common::IEntityService::EntityRelationPair best;
    QDateTime latestEnd{QDate(-1, 1, 1), QTime(0, 0)};
    bool liveTaken = false;
};

} // namespace

// --- Relation records ----------------------------------------------------------

bool EntityManager::InMemoryBaseRelation::operator==(const InMemoryBaseRelation& other) const
{
    if (firstId != other.firstId || secondId != other.secondId)
        return false;
    if (!relation || !other.relation)
        return relation == other.relation;
    return *relation == *other.relation;
}

uint qHash(const EntityManager::InMemoryBaseRelation& key, uint seed)
{
    return seed ^ (uint(key.secondId) * 1000000u + uint(key.firstId));
}

// --- Construction ----------------------------------------------------------------

EntityManager::EntityManager(QObject* parent) : QObject(parent) {}

EntityManager::EntityManager(std::shared_ptr<EntityManager> relationSnapshot, QObject* parent) : QObject(parent)
{
    setRelationSnapshotEntityManager(std::move(relationSnapshot));
}

EntityManager::EntityManager(const EntityManager& other)
    : QObject(nullptr), common::IEntityService(), std::enable_shared_from_this<EntityManager>(),
      relationSnapshotEntityManager(other.relationSnapshotEntityManager)
{
    copy(other, false);
    setParent(other.parent());
}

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
    relationSnapshotEntityManager = std::move(snapshot);
}

int EntityManager::getNextId()
{
    return TemporaryIdPool::next();
}

bool EntityManager::isHistoric(db::EntityType type)
{
    const auto* descriptor = db::ModelDescriptors::getLatestModelDescriptor()->entityByTypeId(int(type));
    return descriptor && descriptor->isHistoric();
}

bool EntityManager::isEnded(const db::Entity& entity)
{
    return historyEnded(entity);
}

bool EntityManager::passes(const db::Entity& entity, bool historicType, common::EntityQueryMethod method)
{
    return method == common::EntityQueryMethod::All || !historicType || !isEnded(entity);
}

// --- Store and identities ----------------------------------------------------------

void EntityManager::insertEntityToMap(db::EntityType type, int id, const EntityPtr& entity)
{
    entities[type].insert(id, entity);
    const auto& inheritance = inheritanceMap();
    for (auto it = inheritance.constFind(type); it != inheritance.constEnd() && it.key() == type; ++it)
        entities[it.value()].insert(id, entity);
}

void EntityManager::removeEntityFromMap(db::EntityType type, int id)
{
    const auto dropFrom = [this, id](db::EntityType filedType) {
        auto it = entities.find(filedType);
        if (it == entities.end())
            return;
        it->remove(id);
        if (it->isEmpty())
            entities.erase(it);
    };
    dropFrom(type);
    const auto& inheritance = inheritanceMap();
    for (auto it = inheritance.constFind(type); it != inheritance.constEnd() && it.key() == type; ++it)
        dropFrom(it.value());
}

const EntityPtr* EntityManager::heldEntity(int type, int id) const
{
    const auto typeIt = entities.constFind(db::EntityType(type));
    if (typeIt == entities.constEnd())
        return nullptr;
    const auto it = typeIt->constFind(id);
    return it == typeIt->constEnd() ? nullptr : &it.value();
}

EntityPtr EntityManager::findEntity(int type, int id) const
{
    const auto typeIt = entities.constFind(db::EntityType(type));
    return typeIt == entities.constEnd() ? nullptr : typeIt->value(id);
}

// Every object is filed once under its own type, whatever else it is filed under.
QVector<EntityPtr> EntityManager::getFlatEntityList() const
{
    QVector<EntityPtr> flat;
    for (auto typeIt = entities.cbegin(); typeIt != entities.cend(); ++typeIt) {
        for (const auto& entity : *typeIt) {
            if (entity->getType() == typeIt.key())
                flat << entity;
        }
    }
    return flat;
}

void EntityManager::beginMassChange()
{
    if (massChangeDepth++ == 0)
        emit massChangeStart();
}

void EntityManager::endMassChange()
{
    if (massChangeDepth <= 0)
        return;
    emit massChangeEnd();
    --massChangeDepth;
}

bool EntityManager::isConnectedTo(void (EntityManager::*signal)(std::shared_ptr<sarvik::db::Entity>)) const
{
    return isSignalConnected(QMetaMethod::fromSignal(signal));
}

// The ownership rule needs this manager as a shared service; refused before
// anything is filed when nobody holds the manager by a shared pointer.
void EntityManager::requireOwnershipPossible(const EntityPtr& entity)
{
    const bool needsSelf = forceOwnershipOfEntities || (ownerOfEntities && entity && !entity->isServiceSet());
    if (needsSelf && weak_from_this().expired())
        throw std::bad_weak_ptr();
}

void EntityManager::applyOwnership(const EntityPtr& entity, const std::shared_ptr<common::IEntityService>& self)
{
    if (forceOwnershipOfEntities) {
        entity->clearService();
        entity->setService(self);
    } else if (ownerOfEntities && !entity->isServiceSet()) {
        entity->setService(self);
    }
}

std::shared_ptr<common::IEntityService> EntityManager::ownershipService()
{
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
    modifiedHandlers.add(entity, [this, object] { emit entityUpdated(object->shared_from_this()); });
}

void EntityManager::connectNotify(const QMetaMethod& signal)
{
    QObject::connectNotify(signal);
    if (entityUpdatedObserved || signal != QMetaMethod::fromSignal(&EntityManager::entityUpdated))
        return;
    entityUpdatedObserved = true;
    registerAllModifiedHandlers();
}

void EntityManager::registerAllModifiedHandlers()
{
    const QVector<EntityPtr> flat = getFlatEntityList();
    modifiedHandlers.reserve(flat.size());
    for (const auto& entity : flat)
        registerModifiedHandler(entity);
}

// Another object with the id of a held one takes its place in every relation.
void EntityManager::replaceInRelations(const EntityPtr& held, const EntityPtr& incoming)
{
    for (auto typeIt = relations.begin(); typeIt != relations.end(); ++typeIt) {
        auto heldIt = typeIt->find(held);
        if (heldIt == typeIt->end())
            continue;
        QMap<EntityPtr, StoredRelations> related = heldIt.value();
        typeIt->erase(heldIt);
        if (related.contains(held))
            related.insert(incoming, related.take(held));
        for (auto it = related.cbegin(); it != related.cend(); ++it) {
            for (const auto& relation : it.value()) {
                auto& ends = relationEntities[relation];
                if (ends.first == held)
                    ends.first = incoming;
                if (ends.second == held)
                    ends.second = incoming;
            }
            if (it.key() == incoming)
                continue;
            auto& back = (*typeIt)[it.key()];
            back.insert(incoming, back.take(held));
        }
        typeIt->insert(incoming, related);
    }
}

EntityManager::Filing EntityManager::fileIncoming(const EntityPtr& entity, int lookupType)
{
    const EntityPtr held = findEntity(lookupType, entity->getId());
    if (held == entity)
        return Filing::Same;
    if (held) {
        modifiedHandlers.remove(held);
        replaceInRelations(held, entity);
    }
    applyOwnership(entity, ownershipService());
    insertEntityToMap(entity->getType(), entity->getId(), entity);
    registerModifiedHandler(entity);
    return held ? Filing::Replacing : Filing::New;
}

void EntityManager::clear()
{
    beginMassChange();
    const auto endBracket = qScopeGuard([this] { endMassChange(); });
    const QVector<EntityPtr> flat = getFlatEntityList();
    for (const auto& entity : flat)
        emit entityAboutToBeRemoved(entity);
    modifiedHandlers.removeAll();
    entities.clear();
    relations.clear();
    relationEntities.clear();
    relinkedRelations.clear();
    removedRelations.clear();
    for (const auto& entity : flat)
        emit entityRemoved(entity);
}

// --- Entity operations -------------------------------------------------------------

void EntityManager::add(int type, EntityPtr entity)
{
    if (!entity)
        throw std::invalid_argument("EntityManager: adding an empty entity");
    requireOwnershipPossible(entity);
    switch (fileIncoming(entity, type)) {
    case Filing::Same:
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
        qCWarning(lcPorvaneCore).noquote() << QStringLiteral("Nonexistent entity (type=%1,id=%2) removed!")
                                                  .arg(type)
                                                  .arg(entity ? entity->getId() : 0);
        return;
    }
    emit entityAboutToBeRemoved(held);
    const QList<int> relationTypes = relations.keys();
    for (int relationType : relationTypes)
        removeAllRelationsNoSignalForReferencedEntity(relationType, held);
    removeEntityFromMap(held->getType(), held->getId());
    modifiedHandlers.remove(held);
    emit entityRemoved(held);
}

EntityPtr EntityManager::create(db::EntityType type)
{
    const int id = getNextId();
    EntityPtr entity = db::createEntity(type, false, nullptr, id);
    if (!entity)
        throw std::invalid_argument("EntityManager: no entity can be created of type " + std::to_string(int(type)));
    add(int(entity->getType()), entity);
    return entity;
}

void EntityManager::update(db::EntityType type, EntityPtr entity)
{
    signalProxies.emitUpdating(type, {entity});
    signalProxies.emitUpdated(type, {entity->getId()});
}

int EntityManager::persist(db::EntityType type, EntityPtr entity)
{
    signalProxies.emitPersisting(type, {entity});
    signalProxies.emitPersisted(type, {entity->getId()});
    return entity->getId();
}

QList<int> EntityManager::persistAll(db::EntityType type, const EntityList& list)
{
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
    const auto endBracket = qScopeGuard([this] { endMassChange(); });
    // Clones carry no service, so an owning manager has to be its own.
    if (cloneEntities && (ownerOfEntities || forceOwnershipOfEntities) && !other.entities.isEmpty()
        && weak_from_this().expired())
        throw std::bad_weak_ptr();
    // Who leaves and who stays is worked out only for someone who listens.
    const bool announce = isConnectedTo(&EntityManager::entityAboutToBeRemoved)
        || isConnectedTo(&EntityManager::entityRemoved) || isConnectedTo(&EntityManager::entityAdded)
        || isConnectedTo(&EntityManager::entityUpdated);
    QVector<EntityPtr> removal;
    QVector<EntityPtr> theirs;
    QVector<bool> heldBefore;
    if (announce) {
        theirs = other.getFlatEntityList();
        const QVector<EntityPtr> mine = getFlatEntityList();
        const HeldObjects theirsHeld(theirs, cloneEntities);
        const HeldObjects mineHeld(mine, cloneEntities);
        for (const auto& entity : mine) {
            if (!theirsHeld.contains(entity)) {
                emit entityAboutToBeRemoved(entity);
                removal << entity;
            }
        }
        heldBefore.reserve(theirs.size());
        for (const auto& entity : qAsConst(theirs))
            heldBefore << mineHeld.contains(entity);
    }
    modifiedHandlers.removeAll();
    if (cloneEntities) {
        copyClones(other);
    } else {
        entities = other.entities;
        relations = other.relations;
        relationEntities = other.relationEntities;
    }
    if (entityUpdatedObserved)
        registerAllModifiedHandlers();
    for (const auto& entity : qAsConst(removal))
        emit entityRemoved(entity);
    for (int i = 0; i < theirs.size(); ++i) {
        if (heldBefore.at(i))
            emit entityUpdated(theirs.at(i));
        else
            emit entityAdded(theirs.at(i));
    }
}

// One clone per distinct object, filed under every type its source is
// filed under, so the store keeps one object per entity.
void EntityManager::copyClones(const EntityManager& other)
{
    const auto self = ownershipService();
    // Copies first: the other may be this manager.
    const QMap<db::EntityType, EntitiesById> sourceEntities = other.entities;
    const QMap<int, RelationsByEntity> sourceRelations = other.relations;
    const QHash<RelationPtr, QPair<EntityPtr, EntityPtr>> sourceEnds = other.relationEntities;
    QHash<const db::Entity*, EntityPtr> cloneOf;
    entities.clear();
    for (auto typeIt = sourceEntities.cbegin(); typeIt != sourceEntities.cend(); ++typeIt) {
        EntitiesById& byId = entities[typeIt.key()];
        for (auto it = typeIt->cbegin(); it != typeIt->cend(); ++it) {
            EntityPtr& clone = cloneOf[it.value().get()];
            if (!clone) {
                clone = it.value()->clone();
                applyOwnership(clone, self);
            }
            byId.insert(it.key(), clone);
        }
    }
    QHash<const db::Relation*, RelationPtr> relationClones;
    const auto relationClone = [&relationClones](const RelationPtr& relation) {
        RelationPtr& clone = relationClones[relation.get()];
        if (!clone)
            clone = relation->clone();
        return clone;
    };
    relations.clear();
    for (auto typeIt = sourceRelations.cbegin(); typeIt != sourceRelations.cend(); ++typeIt) {
        for (auto aIt = typeIt->cbegin(); aIt != typeIt->cend(); ++aIt) {
            const EntityPtr first = cloneOf.value(aIt.key().get());
            for (auto bIt = aIt->cbegin(); bIt != aIt->cend(); ++bIt) {
                const EntityPtr second = cloneOf.value(bIt.key().get());
                if (!first || !second)
                    continue;
                StoredRelations& list = relations[typeIt.key()][first][second];
                for (const auto& relation : bIt.value())
                    list << relationClone(relation);
            }
        }
    }
    relationEntities.clear();
    for (auto it = sourceEnds.cbegin(); it != sourceEnds.cend(); ++it) {
        const EntityPtr first = cloneOf.value(it->first.get());
        const EntityPtr second = cloneOf.value(it->second.get());
        if (first && second)
            relationEntities.insert(relationClone(it.key()), {first, second});
    }
}

// --- Relations: storing and dropping -------------------------------------------------

void EntityManager::makeRelation(int firstType, int secondType, int relationType, const EntityPtr& first,
                                 const EntityPtr& second, const RelationPtr& relation)
{
    const EntityPtr heldFirst = first ? findEntity(firstType, first->getId()) : nullptr;
    const EntityPtr heldSecond = second ? findEntity(secondType, second->getId()) : nullptr;
    if (!heldFirst || !heldSecond)
        throw std::runtime_error("EntityManager: Making relation between non-added entities!");
    if (heldFirst != first || heldSecond != second)
        throw std::runtime_error("EntityManager: Making relation between non-updated entities! (Same Id, different "
                                 "pointer)");
    storeRelation(relationType, first, second, relation);
    emit entityRelationsChanged(first);
    emit entityRelationsChanged(second);
}

void EntityManager::storeRelation(int relationType, const EntityPtr& first, const EntityPtr& second,
                                  const RelationPtr& relation)
{
    RelationsByEntity& byEntity = relations[relationType];
    byEntity[first][second].append(relation);
    byEntity[second][first].append(relation);
    relationEntities.insert(relation, {first, second});
}

void EntityManager::removeRelation(int firstType, int secondType, int relationType, const EntityPtr& first,
                                   const EntityPtr& second, const RelationPtr& relation)
{
    QVector<RelationPtr> equal;
    for (const auto& side : {qMakePair(first, second), qMakePair(second, first)}) {
        if (const StoredRelations* listed = storedRelations(relationType, side.first, side.second)) {
            for (const auto& candidate : *listed)
                if (relation && *candidate == *relation && !equal.contains(candidate))
                    equal << candidate;
        }
    }
    if (equal.isEmpty()) {
        qCWarning(lcPorvaneCore) << "EntityManager: removing a nonexistent relation between"
                                 << db::toString(db::EntityType(firstType)) << (first ? first->getId() : 0) << "and"
                                 << db::toString(db::EntityType(secondType)) << (second ? second->getId() : 0)
                                 << "of type" << db::toString(db::RelationType(relationType));
        return;
    }
    auto typeIt = relations.find(relationType);
    const auto dropFrom = [&](const EntityPtr& from, const EntityPtr& to) {
        auto fromIt = typeIt->find(from);
        if (fromIt == typeIt->end())
            return;
        auto toIt = fromIt->find(to);
        if (toIt == fromIt->end())
            return;
        StoredRelations& listed = toIt.value();
        listed.resize(int(std::remove_if(listed.begin(), listed.end(),
                                         [&equal](const RelationPtr& stored) { return equal.contains(stored); })
                          - listed.begin()));
        if (listed.isEmpty())
            fromIt->erase(toIt);
        if (fromIt->isEmpty())
            typeIt->erase(fromIt);
    };
    dropFrom(first, second);
    dropFrom(second, first);
    if (typeIt->isEmpty())
        relations.erase(typeIt);
    for (const auto& dropped : qAsConst(equal))
        relationEntities.remove(dropped);
    emit entityRelationsChanged(first);
    emit entityRelationsChanged(second);
}

QVector<EntityPtr> EntityManager::dropRelationsOf(int relationType, const EntityPtr& entity, bool recordRemoved)
{
    auto typeIt = relations.find(relationType);
    if (typeIt == relations.end() || !typeIt->contains(entity))
        return {};
    const QVector<EntityPtr> related = typeIt->value(entity).keys().toVector();
    const bool historic = recordRemoved && dynamic_cast<const db::HistoricEntity*>(entity.get());
    for (const auto& other : related) {
        auto otherIt = typeIt->find(other);
        if (otherIt == typeIt->end())
            continue;
        for (const auto& relation : otherIt->value(entity)) {
            if (historic) {
                const bool entityFirst = entity->getType() == relation->getFirstType();
                removedRelations.insert(entityFirst ? InMemoryBaseRelation{entity->getId(), other->getId(), relation}
                                                    : InMemoryBaseRelation{other->getId(), entity->getId(), relation});
            }
            relationEntities.remove(relation);
        }
        otherIt->remove(entity);
        if (otherIt->isEmpty())
            typeIt->erase(otherIt);
    }
    typeIt->remove(entity);
    if (typeIt->isEmpty())
        relations.erase(typeIt);
    return related;
}

void EntityManager::removeAllRelations(int relationType, const EntityPtr& entity)
{
    const QVector<EntityPtr> related = dropRelationsOf(relationType, entity, false);
    emit entityRelationsChanged(entity);
    for (const auto& other : related)
        emit entityRelationsChanged(other);
}

void EntityManager::removeAllRelationsNoSignal(int relationType, const EntityPtr& entity)
{
    dropRelationsOf(relationType, entity, false);
}

void EntityManager::removeAllRelationsNoSignalForReferencedEntity(int relationType, const EntityPtr& entity)
{
    const QVector<EntityPtr> related = dropRelationsOf(relationType, entity, true);
    for (const auto& other : related)
        emit entityRelationsChanged(other);
}

QPair<EntityPtr, EntityPtr> EntityManager::getRelationEntites(const RelationPtr& relation) const
{
    return relationEntities.value(relation);
}

const EntityManager::StoredRelations* EntityManager::storedRelations(int relationType, const EntityPtr& first,
                                                                     const EntityPtr& second) const
{
    const auto typeIt = relations.constFind(relationType);
    if (typeIt == relations.constEnd())
        return nullptr;
    const auto firstIt = typeIt->constFind(first);
    if (firstIt == typeIt->constEnd())
        return nullptr;
    const auto secondIt = firstIt->constFind(second);
    return secondIt == firstIt->constEnd() ? nullptr : &secondIt.value();
}

EntityManager::RelationList EntityManager::findRelation(int relationType, const EntityPtr& first,
                                                        const EntityPtr& second) const
{
    const StoredRelations* stored = storedRelations(relationType, first, second);
    return stored ? RelationList(stored->cbegin(), stored->cend()) : RelationList();
}

EntityManager::RelationList EntityManager::findRelation(const EntityPtr& first, const EntityPtr& second) const
{
    RelationList out;
    for (auto it = relations.keyBegin(); it != relations.keyEnd(); ++it) {
        if (const StoredRelations* stored = storedRelations(*it, first, second))
            std::copy(stored->cbegin(), stored->cend(), std::back_inserter(out));
    }
    return out;
}

void EntityManager::snapshotRelations()
{
    if (!relationSnapshotEntityManager)
        throw std::runtime_error("RelationSnapshotEntityManager not set!");
    relationSnapshotEntityManager->copy(*this, false);
}

// --- Relations: link, unlink, relink -------------------------------------------------

void EntityManager::emitHandleChanged(const RelationHandle& handle, const QList<int>& ownerIds,
                                      const QList<int>& relatedIds)
{
    signalProxies.emitRelationsChanged(handle.ownerType, ownerIds);
    signalProxies.emitRelationsChanged(handle.relatedType, relatedIds);
}

void EntityManager::linkRelationCommon(db::HandleType h, const EntityPtr& owner, const EntityPtr& related,
                                       const RelationPtr& relation, bool emitSignals)
{
    const RelationHandle& handle = RelationHandle::resolve(h);
    const EntityPtr& first = handle.ownerStoredFirst ? owner : related;
    const EntityPtr& second = handle.ownerStoredFirst ? related : owner;
    makeRelation(int(handle.firstType), int(handle.secondType), int(handle.relationType), first, second, relation);
    if (!emitSignals)
        return;
    emitHandleChanged(handle, {owner->getId()}, {related->getId()});
    const Data record = signalRecord(handle, owner, related, relation);
    signalProxies.emitRelationLinked(handle.relationType, {record});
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
    emitHandleChanged(handle, {owner ? owner->getId() : 0}, {related ? related->getId() : 0});
    const Data record = signalRecord(handle, owner, related, relation);
    signalProxies.emitRelationUnlinked(handle.relationType, {record});
    signalProxies.emitRelationChanged(handle.relationType, {qMakePair(record, Data())});
}

void EntityManager::linkRelation(db::HandleType handle, EntityPtr owner, EntityPtr related, RelationPtr relation)
{
    linkRelationCommon(handle, owner, related, relation, true);
}

void EntityManager::unlinkRelation(db::HandleType handle, EntityPtr owner, EntityPtr related, RelationPtr relation,
                                   bool, bool, QDateTime)
{
    unlinkRelationCommon(handle, owner, related, relation, true);
}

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

EntityManager::InMemoryBaseRelation EntityManager::relationRecord(const RelationHandle& handle, const EntityPtr& owner,
                                                                  const EntityPtr& related,
                                                                  const RelationPtr& relation) const
{
    return handle.ownerLeads ? InMemoryBaseRelation{owner->getId(), related->getId(), relation}
                             : InMemoryBaseRelation{related->getId(), owner->getId(), relation};
}

// Whether the snapshot manager holds the relation that the record names.
bool EntityManager::snapshotHolds(const InMemoryBaseRelation& origin) const
{
    const EntityManager* snapshot = relationSnapshotEntityManager.get();
    if (!snapshot || !origin.relation)
        return false;
    const EntityPtr first = snapshot->findEntity(int(origin.relation->getFirstType()), origin.firstId);
    const EntityPtr second = snapshot->findEntity(int(origin.relation->getSecondType()), origin.secondId);
    if (!first || !second)
        return false;
    const StoredRelations* listed = snapshot->storedRelations(int(origin.relation->getType()), first, second);
    return listed && std::any_of(listed->cbegin(), listed->cend(), [&origin](const RelationPtr& relation) {
               return *relation == *origin.relation;
           });
}

// The record of the relation now in the store maps to the record of the
// relation as the snapshot holds it, through any chain of relinks.
void EntityManager::noteRelink(const InMemoryBaseRelation& oldRecord, const InMemoryBaseRelation& newRecord)
{
    const InMemoryBaseRelation origin =
        relinkedRelations.contains(oldRecord) ? relinkedRelations.take(oldRecord) : oldRecord;
    relinkedRelations.insert(newRecord, origin);
}

void EntityManager::relinkRelation(db::HandleType h, EntityPtr owner, EntityPtr oldRelated, EntityPtr newRelated,
                                   RelationPtr oldRelation, RelationPtr newRelation)
{
    if (!owner || !oldRelated || !newRelated)
        throw std::invalid_argument("EntityManager: relinking needs the owner and both related entities");
    const RelationHandle& handle = RelationHandle::resolve(h);
    // The store changes only after the notifications, and also when they fail.
    const auto move = [&] {
        unlinkRelationWithoutSignals(h, owner, oldRelated, oldRelation, true);
        linkRelationWithoutSignals(h, owner, newRelated, newRelation);
    };
    try {
        if (owner->getId() >= 1 && newRelated->getId() >= 1) {
            const InMemoryBaseRelation oldRecord = relationRecord(handle, owner, oldRelated, oldRelation);
            const InMemoryBaseRelation newRecord = relationRecord(handle, owner, newRelated, newRelation);
            if (snapshotHolds(relinkedRelations.value(oldRecord, oldRecord))) {
                noteRelink(oldRecord, newRecord);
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
        throw;
    }
    move();
}

void EntityManager::clearRelation(db::HandleType handle, EntityPtr owner)
{
    const EntityRelationList open =
        getAllRelation(handle, owner, common::RelationQueryMethod::Current, common::EntityQueryMethod::All);
    for (const auto& pair : open)
        unlinkRelation(handle, owner, pair.first, pair.second, false, false, QDateTime::currentDateTime());
}

void EntityManager::linkAll(db::HandleType handle, const EntityList& owners, const EntityRelationList& related)
{
    if (related.size() < owners.size())
        throw std::invalid_argument("EntityManager: linkAll needs a related pair for every entity");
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
    EntityRelationList out;
    forEachRelation(h, owner, std::move(predicate), rqm, eqm, windowStart, windowEnd,
                    [&out](const EntityPtr& related, const RelationPtr& relation) {
                        out << EntityRelationPair(related, relation);
                    });
    return out;
}

void EntityManager::forEachRelation(db::HandleType h, const EntityPtr& owner, Predicate predicate,
                                    common::RelationQueryMethod rqm, common::EntityQueryMethod eqm,
                                    const QDateTime& windowStart, const QDateTime& windowEnd,
                                    const std::function<void(const EntityPtr&, const RelationPtr&)>& visit) const
{
    const RelationHandle& handle = RelationHandle::resolve(h);
    const auto typeIt = relations.constFind(int(handle.relationType));
    if (typeIt == relations.constEnd())
        return;
    const auto ownerIt = typeIt->constFind(owner);
    if (ownerIt == typeIt->constEnd())
        return;
    // The usual question, every current relation to a current entity, is
    // answered from the validity ends directly: the generic predicate looks
    // each field up by name, which counts and lists of thousands felt.
    const bool plain =
        predicate.isConstant() && predicate.getSqlConstValue() && !(windowStart.isValid() && windowEnd.isValid());
    const bool relationCurrent = handle.relationHistoric && rqm == common::RelationQueryMethod::Current;
    const bool relatedCurrent = handle.relatedHistoric && eqm == common::EntityQueryMethod::Current;
    const Predicate restricted =
        plain ? predicate : handle.restrict(std::move(predicate), rqm, eqm, windowStart, windowEnd);
    const auto passes = [&](const EntityPtr& related, const RelationPtr& relation) {
        if (!plain)
            return restricted.isSatisfiedBy(owner, relation, related);
        return !(relatedCurrent && historyEnded(*related)) && !(relationCurrent && historyEnded(*relation));
    };
    for (auto it = ownerIt->cbegin(); it != ownerIt->cend(); ++it) {
        const EntityPtr& related = it.key();
        const bool sameType = related->getType() == owner->getType();
        for (const auto& relation : it.value()) {
            if (sameType && relationEntities.value(relation) != qMakePair(owner, related))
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
    return getRelationCommon(handle, owner, common::ConstantPredicate::All, common::RelationQueryMethod::Current, eqm,
                             at, at);
}

EntityManager::EntityRelationList EntityManager::getRelationBetween(db::HandleType handle, EntityPtr owner,
                                                                    QDateTime from, QDateTime to,
                                                                    common::EntityQueryMethod eqm)
{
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
    if (found.size() > 1)
        throw std::runtime_error("EntityManager::getOneRelation found more than one relation!");
    return found.isEmpty() ? EntityRelationPair() : found.first();
}

int EntityManager::getRelationCount(db::HandleType handle, EntityPtr owner, Predicate predicate,
                                    common::RelationQueryMethod rqm, common::EntityQueryMethod eqm)
{
    int count = 0;
    forEachRelation(handle, owner, std::move(predicate), rqm, eqm, QDateTime(), QDateTime(),
                    [&count](const EntityPtr&, const RelationPtr&) { ++count; });
    return count;
}

QList<int> EntityManager::getRelatedIds(db::HandleType handle, EntityPtr owner, Predicate predicate,
                                        common::RelationQueryMethod rqm, common::EntityQueryMethod eqm)
{
    QList<int> ids;
    for (const auto& pair : getManyRelation(handle, std::move(owner), std::move(predicate), rqm, eqm))
        ids << pair.first->getId();
    return ids;
}

EntityManager::EntityRelationPair EntityManager::getMostRecentRelation(db::HandleType handle, EntityPtr owner)
{
    const EntityRelationList pairs = getManyRelation(handle, std::move(owner), common::ConstantPredicate::All,
                                                     common::RelationQueryMethod::All, common::EntityQueryMethod::All);
    return MostRecentRelation(pairs).pick();
}

// --- Owners without a relation -----------------------------------------------------------

bool EntityManager::isUnrelated(db::HandleType handle, const EntityPtr& owner) const
{
    return unrelatedThrough(RelationHandle::resolve(handle), owner);
}

bool EntityManager::anyRelatedUnrelated(db::HandleType h, const EntityPtr& owner, db::HandleType midHandle) const
{
    const RelationHandle& handle = RelationHandle::resolve(h);
    const RelationHandle& through = RelationHandle::resolve(midHandle);
    const auto* related = indexEntry(handle, owner);
    return related
        && anyCurrentIn(handle, owner, *related, [&](const EntityPtr& mid) { return unrelatedThrough(through, mid); });
}

bool EntityManager::unrelatedThrough(const RelationHandle& handle, const EntityPtr& owner) const
{
    // The index first: most owners are related, and their objects need not
    // be read then.
    const auto* related = indexEntry(handle, owner);
    if (related && anyCurrentIn(handle, owner, *related, [](const EntityPtr&) { return true; }))
        return false;
    return owner && passes(*owner, isHistoric(handle.ownerType), common::EntityQueryMethod::Current);
}

const QMap<EntityPtr, EntityManager::StoredRelations>* EntityManager::indexEntry(const RelationHandle& handle,
                                                                                 const EntityPtr& owner) const
{
    const auto byType = relations.constFind(int(handle.relationType));
    if (!owner || byType == relations.constEnd())
        return nullptr;
    const auto ownerIt = byType->constFind(owner);
    return ownerIt == byType->constEnd() ? nullptr : &ownerIt.value();
}

// Walks the owner's entries of the relation index until a current relation
// to a current entity passes the test: no list is built, and the walk stops
// at the first one.
bool EntityManager::anyCurrentIn(const RelationHandle& handle, const EntityPtr& owner,
                                 const QMap<EntityPtr, StoredRelations>& related,
                                 const std::function<bool(const EntityPtr&)>& test) const
{
    // Between two entities of one type only the owner's end counts.
    const bool sameType = handle.firstType == handle.secondType;
    for (auto it = related.cbegin(); it != related.cend(); ++it) {
        // The test first: most entities fail it, and it spares reading the
        // relation objects of those.
        if (!test(it.key()) || (handle.relatedHistoric && historyEnded(*it.key())))
            continue;
        const bool current = std::any_of(it.value().cbegin(), it.value().cend(), [&](const RelationPtr& relation) {
            return (!sameType || relationEntities.value(relation) == qMakePair(owner, it.key()))
                && !(handle.relationHistoric && historyEnded(*relation));
        });
        if (current)
            return true;
    }
    return false;
}

namespace {

// A set of entity ids: a bit each for the ids a store hands out, a hash for
// the rest (the negative ids of unsaved entities, say).
class IdMarks
{
public:
    void insert(int id)
    {
        if (id < 0 || id > maxDense) {
            sparse.insert(id);
            return;
        }
        if (size_t(id) >= bits.size())
            bits.resize(std::max(size_t(id) + 1, bits.size() * 2));
        bits[size_t(id)] = true;
    }
    bool contains(int id) const
    {
        if (id >= 0 && size_t(id) < bits.size())
            return bits[size_t(id)];
        return (id < 0 || id > maxDense) && sparse.contains(id);
    }

private:
    static constexpr int maxDense = 1 << 26;
    std::vector<bool> bits;
    QSet<int> sparse;
};

} // namespace

// One walk over the relation type's index marks the owners with a current
// relation; the owners are then told apart by id. Asking the index owner by
// owner costs several cache misses each on 100,000 users.
EntityManager::EntityList EntityManager::getAllUnrelated(db::HandleType h) const
{
    const RelationHandle& handle = RelationHandle::resolve(h);
    EntityList out;
    const auto typeIt = entities.constFind(handle.ownerType);
    if (typeIt == entities.constEnd())
        return out;
    IdMarks related;
    const auto byType = relations.constFind(int(handle.relationType));
    const auto any = [](const EntityPtr&) { return true; };
    if (byType != relations.constEnd()) {
        for (auto it = byType->cbegin(); it != byType->cend(); ++it) {
            const EntityPtr& owner = it.key();
            const bool owned = owner->getType() == handle.ownerType || typeIt->value(owner->getId()) == owner;
            if (owned && anyCurrentIn(handle, owner, it.value(), any))
                related.insert(owner->getId());
        }
    }
    const bool ownerHistoric = isHistoric(handle.ownerType);
    for (auto it = typeIt->cbegin(); it != typeIt->cend(); ++it) {
        if (!related.contains(it.key()) && passes(*it.value(), ownerHistoric, common::EntityQueryMethod::Current))
            out << it.value();
    }
    return out;
}

// --- Entity queries ----------------------------------------------------------------------

EntityManager::EntityList EntityManager::getAll(db::EntityType type, common::EntityQueryMethod method)
{
    const auto typeIt = entities.constFind(type);
    if (typeIt == entities.constEnd())
        return {};
    const bool historic = method != common::EntityQueryMethod::All && isHistoric(type);
    return inIdOrder(*typeIt, [&](const EntityPtr& entity) { return !historic || !historyEnded(*entity); });
}

EntityPtr EntityManager::getById(db::EntityType type, int id, common::EntityQueryMethod method)
{
    const EntityPtr entity = findEntity(int(type), id);
    if (!entity || method == common::EntityQueryMethod::All)
        return entity;
    return passes(*entity, isHistoric(type), method) ? entity : nullptr;
}

EntityManager::EntityList EntityManager::getMany(db::EntityType type, Predicate predicate,
                                                 common::EntityQueryMethod method)
{
    const auto typeIt = entities.constFind(type);
    if (typeIt == entities.constEnd())
        return {};
    const bool historic = method != common::EntityQueryMethod::All && isHistoric(type);
    return inIdOrder(*typeIt, [&](const EntityPtr& entity) {
        return predicate.isSatisfiedBy(*entity) && (!historic || !historyEnded(*entity));
    });
}

EntityPtr EntityManager::getOne(db::EntityType type, Predicate predicate, common::EntityQueryMethod method)
{
    const EntityList found = getMany(type, std::move(predicate), method);
    if (found.size() > 1)
        throw std::runtime_error("EntityManager: getOne has multiple results!");
    return found.isEmpty() ? nullptr : found.first();
}

// Counted in place: a count of thousands made, sorted and dropped a list.
int EntityManager::getCount(db::EntityType type, Predicate predicate, common::EntityQueryMethod method)
{
    const auto typeIt = entities.constFind(type);
    if (typeIt == entities.constEnd())
        return 0;
    const bool historic = method != common::EntityQueryMethod::All && isHistoric(type);
    const bool everything = predicate.isConstant() && predicate.getSqlConstValue();
    return int(std::count_if(typeIt->cbegin(), typeIt->cend(), [&](const EntityPtr& entity) {
        return (!historic || !historyEnded(*entity)) && (everything || predicate.isSatisfiedBy(*entity));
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

EntityManager::EntityProxyMap<common::IDSignalProxy> EntityManager::getAllRemovingSignals()
{
    return signalProxies.removing();
}

EntityManager::EntityProxyMap<common::IDSignalProxy> EntityManager::getAllRemovedSignals()
{
    return signalProxies.removed();
}

EntityManager::EntityProxyMap<common::IDSignalProxy> EntityManager::getAllHistoricChangedSignals()
{
    return signalProxies.historicChanged();
}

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

EntityManager::RelationProxyMap EntityManager::getAllRelationHistoricChangedSignals()
{
    return signalProxies.relationHistoricChanged();
}

EntityManager::RelationProxyMap EntityManager::getAllRelationChangedSignals()
{
    return signalProxies.relationChanged();
}

// --- Operations without effect, and the refused ones ----------------------------------------

void EntityManager::keepLockedInTransaction(const QString&) {}

void EntityManager::keepEntityAliveInTransaction(EntityPtr) {}

bool EntityManager::getResultsToBeCached()
{
    return false;
}

EntityPtr EntityManager::cloneEntity(EntityPtr)
{
    throw std::runtime_error("not supported");
}

void EntityManager::forceRemove(db::EntityType, EntityPtr)
{
    throw std::runtime_error("EntityManager forceRemove not implemented yet");
}

void EntityManager::revert(db::EntityType, EntityPtr)
{
    notImplemented();
}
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
    if ((!ownerOfEntities && !forceOwnershipOfEntities) || !weak_from_this().expired())
        return;
    for (const auto& entity : incoming)
        requireOwnershipPossible(entity);
}

EntityManager::NewAndReplacing EntityManager::loadEntites(const EntitySet& incoming, bool announce)
{
    requireOwnershipPossible(incoming);
    beginMassChange();
    const auto endBracket = qScopeGuard([this] { endMassChange(); });
    NewAndReplacing result;
    for (const auto& entity : incoming) {
        const Filing filing = fileIncoming(entity, int(entity->getType()));
        if (filing == Filing::Replacing)
            result.second << entity;
        else if (filing == Filing::New)
            result.first << entity;
    }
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
    for (const auto& set : entitiesByType)
        requireOwnershipPossible(set);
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
    QVector<EntityPtr> changed;
    linkLoadedRelations(relationsByType, isConnectedTo(&EntityManager::entityRelationsChanged) ? &changed : nullptr);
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
        incoming += it->size();
        EntitiesById& byId = entities[it.key()];
        byId.reserve(byId.size() + it->size());
    }
    if (entityUpdatedObserved)
        modifiedHandlers.reserve(modifiedHandlers.size() + incoming);
    int records = 0;
    for (auto it = relationsByType.cbegin(); it != relationsByType.cend(); ++it) {
        records += it->size();
        RelationsByEntity& byEntity = relations[int(it.key())];
        byEntity.reserve(byEntity.size() + 2 * it->size());
    }
    relationEntities.reserve(relationEntities.size() + records);
}

// A record whose entity is neither in the data set nor held is left out with
// a warning, so the store is never left half-loaded and unannounced.
void EntityManager::linkLoadedRelations(const QMap<db::RelationType, QSet<common::RelationWithKeys>>& relationsByType,
                                        QVector<EntityPtr>* changed)
{
    QSet<const db::Entity*> seen;
    const auto noteChanged = [&](const EntityPtr& entity) {
        if (changed && !seen.contains(entity.get())) {
            seen.insert(entity.get());
            *changed << entity;
        }
    };
    std::vector<LoadedEnd> ends;
    for (auto typeIt = relationsByType.cbegin(); typeIt != relationsByType.cend(); ++typeIt) {
        ends.clear();
        ends.reserve(size_t(2 * typeIt->size()));
        for (const auto& record : typeIt.value()) {
            if (!record.relation)
                continue;
            const EntityPtr* first = heldEntity(int(record.relation->getFirstType()), record.firstId);
            const EntityPtr* second = heldEntity(int(record.relation->getSecondType()), record.secondId);
            if (!first || !second) {
                qCWarning(lcPorvaneCore)
                    << (first ? "EntityManager error: DataSet contains relation, but does not contains the "
                                "related entities! (2)"
                              : "EntityManager error: DataSet contains relation, but does not contains the "
                                "related entities! (1)")
                    << db::toString(typeIt.key()) << record.firstId << record.secondId;
                continue;
            }
            relationEntities.insert(record.relation, {*first, *second});
            ends.push_back({first->get(), second->get(), first, second, &record.relation});
            ends.push_back({second->get(), first->get(), second, first, &record.relation});
            noteChanged(*first);
            noteChanged(*second);
        }
        fileLoadedEnds(relations[int(typeIt.key())], ends);
    }
}

// Sorted by the entity they are filed under and then by the other end, the
// ends fill each entity's map in its own key order: appended at its end
// instead of searched for, which a load of 100,000 memberships in a few
// groups spent most of its time on.
void EntityManager::fileLoadedEnds(RelationsByEntity& byEntity, std::vector<LoadedEnd>& ends)
{
    const std::less<const db::Entity*> less;
    std::sort(ends.begin(), ends.end(), [&less](const LoadedEnd& a, const LoadedEnd& b) {
        if (a.atKey != b.atKey)
            return less(a.atKey, b.atKey);
        return less(a.otherKey, b.otherKey);
    });
    for (size_t i = 0; i < ends.size();) {
        QMap<EntityPtr, StoredRelations>& filed = byEntity[*ends[i].at];
        const db::Entity* at = ends[i].atKey;
        for (; i < ends.size() && ends[i].atKey == at; ++i) {
            const EntityPtr& other = *ends[i].other;
            if (!filed.isEmpty()) {
                auto last = std::prev(filed.end());
                if (last.key() == other) {
                    last->append(*ends[i].relation);
                    continue;
                }
                if (last.key() < other) {
                    filed.insert(filed.cend(), other, StoredRelations())->append(*ends[i].relation);
                    continue;
                }
            }
            filed[other].append(*ends[i].relation);
        }
    }
}

void EntityManager::loadData(const common::DataSet& dataSet)
{
    loadData(dataSet.getEntities(), dataSet.getRelations());
}

void EntityManager::loadData(const std::shared_ptr<common::DataSet>& dataSet)
{
    if (!dataSet)
        throw std::invalid_argument("EntityManager: loading an empty data set pointer");
    loadData(*dataSet);
}

void EntityManager::updateEntityPointers(const QMap<db::EntityType, EntitySet>& entitiesByType)
{
    beginMassChange();
    const auto endBracket = qScopeGuard([this] { endMassChange(); });
    EntitySet joined;
    for (const auto& set : entitiesByType)
        joined += set;
    loadEntites(joined, true);
}

void EntityManager::updateEntityPointers(const common::DataSet& dataSet)
{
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
    QMap<int, EntityPtr> incoming;
    for (const auto& entity : dataSet->getEntities().value(type))
        incoming.insert(entity->getId(), entity);
    const EntitiesById held = entities.value(type);
    const QString typeName = db::toString(type);
    qCDebug(lcPorvaneCore) << "[EM-MRG] Merging" << incoming.size() << "entities of type" << typeName << "with"
                           << held.size() << "existing ones. Completeness:" << (complete ? "complete" : "incomplete");
    if (complete) {
        QList<int> heldIds = held.keys();
        std::sort(heldIds.begin(), heldIds.end());
        for (int id : qAsConst(heldIds)) {
            if (incoming.contains(id))
                continue;
            qCDebug(lcPorvaneCore) << "[EM-MRG] Removing entity (" << typeName << id
                                   << ") due to completeness of new set";
            remove(int(type), held.value(id));
        }
    }
    for (auto it = incoming.cbegin(); it != incoming.cend(); ++it) {
        const EntityPtr current = held.value(it.key());
        if (current) {
            qCDebug(lcPorvaneCore) << "[EM-MRG] Updating entity (" << typeName << it.key()
                                   << ") using dirty data in new set";
            update(current, it.value());
        } else {
            qCDebug(lcPorvaneCore) << "[EM-MRG] Adding entity (" << typeName << it.key() << ") from the new set";
            add(int(type), it.value());
        }
    }
}

void EntityManager::mergeRelations(db::RelationType relationType, db::EntityType firstType, db::EntityType secondType,
                                   const std::shared_ptr<common::DataSet>& dataSet, bool firstComplete,
                                   bool secondComplete, const RelationUpdate& update)
{
    using common::RelationWithKeys;
    QHash<RelationWithKeys, RelationPtr> incoming;
    for (const auto& record : dataSet->getRelations().value(relationType))
        incoming.insert(record, record.relation);
    QHash<RelationWithKeys, RelationPtr> held;
    QHash<int, QSet<RelationWithKeys>> heldByFirst;
    QHash<int, QSet<RelationWithKeys>> heldBySecond;
    const RelationsByEntity byEntity = relations.value(int(relationType));
    for (auto aIt = byEntity.cbegin(); aIt != byEntity.cend(); ++aIt) {
        for (auto bIt = aIt->cbegin(); bIt != aIt->cend(); ++bIt) {
            if (aIt.key()->getType() != firstType || bIt.key()->getType() != secondType)
                continue;
            for (const auto& relation : bIt.value()) {
                const RelationWithKeys record(relation, aIt.key()->getId(), bIt.key()->getId());
                held.insert(record, relation);
                heldByFirst[record.firstId].insert(record);
                heldBySecond[record.secondId].insert(record);
            }
        }
    }
    const QString typeName = db::toString(relationType);
    const QString firstName = db::toString(firstType);
    const QString secondName = db::toString(secondType);
    const auto completeness = [](bool complete) { return complete ? "complete" : "incomplete"; };
    qCDebug(lcPorvaneCore) << "[EM-MRG] Merging" << incoming.size() << "relations of type" << typeName << "with"
                           << held.size() << "existing ones. First completeness:" << completeness(firstComplete)
                           << "Second completeness:" << completeness(secondComplete);
    QSet<RelationWithKeys> scheduled;
    const auto scheduleSide = [&](db::EntityType sideType, const QHash<int, QSet<RelationWithKeys>>& index) {
        for (const auto& entity : dataSet->getEntities().value(sideType)) {
            const auto it = index.constFind(entity->getId());
            if (it == index.constEnd())
                continue;
            qCDebug(lcPorvaneCore) << "[EM-MRG] Existing entity (" << db::toString(sideType) << entity->getId()
                                   << ") has" << it->size() << "existing relations (" << typeName << ")";
            scheduled += *it;
        }
    };
    if (firstComplete)
        scheduleSide(firstType, heldByFirst);
    if (secondComplete)
        scheduleSide(secondType, heldBySecond);
    const auto endsOf = [&](const RelationWithKeys& record) {
        return qMakePair(getById(firstType, record.firstId, common::EntityQueryMethod::All),
                         getById(secondType, record.secondId, common::EntityQueryMethod::All));
    };
    const auto describe = [&](const char* action, const RelationWithKeys& record, const char* reason) {
        qCDebug(lcPorvaneCore) << action << typeName << "between" << firstName << record.firstId << "and" << secondName
                               << record.secondId << reason;
    };
    for (auto it = incoming.cbegin(); it != incoming.cend(); ++it) {
        const auto heldIt = held.constFind(it.key());
        if (heldIt != held.constEnd()) {
            describe("[EM-MRG] Updating relation (", it.key(), ") from the new set");
            scheduled.remove(it.key());
            update(heldIt.value(), it.value());
            continue;
        }
        describe("[EM-MRG] Adding relation (", it.key(), ") from the new set");
        const auto ends = endsOf(it.key());
        if (!ends.first || !ends.second) {
            qCWarning(lcPorvaneCore) << "EntityManager: merged relation names an entity that is not held:" << typeName
                                     << it.key().firstId << it.key().secondId;
            continue;
        }
        makeRelation(int(firstType), int(secondType), int(relationType), ends.first, ends.second, it.value());
    }
    for (const auto& record : qAsConst(scheduled)) {
        describe("[EM-MRG] Removing relation (", record, ") due to completeness of new set");
        const auto ends = endsOf(record);
        if (ends.first && ends.second)
            removeRelation(int(firstType), int(secondType), int(relationType), ends.first, ends.second,
                           record.relation);
    }
}

// --- Pending changes --------------------------------------------------------------------------

const EntityManager& EntityManager::otherManager(const EntityManager* other) const
{
    if (other)
        return *other;
    if (!relationSnapshotEntityManager)
        throw std::runtime_error(NoOtherManager);
    return *relationSnapshotEntityManager;
}

// Linear: a held object is the other's too when the other files the same
// object under its id; only what is left is checked against every object
// the other holds under the type.
EntityManager::EntityList EntityManager::getNewEntities(db::EntityType type, const EntityManager* other) const
{
    const EntityManager& theirs = otherManager(other);
    const auto mineIt = entities.constFind(type);
    if (mineIt == entities.constEnd())
        return {};
    const EntitiesById theirById = theirs.entities.value(type);
    if (mineIt->isSharedWith(theirById))
        return {};
    EntitiesById candidates;
    for (auto it = mineIt->cbegin(); it != mineIt->cend(); ++it) {
        if (it.value()->getType() == type && theirById.value(it.key()) != it.value())
            candidates.insert(it.key(), it.value());
    }
    if (candidates.isEmpty())
        return {};
    QSet<const db::Entity*> theirObjects;
    theirObjects.reserve(theirById.size());
    for (const auto& entity : theirById)
        theirObjects.insert(entity.get());
    return inIdOrder(candidates, [&](const EntityPtr& entity) { return !theirObjects.contains(entity.get()); });
}

EntityManager::EntityList EntityManager::getDeletedEntities(db::EntityType type, const EntityManager* other) const
{
    return otherManager(other).getNewEntities(type, this);
}

EntityManager::EntityList EntityManager::getDirtyEntities(db::EntityType type) const
{
    const auto typeIt = entities.constFind(type);
    if (typeIt == entities.constEnd())
        return {};
    return inIdOrder(*typeIt,
                     [](const EntityPtr& entity) { return entity->isPersistent() && entity->hasDirtyFields(); });
}

std::shared_ptr<common::DataSet> EntityManager::getDataSetForPersist()
{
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
    for (auto typeIt = ids.cbegin(); typeIt != ids.cend(); ++typeIt) {
        for (int id : typeIt.value())
            emit entityAboutToBePersisted(findEntity(int(typeIt.key()), id));
    }
}

void EntityManager::onPersisted(const QMap<db::EntityType, QMap<int, int>>& ids)
{
    for (auto typeIt = ids.cbegin(); typeIt != ids.cend(); ++typeIt) {
        for (auto it = typeIt->cbegin(); it != typeIt->cend(); ++it) {
            const EntityPtr entity = findEntity(int(typeIt.key()), it.key());
            if (!entity)
                continue;
            removeEntityFromMap(entity->getType(), it.key());
            insertEntityToMap(entity->getType(), it.value(), entity);
            emit entityPersisted(entity, it.key());
        }
    }
}

// --- Debug dump -------------------------------------------------------------------------------

QDebug operator<<(QDebug debug, const EntityManager& manager)
{
    debug << "EntityManager [" << Qt::endl << "  entities: [" << Qt::endl;
    for (auto typeIt = manager.entities.cbegin(); typeIt != manager.entities.cend(); ++typeIt) {
        QStringList texts;
        for (const auto& entity : *typeIt)
            texts << QString::number(entity->getId()) + QStringLiteral(" (") + entity->getUserData()
                    + QStringLiteral(")");
        texts.sort();
        debug << "    " << db::toString(typeIt.key()) << ": [" << Qt::endl;
        for (const QString& text : qAsConst(texts))
            debug << "      " << text << Qt::endl;
        debug << "    ]" << Qt::endl;
    }
    debug << "  ]" << Qt::endl << "  relations: [" << Qt::endl;
    for (auto typeIt = manager.relations.cbegin(); typeIt != manager.relations.cend(); ++typeIt) {
        QStringList texts;
        for (auto aIt = typeIt->cbegin(); aIt != typeIt->cend(); ++aIt) {
            for (auto bIt = aIt->cbegin(); bIt != aIt->cend(); ++bIt) {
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
