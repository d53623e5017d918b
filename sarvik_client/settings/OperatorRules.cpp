/*
 * Compares a group's current privilege records with the rights of the logged-in operator; the
 * second check builds on the first.
 */
#include "settings/OperatorRules.h"

#include "session/IAuthContext.h"

#include "sarvik/common/Privilege.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminPrivilege.h"

namespace sarvik::client {

bool holdsPrivilegesOf(core::IAuthContext& auth, const db::AdminGroup& group)
{
    const auto privileges = group.getPrivileges(common::EntityQueryMethod::Current);
    // A group without any record passes, since all_of over an empty list is true.
    return std::all_of(privileges.cbegin(), privileges.cend(), [&auth](const auto& privilege) {
        return auth.requirePrivilege(common::Privilege::fromKey(privilege->getPrivilege()),
                                     privilege->getAccessLevel());
    });
}

bool mayGiveGroup(core::IAuthContext& auth, const db::AdminGroup& group)
{
    // Ownership is decided by name.
    if (group.getHasAllPrivileges() && group.getName() != auth.getLoggedInAdminGroupName())
        return false;
    return holdsPrivilegesOf(auth, group);
}

} // namespace sarvik::client
