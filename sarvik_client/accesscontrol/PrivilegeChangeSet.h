#pragma once

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::client {

class EntityManager;

// The access privileges' pending changes of the manager against its
// snapshot: the privileges first, then their links to subjects, locations
// and time profiles, each as its deleted, created and updated portions.
// Throws "There is no other EntityManager!" without a snapshot, before
// anything is added.
void addPrivilegeChanges(EntityManager& manager, const std::shared_ptr<common::DataSet>& changes);

} // namespace sarvik::client
