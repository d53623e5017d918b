#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelFilter.h"

#include <QList>

namespace sarvik::db {
class Department;
}

namespace sarvik::client::core {

// Hides the listed departments (with the subtrees they were added with).
class PORVANE_CLIENT_CORE_EXPORT DepartmentFilter : public EntityModelFilter
{
    Q_OBJECT

public:
    explicit DepartmentFilter(QObject* parent = nullptr);

    // Adds the department and every department below it. Emits nothing: the
    // page adds what it needs, then has the model filter again.
    void addFilteredDepartment(std::shared_ptr<db::Department> department);
    void clearDepartments();

    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override;
    bool isFilterEmpty() override;

private:
    QList<std::shared_ptr<db::Department>> departments;
};

} // namespace sarvik::client::core
