#pragma once

#include <memory>

namespace sarvik::db {
class AdminGroup;
}

namespace sarvik::client {

namespace core {
class IAuthContext;
}

// Whether the logged-in operator holds every privilege of the group at the
// group's own level: nobody touches an operator or group holding more.
bool holdsPrivilegesOf(core::IAuthContext& auth, const db::AdminGroup& group);

// Whether the logged-in operator may give the group: an all-privileges group
// only when it is the operator's own, any other when its privileges are held.
bool mayGiveGroup(core::IAuthContext& auth, const db::AdminGroup& group);

} // namespace sarvik::client
