#include "entitymanager/private/EntityCopier.h"

#include "entitymanager/private/EntityStore.h"
#include "entitymanager/private/RelationIndex.h"

#include "sarvik/db/Entity.h"

namespace sarvik::client {

namespace {

using EntityPtr = EntityManager::EntityPtr;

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

} // namespace

void EntityCopier::copy(const Source& other, bool cloneEntities)
{
    EntityManager& m = services.manager;
    // Clones carry no service, so an owning manager has to be its own.
    if (cloneEntities && (m.isOwnerOfEntities() || m.isOwnerOfEntitiesByForce()) && !other.store.isEmpty()
        && m.weak_from_this().expired())
        throw std::bad_weak_ptr();
    QVector<EntityPtr> removal;
    QVector<EntityPtr> theirs;
    QVector<bool> heldBefore;
    if (services.announce) {
        theirs = other.store.flat();
        const QVector<EntityPtr> mine = services.store.flat();
        const HeldObjects theirsHeld(theirs, cloneEntities);
        const HeldObjects mineHeld(mine, cloneEntities);
        for (const auto& entity : mine) {
            if (!theirsHeld.contains(entity)) {
                emit m.entityAboutToBeRemoved(entity);
                removal << entity;
            }
        }
        heldBefore.reserve(theirs.size());
        for (const auto& entity : qAsConst(theirs))
            heldBefore << mineHeld.contains(entity);
    }
    services.modifiedHandlers.removeAll();
    if (cloneEntities) {
        copyClones(other);
    } else {
        services.store = other.store;
        services.index = other.index;
    }
    services.registerModifiedHandlers();
    for (const auto& entity : qAsConst(removal))
        emit m.entityRemoved(entity);
    for (int i = 0; i < theirs.size(); ++i) {
        if (heldBefore.at(i))
            emit m.entityUpdated(theirs.at(i));
        else
            emit m.entityAdded(theirs.at(i));
    }
}

// One clone per distinct object, filed under every type its source is
// filed under, so the store keeps one object per entity.
void EntityCopier::copyClones(const Source& other)
{
    const Service self = services.ownershipService();
    // A copy first: the other may be this manager.
    const EntityStore::ByType sourceEntities = other.store.all();
    QHash<const db::Entity*, EntityPtr> cloneOf;
    services.store.clear();
    EntityStore::ByType clones;
    for (auto typeIt = sourceEntities.cbegin(); typeIt != sourceEntities.cend(); ++typeIt) {
        EntityManager::EntitiesById& byId = clones[typeIt.key()];
        for (auto it = typeIt->cbegin(); it != typeIt->cend(); ++it) {
            EntityPtr& clone = cloneOf[it.value().get()];
            if (!clone) {
                clone = it.value()->clone();
                services.applyOwnership(clone, self);
            }
            byId.insert(it.key(), clone);
        }
    }
    services.store.assign(std::move(clones));
    services.index.assignClones(other.index, cloneOf);
}

} // namespace sarvik::client
