#pragma once

#include "sarvik/common/CallbackHolder.h"

#include <QString>

#include <memory>

namespace sarvik::common {
template <typename T>
class Callback;
}

namespace sarvik::client {

class LockManager;
class PageBase;
class UsersPageMembers;

// The lock marks of the users page's members: the users another operator's
// editor holds, read anew whenever the user locks change. Main thread only.
class UsersPageUserLocks : public sarvik::common::CallbackHolder
{
public:
    // The page runs the reads and, with the members, outlives this.
    UsersPageUserLocks(PageBase& page, UsersPageMembers& members);
    ~UsersPageUserLocks() override;

    // Follows the lock manager's user locks from now on, beginning with a read.
    void follow(std::shared_ptr<LockManager> lockManager, const QString& token);

private:
    void request();

    PageBase& page;
    UsersPageMembers& members;
    std::shared_ptr<sarvik::common::Callback<void>> changed;
    std::shared_ptr<LockManager> lockManager;
};

} // namespace sarvik::client
