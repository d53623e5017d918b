#pragma once

#include "entitymanager/EntityManager.h"

#include <functional>

namespace sarvik::client {

// Merges a data set into a manager, type by type: the entities (or
// relations) the set holds update the held ones or are added; of a type the
// set holds completely, the held ones it lacks are removed.
class DataSetMerger
{
public:
    using EntityPtr = EntityManager::EntityPtr;
    using RelationPtr = EntityManager::RelationPtr;
    using RelationChange = std::function<void(int firstType, int secondType, int relationType, const EntityPtr& first,
                                              const EntityPtr& second, const RelationPtr& relation)>;

    // The manager merged into.
    struct Services
    {
        // Adds, removes and finds the entities.
        EntityManager& manager;
        const EntityStore& store;
        const RelationIndex& index;
        // Store and drop a relation between held entities, announced as the
        // manager announces its own.
        RelationChange makeRelation;
        RelationChange removeRelation;
    };

    explicit DataSetMerger(Services services) : services(std::move(services)) {}

    void mergeEntities(db::EntityType type, const std::shared_ptr<common::DataSet>& dataSet, bool complete,
                       const EntityManager::EntityUpdate& update);
    void mergeRelations(db::RelationType relationType, db::EntityType firstType, db::EntityType secondType,
                        const std::shared_ptr<common::DataSet>& dataSet, bool firstComplete, bool secondComplete,
                        const EntityManager::RelationUpdate& update);

private:
    const Services services;
};

} // namespace sarvik::client
