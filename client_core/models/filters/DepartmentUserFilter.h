#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelFilter.h"

#include <QList>

namespace sarvik::db {
class Department;
}

namespace sarvik::client::core {

// Passes only the users of the listed departments, unless the filter is
// switched empty; with an empty list (and not switched empty) no user passes.
class PORVANE_CLIENT_CORE_EXPORT DepartmentUserFilter : public EntityModelFilter
{
    Q_OBJECT

public:
    explicit DepartmentUserFilter(QObject* parent = nullptr);

    // Removes a listed department, or appends it and makes the filter apply.
    void addOrRemoveDepartment(std::shared_ptr<db::Department> department);
    bool hasDepartment(std::shared_ptr<db::Department> department) const;
    QList<std::shared_ptr<db::Department>> getDepartments() const;
    void clearDepartments();
    // Switched empty, every row passes and the list is emptied.
    void setFilterEmpty(bool empty);

    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override;
    bool isFilterEmpty() override;

private:
    QList<std::shared_ptr<db::Department>> departments;
    bool filterEmpty = false;
};

} // namespace sarvik::client::core
