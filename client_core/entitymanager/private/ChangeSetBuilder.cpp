#include "entitymanager/private/ChangeSetBuilder.h"

#include "entitymanager/private/EntityStore.h"

namespace sarvik::client {

const EntityManager& ChangeSetBuilder::otherManager(const EntityManager* other) const
{
    if (other)
        return *other;
    if (!manager.relationSnapshotEntityManager)
        throw std::runtime_error("There is no other EntityManager!");
    return *manager.relationSnapshotEntityManager;
}

// Linear: a held object is the other's too when the other files the same
// object under its id; only what is left is checked against every object
// the other holds under the type.
ChangeSetBuilder::EntityList ChangeSetBuilder::newEntities(db::EntityType type, const EntityManager* other) const
{
    using EntitiesById = EntityManager::EntitiesById;
    const EntityStore& theirs = *otherManager(other).store;
    const EntitiesById* mine = manager.store->ofType(type);
    if (!mine)
        return {};
    const EntitiesById* theirsFiled = theirs.ofType(type);
    const EntitiesById theirById = theirsFiled ? *theirsFiled : EntitiesById();
    if (mine->isSharedWith(theirById))
        return {};
    EntitiesById candidates;
    for (auto it = mine->cbegin(); it != mine->cend(); ++it) {
        if (it.value()->getType() == type && theirById.value(it.key()) != it.value())
            candidates.insert(it.key(), it.value());
    }
    if (candidates.isEmpty())
        return {};
    QSet<const db::Entity*> theirObjects;
    theirObjects.reserve(theirById.size());
    for (const auto& entity : theirById)
        theirObjects.insert(entity.get());
    return EntityStore::inIdOrder(
        candidates, [&](const EntityManager::EntityPtr& entity) { return !theirObjects.contains(entity.get()); });
}

ChangeSetBuilder::EntityList ChangeSetBuilder::deletedEntities(db::EntityType type, const EntityManager* other) const
{
    return ChangeSetBuilder(otherManager(other)).newEntities(type, &manager);
}

ChangeSetBuilder::EntityList ChangeSetBuilder::dirtyEntities(db::EntityType type) const
{
    const EntityManager::EntitiesById* filed = manager.store->ofType(type);
    if (!filed)
        return {};
    return EntityStore::inIdOrder(*filed, [](const EntityManager::EntityPtr& entity) {
        return entity->isPersistent() && entity->hasDirtyFields();
    });
}

} // namespace sarvik::client
