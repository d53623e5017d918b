#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IAssignResponsibleUsersDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <memory>

namespace sarvik::common {
class IUsersAPIService;
}

namespace sarvik::client {

namespace core {
class CheckableEntityModel;
class DepartmentUserSelectorModel;
class EntitySelector;
} // namespace core

namespace Ui {
class AssignResponsibleUsersDialog;
}

// Replaces the responsible users of every checked department by the checked
// users, after a warning; Cancel there keeps the dialog open. It loads its
// own copy of the departments and users.
class AssignResponsibleUsersDialog : public DialogBase,
                                     public common::ITypedDialogBase<common::IAssignResponsibleUsersDialog,
                                                                     common::details::IAssignResponsibleUsersDialogMeta>
{
    Q_OBJECT

public:
    AssignResponsibleUsersDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                 std::shared_ptr<common::IUsersAPIService> usersService);
    ~AssignResponsibleUsersDialog() override;

protected:
    void initModels() override;
    void initUi() override;
    void addLocks() override;
    TaskPtr loadData() override;
    bool accepting() override;
    TaskPtr persist() override;
    QLabel* getValidationLabel() override;
    void onErrorsCleared() override;

private:
    void populateModels();
    // Whether the operator agrees that the lists are replaced.
    bool confirmOverwrite();
    void overwriteResponsibleUsers();

    const std::shared_ptr<common::IUsersAPIService> usersService;
    Ui::AssignResponsibleUsersDialog* ui;
    const bool canEdit;
    core::DepartmentUserSelectorModel* departmentsModel = nullptr;
    core::CheckableEntityModel* usersModel = nullptr;
    core::EntitySelector* departmentsSelector = nullptr;
    core::EntitySelector* responsibleUsersSelector = nullptr;
};

} // namespace sarvik::client
