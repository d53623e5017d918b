#pragma once

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class Map;
}

namespace sarvik::client {

class EntityManager;

// A floor map's pending changes of the manager against its snapshot: the
// maps, then their door, controller and camera links, each as its deleted,
// created and updated portions. Throws "There is no other EntityManager!"
// without a snapshot, before anything is added.
void addMapChanges(EntityManager& manager, const std::shared_ptr<common::DataSet>& changes);

// Takes every door, controller and camera off the map (in that order), as a
// new picture invalidates their positions.
void clearMapObjects(db::Map& map);

} // namespace sarvik::client
