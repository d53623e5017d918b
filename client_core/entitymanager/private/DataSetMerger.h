#pragma once

#include "entitymanager/EntityManager.h"

namespace sarvik::client {

// Merges a data set into a manager, type by type: the entities (or
// relations) the set holds update the held ones or are added; of a type the
// set holds completely, the held ones it lacks are removed.
class DataSetMerger
{
public:
    explicit DataSetMerger(EntityManager& manager) : manager(manager) {}

    void mergeEntities(db::EntityType type, const std::shared_ptr<common::DataSet>& dataSet, bool complete,
                       const EntityManager::EntityUpdate& update);
    void mergeRelations(db::RelationType relationType, db::EntityType firstType, db::EntityType secondType,
                        const std::shared_ptr<common::DataSet>& dataSet, bool firstComplete, bool secondComplete,
                        const EntityManager::RelationUpdate& update);

private:
    EntityManager& manager;
};

} // namespace sarvik::client
