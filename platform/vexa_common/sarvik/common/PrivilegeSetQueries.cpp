/*
 * Answers access questions from the key-to-level records of a privilege set and merges group
 * levels into them. requirePrivilege goes through getAccessLevel, so the all-privileges flag and
 * the clamping hold for both.
 */
#include "sarvik/common/PrivilegeSetQueries.h"

#include "sarvik/common/Privilege.h"

namespace sarvik::common {

db::AdminPrivilegeAccessLevel getAccessLevel(const PrivilegeSet& privileges, const Privilege& privilege)
{
    if (privileges.hasAllPrivileges_)
        return db::AdminPrivilegeAccessLevel::FullAccess;
    const int level = privileges.levels_.value(privilege.getKey(), int(db::AdminPrivilegeAccessLevel::NoAccess));
    // A stored number outside the known range is pulled to the nearest end, so the cast yields a
    // level within it.
    return db::AdminPrivilegeAccessLevel(
        qBound(int(db::AdminPrivilegeAccessLevel::NoAccess), level, int(db::AdminPrivilegeAccessLevel::FullAccess)));
}

bool requirePrivilege(const PrivilegeSet& privileges, const Privilege& privilege, db::AdminPrivilegeAccessLevel level)
{
    return int(getAccessLevel(privileges, privilege)) >= int(level);
}

DepartmentAdministratorAccess getDepartmentAdministratorAccessLevel(const PrivilegeSet& privileges)
{
    // Every privilege administers every department; the records do not matter then.
    if (privileges.hasAllPrivileges_)
        return DepartmentAdministratorAccess{true, {}};
    return DepartmentAdministratorAccess{false, privileges.departments_};
}

void grantPrivilege(PrivilegeSet& privileges, const QString& key, db::AdminPrivilegeAccessLevel level)
{
    if (key.isEmpty())
        return;
    // The index operator adds a missing key with 0, and qMax can then only raise it, so the groups
    // may come in any order.
    int& stored = privileges.levels_[key];
    stored = qMax(stored, int(level));
}

} // namespace sarvik::common
