#include "models/filters/DepartmentFilter.h"

#include "sarvik/db/Department.h"

#include <QSet>

#include <functional>

namespace sarvik::client::core {

DepartmentFilter::DepartmentFilter(QObject* parent) : EntityModelFilter(parent) {}

void DepartmentFilter::addFilteredDepartment(std::shared_ptr<db::Department> department)
{
    // Depth first; a department met again on the way down ends that branch,
    // so a cycle in the parent relation cannot recurse without end.
    QSet<const db::Department*> visited;
    std::function<void(const std::shared_ptr<db::Department>&)> add = [&](const std::shared_ptr<db::Department>& node) {
        if (!node || visited.contains(node.get()))
            return;
        visited.insert(node.get());
        departments << node;
        for (const auto& child : node->getSubDepartments())
            add(child);
    };
    add(department);
}

void DepartmentFilter::clearDepartments()
{
    departments.clear();
    Q_EMIT invalidated();
}

bool DepartmentFilter::filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity)
{
    if (!dynamic_cast<const db::Department*>(entity.get()))
        return true;
    for (const auto& department : qAsConst(departments)) {
        if (department == entity)
            return false;
    }
    return true;
}

bool DepartmentFilter::isFilterEmpty()
{
    return false;
}

} // namespace sarvik::client::core
