#pragma once

#include "sarvik/common/dto/PrivilegeSet.h"

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// The departments operators administer for worktime purposes: what the
// worktime tab shows and the only records it stores.
class OperatorWorktimeAdministration
{
public:
    // The operators (sanitised for the reader), departments with their tree,
    // operator groups, their privilege records, and the group memberships,
    // group privileges and department administrators between them.
    static std::shared_ptr<common::DataSet> read(StoreEntityService& store,
                                                 const std::shared_ptr<db::Administrator>& reader);
    // Stores the department-administrator records of the set in one
    // transaction. Anything else in the set is refused (InvalidData). A saver
    // without every privilege changes only departments he holds at Modify,
    // and never his own records (InvalidOperation, nothing stored).
    static void save(StoreEntityService& store, const std::shared_ptr<db::Administrator>& saver,
                     const common::PrivilegeSet& privileges, const std::shared_ptr<common::DataSet>& changes);
};

} // namespace sarvik::backend
