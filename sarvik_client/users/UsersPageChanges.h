#pragma once

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::client {

class EntityManager;

// The changes that the users page's save takes: users, departments and
// their structure, members and responsible users. The page and the
// department dialog send them through the same service call.
class UsersPageChanges
{
public:
    UsersPageChanges() = delete;

    static std::shared_ptr<common::DataSet> gather(EntityManager& manager);
    // Whether the save would take anything.
    static bool any(EntityManager& manager);

private:
    static void addTo(EntityManager& manager, const std::shared_ptr<common::DataSet>& changes);
};

} // namespace sarvik::client
