#pragma once

#include "entitymanager/EntityManager.h"

#include <functional>

namespace sarvik::client {

// Copies another manager's entities and relations into a manager: shared
// (the same objects) or cloned (one clone per object, the relations between
// the clones), announcing who leaves, who comes and who stays when somebody
// listens. The flags, persisted data sets and relation records stay.
class EntityCopier
{
public:
    using EntityPtr = EntityManager::EntityPtr;
    using Service = std::shared_ptr<common::IEntityService>;

    // The manager copied into.
    struct Services
    {
        // Announces through its signals; its ownership flags say whether
        // clones need it as their service.
        EntityManager& manager;
        EntityStore& store;
        RelationIndex& index;
        ModifiedHandlers& modifiedHandlers;
        // Whether anyone listens to entities leaving, coming or staying.
        bool announce;
        // The service the manager gives the entities it owns (none when it
        // owns none), and the ownership rule that gives it to a clone.
        std::function<Service()> ownershipService;
        std::function<void(const EntityPtr& entity, const Service& service)> applyOwnership;
        // Puts the modified handlers on what the store holds, when someone
        // listens to entityUpdated.
        std::function<void()> registerModifiedHandlers;
    };
    // What is copied.
    struct Source
    {
        const EntityStore& store;
        const RelationIndex& index;
    };

    explicit EntityCopier(Services services) : services(std::move(services)) {}

    // Runs inside the manager's mass change.
    void copy(const Source& other, bool cloneEntities);

private:
    void copyClones(const Source& other);

    const Services services;
};

} // namespace sarvik::client
