#pragma once

#include "entitymanager/EntityManager.h"

#include <functional>

namespace sarvik::client {

class EntityStore;
class RelationIndex;
struct RelationHandle;

// Which current owners a handle relates to no current entity, read from the
// relation index: a filter's "none" entry asks it of the rows it shows.
class UnrelatedOwners
{
public:
    using EntityPtr = EntityManager::EntityPtr;

    UnrelatedOwners(const EntityStore& store, const RelationIndex& index) : store(store), index(index) {}

    bool isUnrelated(const RelationHandle& handle, const EntityPtr& owner) const;
    // Whether the handle relates the owner currently to a current entity of
    // which isUnrelated(through, entity) holds.
    bool anyRelatedUnrelated(const RelationHandle& handle, const EntityPtr& owner, const RelationHandle& through) const;
    // Every one of them, in no particular order, in one walk over the index.
    EntityManager::EntityList all(const RelationHandle& handle) const;

private:
    bool anyCurrentIn(const RelationHandle& handle, const EntityPtr& owner,
                      const QMap<EntityPtr, EntityManager::StoredRelations>& related,
                      const std::function<bool(const EntityPtr&)>& test) const;

    const EntityStore& store;
    const RelationIndex& index;
};

} // namespace sarvik::client
