#pragma once

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// The department, responsible users and department history dialogs. The
// department dialog saves through the page's save (UsersPageStore).
class DepartmentDialogsStore
{
public:
    explicit DepartmentDialogsStore(std::shared_ptr<StoreEntityService> store);

    // Current departments with their tree and members, and the current users.
    std::shared_ptr<common::DataSet> readForDepartmentDialog() const;
    // Current departments with their tree and responsible users, and the current users.
    std::shared_ptr<common::DataSet> readForResponsibleUsers() const;
    // Responsible-user links only, between current users and departments;
    // else APIException(InvalidData) or, for an end gone since,
    // APIException(ResourceNotAvailable). All or nothing.
    void saveResponsibleUsers(const std::shared_ptr<common::DataSet>& changes);
    // The current users with every department assignment they ever had, and
    // the departments with the tree for their paths.
    std::shared_ptr<common::DataSet> readHistory() const;
    // Changed bounds of recorded assignments: each record an assignment of
    // the same user and department with new ValidFrom and ValidTo. When it
    // was recorded and ended stays as stored, whatever the set says. Any
    // other change fails with APIException(InvalidData); an assignment not
    // stored with APIException(ResourceNotAvailable). All or nothing.
    void saveHistory(const std::shared_ptr<common::DataSet>& changes);

private:
    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
