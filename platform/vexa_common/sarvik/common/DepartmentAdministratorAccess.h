#pragma once

#include "vexa_common_export.h"

#include "sarvik/db/DepartmentAdministratorsRelationAccessLevel.h"

#include <QMap>

#include <tuple>

namespace sarvik::common {

// The departments an operator administers, each with the level of its
// relation. An operator whose groups hold every privilege administers every
// department at the highest level.
struct VEXA_COMMON_EXPORT DepartmentAdministratorAccess
{
    bool allDepartments_ = false;
    // Department id -> DepartmentAdministratorsRelationAccessLevel value.
    QMap<int, int> departments_;

    db::DepartmentAdministratorsRelationAccessLevel accessTo(int departmentId) const;

    bool operator==(const DepartmentAdministratorAccess& other) const
    {
        return std::tie(allDepartments_, departments_) == std::tie(other.allDepartments_, other.departments_);
    }
    bool operator!=(const DepartmentAdministratorAccess& other) const { return !(*this == other); }
};

} // namespace sarvik::common
