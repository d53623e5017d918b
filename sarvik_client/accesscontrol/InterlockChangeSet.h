#pragma once

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::client {

class EntityManager;

// The interlock areas' pending changes of the manager against its snapshot:
// the areas, then their doors, then their controllers, each as its deleted,
// created and updated portions. Throws "There is no other EntityManager!"
// without a snapshot, before any link is added.
void addInterlockChanges(EntityManager& manager, const std::shared_ptr<common::DataSet>& changes);

} // namespace sarvik::client
