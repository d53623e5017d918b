#pragma once

#include "users/DepartmentDialogBase.h"

namespace sarvik::client {

// The department dialog as the program shows it: its sections one above the
// other, in a narrow window in the middle of the screen.
class DepartmentDialogVexa : public DepartmentDialogBase
{
    Q_OBJECT

public:
    DepartmentDialogVexa(std::shared_ptr<core::SessionServiceBundle> bundle,
                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         std::shared_ptr<common::IUsersAPIService> usersService, QList<int> departmentIds);
    ~DepartmentDialogVexa() override;

protected:
    void initUi() override;
};

} // namespace sarvik::client
