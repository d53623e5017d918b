/*
 * Shows the users of a set of departments that is switched on and off one by one. A separate flag
 * tells "no filter", where all users pass, from "nothing chosen", where none do.
 */
#include "models/filters/DepartmentUserFilter.h"

#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"

namespace sarvik::client::core {

DepartmentUserFilter::DepartmentUserFilter(QObject* parent) : EntityModelFilter(parent) {}

void DepartmentUserFilter::addOrRemoveDepartment(std::shared_ptr<db::Department> department)
{
    if (departments.contains(department)) {
        // Removing the last department leaves the flag alone, so the list then shows no users
        // instead of all of them.
        departments.removeAll(department);
    } else {
        departments << department;
        filterEmpty = false;
    }
    Q_EMIT invalidated();
}

bool DepartmentUserFilter::hasDepartment(std::shared_ptr<db::Department> department) const
{
    return departments.contains(department);
}

QList<std::shared_ptr<db::Department>> DepartmentUserFilter::getDepartments() const
{
    return departments;
}

void DepartmentUserFilter::clearDepartments()
{
    // This too leaves the flag as it is; setFilterEmpty(true) is the call that clears the list and
    // lets all users through.
    departments.clear();
    Q_EMIT invalidated();
}

void DepartmentUserFilter::setFilterEmpty(bool empty)
{
    filterEmpty = empty;
    if (empty)
        departments.clear();
    Q_EMIT invalidated();
}

bool DepartmentUserFilter::filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity)
{
    if (filterEmpty || !entity || entity->getType() != db::EntityType::User)
        return true;
    // No department shows its users: none is asked for his, which a full
    // tree did for each of 100,000 users.
    if (departments.isEmpty())
        return false;
    const auto* user = dynamic_cast<const db::User*>(entity.get());
    // Only the user's own department counts, so its parents being listed is not enough.
    return user && departments.contains(user->getDepartment());
}

bool DepartmentUserFilter::isFilterEmpty()
{
    return filterEmpty;
}

} // namespace sarvik::client::core
