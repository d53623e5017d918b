#pragma once

#include "sarvik/common/dto/PrivilegeSet.h"

#include <QHash>
#include <QString>

#include <memory>

namespace sarvik::db {
class Administrator;
class AdminGroup;
} // namespace sarvik::db

namespace sarvik::backend {

class StoreEntityService;

// What an operator may do to other operators and groups, checked by every
// save that changes them: nobody gives or touches more than they hold, the
// main administrator (id 1 or "admin") stays active in its group, and
// nobody deactivates themselves or moves themselves to another group.
class OperatorProtection
{
public:
    // The current groups with their privileges, and who belongs where.
    struct Groups
    {
        QHash<int, std::shared_ptr<db::AdminGroup>> groups;
        QHash<int, common::PrivilegeSet> privileges; // by group id
        QHash<int, int> groupOf; // operator id -> group id
    };
    static Groups read(StoreEntityService& store);

    static bool isMainAdministrator(const db::Administrator& admin);
    // Whether a group holds nothing above the privileges; the pages every
    // operator has in full never count as more.
    static bool holdsNoMoreThan(const common::PrivilegeSet& group, const common::PrivilegeSet& holder);
};

} // namespace sarvik::backend
