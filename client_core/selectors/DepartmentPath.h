#pragma once

#include "porvane_client_core_export.h"

#include <QString>

#include <memory>

namespace sarvik::db {
class Department;
}

namespace sarvik::client {

// A department's place in the tree written as its names from the top.
class PORVANE_CLIENT_CORE_EXPORT DepartmentPath
{
public:
    // Between the names of a department path.
    static const QString separator;

    DepartmentPath() = delete;

    // "Company/IT/Support"; a parent loop ends the walk.
    static QString getDepartmentFullPath(const std::shared_ptr<db::Department>& department);
    // "-", or names of 3 to 50 characters joined by the separator.
    static bool validateDepartmentFullPath(QString path);
};

} // namespace sarvik::client
