#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/AdminAccessLevel.h"
#include "sarvik/db/DepartmentAdministratorsRelationAccessLevel.h"

#include <QDate>
#include <QList>
#include <QMap>

#include <memory>
#include <tuple>

namespace sarvik::db {
class User;
}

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

    // The departments held at one of the levels, in id order. An operator of
    // all departments holds no list: the caller asks its own store for them.
    // The page set and the last flag do not narrow the list yet.
    QList<int> getDepartmentIds(const QList<db::DepartmentAdministratorsRelationAccessLevel>& levels,
                                AdminAccessLevel accessLevel, bool inherited) const;
    // The users the operator may read: those in a department held at least
    // for reading on the first or the last day, in the given order.
    QList<std::shared_ptr<db::User>> getUsersWithReadAccess(const QList<std::shared_ptr<db::User>>& users,
                                                            const QDate& from, const QDate& to,
                                                            AdminAccessLevel accessLevel, bool inherited) const;

    bool operator==(const DepartmentAdministratorAccess& other) const
    {
        return std::tie(allDepartments_, departments_) == std::tie(other.allDepartments_, other.departments_);
    }
    bool operator!=(const DepartmentAdministratorAccess& other) const { return !(*this == other); }
};

} // namespace sarvik::common
