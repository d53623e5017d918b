#include "sarvik/common/DepartmentAdministratorAccess.h"

namespace sarvik::common {

db::DepartmentAdministratorsRelationAccessLevel DepartmentAdministratorAccess::accessTo(int departmentId) const
{
    using Level = db::DepartmentAdministratorsRelationAccessLevel;
    if (allDepartments_)
        return Level::Modify;
    const int level = departments_.value(departmentId, int(Level::NoAccess));
    return Level(qBound(int(Level::NoAccess), level, int(Level::Modify)));
}

} // namespace sarvik::common
