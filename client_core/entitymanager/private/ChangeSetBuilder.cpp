/*
 * Compares the entities two managers have filed under a type. New and deleted entities come from
 * one comparison run in opposite directions, by object identity, while dirty ones are read from
 * mine alone.
 */
#include "entitymanager/private/ChangeSetBuilder.h"

#include "entitymanager/private/EntityStore.h"

namespace sarvik::client {

// Linear: a held object is theirs too when they file the same object under
// its id; only what is left is checked against every object they hold under
// the type.
ChangeSetBuilder::EntityList ChangeSetBuilder::newEntities(db::EntityType type) const
{
    using EntitiesById = EntityManager::EntitiesById;
    const EntitiesById* myFiled = mine.store.ofType(type);
    if (!myFiled)
        return {};
    const EntitiesById* theirsFiled = theirs.store.ofType(type);
    const EntitiesById theirById = theirsFiled ? *theirsFiled : EntitiesById();
    // Two managers still sharing one table cannot differ, which spares the scan.
    if (myFiled->isSharedWith(theirById))
        return {};
    EntitiesById candidates;
    for (auto it = myFiled->cbegin(); it != myFiled->cend(); ++it) {
        // An object can be filed under further types, so it counts just under its own. For an id
        // they lack, value() gives null, which differs from the held object.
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

// With the sides swapped, what theirs holds and mine lacks comes out as new.
ChangeSetBuilder::EntityList ChangeSetBuilder::deletedEntities(db::EntityType type) const
{
    return ChangeSetBuilder(theirs, mine).newEntities(type);
}

// Entities not yet persistent are skipped even when they have dirty fields.
ChangeSetBuilder::EntityList ChangeSetBuilder::dirtyEntities(db::EntityType type) const
{
    const EntityManager::EntitiesById* filed = mine.store.ofType(type);
    if (!filed)
        return {};
    return EntityStore::inIdOrder(*filed, [](const EntityManager::EntityPtr& entity) {
        return entity->isPersistent() && entity->hasDirtyFields();
    });
}

} // namespace sarvik::client
