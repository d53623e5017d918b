#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/DepartmentAdministratorAccess.h"
#include "sarvik/common/dto/PrivilegeSet.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

namespace sarvik::common {

class Privilege;

// The queries of an operator's privilege set. A set with all privileges
// grants full access to everything; otherwise a privilege without a record
// has no access.
VEXA_COMMON_EXPORT db::AdminPrivilegeAccessLevel getAccessLevel(const PrivilegeSet& privileges,
                                                                const Privilege& privilege);
// Whether the privilege is held at the level or higher.
VEXA_COMMON_EXPORT bool requirePrivilege(const PrivilegeSet& privileges, const Privilege& privilege,
                                         db::AdminPrivilegeAccessLevel level);
// The departments the operator administers.
VEXA_COMMON_EXPORT DepartmentAdministratorAccess getDepartmentAdministratorAccessLevel(const PrivilegeSet& privileges);
// Records a group's level for a key; of several groups the highest level counts.
VEXA_COMMON_EXPORT void grantPrivilege(PrivilegeSet& privileges, const QString& key,
                                       db::AdminPrivilegeAccessLevel level);

} // namespace sarvik::common
