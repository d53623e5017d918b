#pragma once

#include "entitymanager/EntityManager.h"

namespace sarvik::client {

// Copies another manager's entities and relations into a manager: shared
// (the same objects) or cloned (one clone per object, the relations between
// the clones), announcing who leaves, who comes and who stays when somebody
// listens. The flags, persisted data sets and relation records stay.
class EntityCopier
{
public:
    explicit EntityCopier(EntityManager& manager) : manager(manager) {}

    void copy(const EntityManager& other, bool cloneEntities);

private:
    void copyClones(const EntityManager& other);

    EntityManager& manager;
};

} // namespace sarvik::client
