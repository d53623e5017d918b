/*
 * Answers which departments and users an administrator may read or modify. departments_ holds a
 * level per department id, and allDepartments_ overrides it with full access. Questions about
 * users go through the departments they belong to on the given dates, and an invalid end date
 * stands for the single day from. The checks compare levels with < and >=, so the enum must keep
 * NoAccess below Read and Read below Modify.
 */
#include "sarvik/common/DepartmentAdministratorAccess.h"

#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"

namespace sarvik::common {

namespace {

using Level = db::DepartmentAdministratorsRelationAccessLevel;

// Deep enough for any real tree; stops a parent cycle in stored data.
constexpr int MaxDepartmentDepth = 64;

} // namespace

Level DepartmentAdministratorAccess::accessTo(int departmentId) const
{
    if (allDepartments_)
        return Level::Modify;
    const int level = departments_.value(departmentId, int(Level::NoAccess));
    // A stored number outside the enum's range is pulled to the nearest end, so a value above
    // Modify counts as Modify.
    return Level(qBound(int(Level::NoAccess), level, int(Level::Modify)));
}

Level DepartmentAdministratorAccess::accessTo(const std::shared_ptr<db::Department>& department, bool inherited) const
{
    if (allDepartments_)
        return Level::Modify;
    auto current = department;
    // Climbs from the department to its parents, and the nearest entry decides, even a lower one:
    // with Modify on the parent and NoAccess on the child, the child gets NoAccess. Without
    // inherited only the department itself is looked up.
    for (int depth = 0; current && depth < MaxDepartmentDepth; ++depth) {
        if (departments_.contains(current->getId()))
            return accessTo(current->getId());
        if (!inherited)
            break;
        current = current->getParent();
    }
    return Level::NoAccess;
}

// Lists only departments with an entry of their own, not children that would inherit a level.
QList<int> DepartmentAdministratorAccess::getDepartmentIds(const QList<Level>& levels, AdminAccessLevel, bool) const
{
    QList<int> ids;
    for (auto it = departments_.cbegin(); it != departments_.cend(); ++it) {
        if (levels.contains(accessTo(it.key())))
            ids.append(it.key());
    }
    return ids;
}

bool DepartmentAdministratorAccess::canReadUser(const std::shared_ptr<db::User>& user, const QDate& from,
                                                const QDate& to, AdminAccessLevel, bool inherited) const
{
    if (!user)
        return false;
    if (allDepartments_)
        return true;
    const auto readableOn = [&](const QDate& day) {
        return accessTo(WorktimeHelper::getDepartmentOfUserAt(user, day), inherited) >= Level::Read;
    };
    // Access on the first or the last day is enough; the days between are not looked at.
    return readableOn(from) || readableOn(to.isValid() ? to : from);
}

bool DepartmentAdministratorAccess::canModifyUser(const std::shared_ptr<db::User>& user, const QDate& from,
                                                  const QDate& to, AdminAccessLevel, bool inherited) const
{
    if (!user)
        return false;
    if (allDepartments_)
        return true;
    // Stricter than reading: one department of the period below Modify refuses the whole, and so
    // does a period without departments.
    const auto departments = WorktimeHelper::getAllDepartmentsOfUserBetween(user, from, to.isValid() ? to : from, true);
    if (departments.isEmpty())
        return false;
    for (const auto& department : departments) {
        if (accessTo(department.first, inherited) < Level::Modify)
            return false;
    }
    return true;
}

QList<std::shared_ptr<db::User>>
DepartmentAdministratorAccess::getUsersWithReadAccess(const QList<std::shared_ptr<db::User>>& users, const QDate& from,
                                                      const QDate& to, AdminAccessLevel accessLevel,
                                                      bool inherited) const
{
    QList<std::shared_ptr<db::User>> kept;
    for (const auto& user : users) {
        if (canReadUser(user, from, to, accessLevel, inherited))
            kept.append(user);
    }
    return kept;
}

QMap<int, DepartmentAdministratorAccess::DateRanges>
DepartmentAdministratorAccess::getDatesWithoutReadAccessByUsers(const QList<std::shared_ptr<db::User>>& users,
                                                                const QDate& from, const QDate& to,
                                                                AdminAccessLevel accessLevel, bool inherited) const
{
    QMap<int, DateRanges> missing;
    if (allDepartments_ || !from.isValid())
        return missing;
    const QDate last = to.isValid() ? to : from;
    for (const auto& user : users) {
        if (!user)
            continue;
        DateRanges runs;
        // Asks day by day and joins neighbouring days: no access on 3, 4, 5 and 9 March gives the
        // runs 3 to 5 and 9 to 9. Users readable throughout get no entry.
        for (QDate day = from; day <= last; day = day.addDays(1)) {
            if (canReadUser(user, day, day, accessLevel, inherited))
                continue;
            if (!runs.isEmpty() && runs.last().second == day.addDays(-1))
                runs.last().second = day;
            else
                runs.append({day, day});
        }
        if (!runs.isEmpty())
            missing.insert(user->getId(), runs);
    }
    return missing;
}

QList<std::shared_ptr<db::User>>
DepartmentAdministratorAccess::getUsersWithFullAccess(const QList<std::shared_ptr<db::User>>& users, const QDate& from,
                                                      const QDate& to, AdminAccessLevel accessLevel,
                                                      bool inherited) const
{
    QList<std::shared_ptr<db::User>> kept;
    for (const auto& user : users) {
        if (canModifyUser(user, from, to, accessLevel, inherited))
            kept.append(user);
    }
    return kept;
}

// Modify on each listed department does not count here; only the blanket right does.
bool DepartmentAdministratorAccess::getHasFullAccess(AdminAccessLevel, bool) const
{
    return allDepartments_;
}

} // namespace sarvik::common
