#pragma once

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::client {

class EntityManager;

// The operators' changes of the manager, then, when asked, their group
// memberships, in this order into the data set the operator save takes.
void addOperatorChanges(EntityManager& entityManager, const std::shared_ptr<common::DataSet>& dataSet,
                        bool withMemberships);

} // namespace sarvik::client
