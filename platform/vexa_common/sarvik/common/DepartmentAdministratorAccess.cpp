#include "sarvik/common/DepartmentAdministratorAccess.h"

#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"

namespace sarvik::common {

db::DepartmentAdministratorsRelationAccessLevel DepartmentAdministratorAccess::accessTo(int departmentId) const
{
    using Level = db::DepartmentAdministratorsRelationAccessLevel;
    if (allDepartments_)
        return Level::Modify;
    const int level = departments_.value(departmentId, int(Level::NoAccess));
    return Level(qBound(int(Level::NoAccess), level, int(Level::Modify)));
}

QList<int>
DepartmentAdministratorAccess::getDepartmentIds(const QList<db::DepartmentAdministratorsRelationAccessLevel>& levels,
                                                AdminAccessLevel, bool) const
{
    QList<int> ids;
    for (auto it = departments_.cbegin(); it != departments_.cend(); ++it) {
        if (levels.contains(accessTo(it.key())))
            ids.append(it.key());
    }
    return ids;
}

QList<std::shared_ptr<db::User>>
DepartmentAdministratorAccess::getUsersWithReadAccess(const QList<std::shared_ptr<db::User>>& users, const QDate& from,
                                                      const QDate& to, AdminAccessLevel, bool) const
{
    if (allDepartments_)
        return users;
    const auto readable = [this](const std::shared_ptr<db::User>& user, const QDate& day) {
        const auto department = WorktimeHelper::getDepartmentOfUserAt(user, day);
        return department && accessTo(department->getId()) >= db::DepartmentAdministratorsRelationAccessLevel::Read;
    };
    QList<std::shared_ptr<db::User>> kept;
    for (const auto& user : users) {
        if (user && (readable(user, from) || readable(user, to)))
            kept.append(user);
    }
    return kept;
}

} // namespace sarvik::common
