#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/AdminAccessLevel.h"
#include "sarvik/db/DepartmentAdministratorsRelationAccessLevel.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QPair>

#include <memory>
#include <tuple>

namespace sarvik::db {
class Department;
class User;
} // namespace sarvik::db

namespace sarvik::common {

// The departments an operator administers, each with the level of its
// relation. An operator whose groups hold every privilege administers every
// department at the highest level.
//
// A user is readable over some days when a department the user belongs to
// on the first or the last of them is held at least for reading; modifiable
// when the user belongs to some department in those days and every such
// department is held for modifying. With inherited, a department not held
// itself takes the level of its nearest held parent. Users outside every
// department are only an all-departments operator's. The page set does not
// narrow the answers: the departments are held for all pages alike.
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
    // The users the operator may read over the days, in the given order.
    QList<std::shared_ptr<db::User>> getUsersWithReadAccess(const QList<std::shared_ptr<db::User>>& users,
                                                            const QDate& from, const QDate& to,
                                                            AdminAccessLevel accessLevel, bool inherited) const;

    bool canReadUser(const std::shared_ptr<db::User>& user, const QDate& from, const QDate& to,
                     AdminAccessLevel accessLevel, bool inherited) const;
    bool canModifyUser(const std::shared_ptr<db::User>& user, const QDate& from, const QDate& to,
                       AdminAccessLevel accessLevel, bool inherited) const;
    // The users the operator may modify over the days, in the given order.
    QList<std::shared_ptr<db::User>> getUsersWithFullAccess(const QList<std::shared_ptr<db::User>>& users,
                                                            const QDate& from, const QDate& to,
                                                            AdminAccessLevel accessLevel, bool inherited) const;
    // Per user id, the runs of days (first, last) between from and to on
    // which the operator may not read the user; users read on every day of
    // the period are left out.
    using DateRanges = QList<QPair<QDate, QDate>>;
    QMap<int, DateRanges> getDatesWithoutReadAccessByUsers(const QList<std::shared_ptr<db::User>>& users,
                                                           const QDate& from, const QDate& to,
                                                           AdminAccessLevel accessLevel, bool inherited) const;
    // Whether the operator modifies every department.
    bool getHasFullAccess(AdminAccessLevel accessLevel, bool inherited) const;
    // The department's level, from its nearest held parent with inherited.
    db::DepartmentAdministratorsRelationAccessLevel accessTo(const std::shared_ptr<db::Department>& department,
                                                             bool inherited) const;

    bool operator==(const DepartmentAdministratorAccess& other) const
    {
        return std::tie(allDepartments_, departments_) == std::tie(other.allDepartments_, other.departments_);
    }
    bool operator!=(const DepartmentAdministratorAccess& other) const { return !(*this == other); }
};

} // namespace sarvik::common
