#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IDepartmentDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QList>

#include <memory>

namespace sarvik::common {
class IUsersAPIService;
}

namespace sarvik::db {
class Department;
}

namespace sarvik::client {

namespace core {
class CheckableEntityModel;
class DepartmentFilter;
class DepartmentUserFilter;
class DepartmentUserSelectorModel;
class EntitySelector;
} // namespace core

namespace Ui {
class DepartmentDialogBase;
}

// Edits one department (one id): its name, payroll code, parent and
// members; adds a new one when opened with no id; with several ids it only
// names them. It loads its own copy of the departments and users and saves
// its changes through the users-and-departments page's save.
class DepartmentDialogBase
    : public DialogBase,
      public common::ITypedDialogBase<common::IDepartmentDialog, common::details::IDepartmentDialogMeta>
{
    Q_OBJECT

public:
    DepartmentDialogBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         std::shared_ptr<common::IUsersAPIService> usersService, QList<int> departmentIds);
    ~DepartmentDialogBase() override;

    // The department edited or added; null with several ids.
    std::shared_ptr<db::Department> editedDepartment() const;

protected:
    void initModels() override;
    void initUi() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    virtual void populateModels();
    // Writes the parent and member choices into the department.
    virtual void applyToDepartment();
    QLabel* getValidationLabel() override;
    void onErrorsCleared() override;

    Ui::DepartmentDialogBase* ui;

private:
    void initSingleDepartment();
    void initSeveralDepartments();
    void addNameRules();
    bool nameTakenAtChosenLevel() const;
    std::shared_ptr<db::Department> chosenParent() const;
    void filterMembersToOwnDepartment();
    void makeReadOnly();

    const QList<int> departmentIds;
    const std::shared_ptr<common::IUsersAPIService> usersService;
    const bool canEdit;
    std::shared_ptr<db::Department> department;
    core::DepartmentUserSelectorModel* parentModel = nullptr;
    core::CheckableEntityModel* membersModel = nullptr;
    core::DepartmentUserFilter* membersFilter = nullptr;
    core::DepartmentFilter* parentFilter = nullptr;
    core::EntitySelector* parentSelector = nullptr;
    core::EntitySelector* membersSelector = nullptr;
};

} // namespace sarvik::client
