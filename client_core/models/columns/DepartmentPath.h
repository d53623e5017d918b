#pragma once

#include <QString>

#include <memory>

namespace sarvik::db {
class Department;
}

namespace sarvik::client::core {

// The path of a department in the department tree, as the user columns show it.
class DepartmentPath
{
public:
    // The names from the top-most department down to this one, joined by
    // " / "; empty without a department. A parent loop ends the walk.
    static QString of(const std::shared_ptr<db::Department>& department);
};

} // namespace sarvik::client::core
