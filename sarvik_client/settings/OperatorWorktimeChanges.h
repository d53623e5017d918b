#pragma once

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::client {

class EntityManager;

// What the worktime tab's save sends: the department-administrators
// relations only; operators and departments are not saved there.
class OperatorWorktimeChanges
{
public:
    OperatorWorktimeChanges() = delete;

    static std::shared_ptr<common::DataSet> gather(EntityManager& manager);
};

} // namespace sarvik::client
