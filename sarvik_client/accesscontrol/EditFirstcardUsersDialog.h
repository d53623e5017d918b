#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IEditFirstCardUsersDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <memory>

namespace sarvik::common {
class IAccessControlAPIService;
}

namespace sarvik::db {
class Door;
}

namespace sarvik::client {

namespace core {
class CheckableEntityModel;
class EntitySelector;
} // namespace core

namespace Ui {
class EditFirstcardUsersDialog;
}

// Replaces the managers (first-card users) of one door by the checked users.
// A door whose profile needs managers keeps at least one.
class EditFirstcardUsersDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IEditFirstCardUsersDialog, common::details::IEditFirstCardUsersDialogMeta>
{
    Q_OBJECT

public:
    EditFirstcardUsersDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                             std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                             std::shared_ptr<common::IAccessControlAPIService> accessControlService);
    ~EditFirstcardUsersDialog() override;

    // An id the loaded data do not hold closes the dialog after a message.
    void setDoorId(int doorId) override;

protected:
    void initModels() override;
    void initUi() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    bool accepting() override;

private:
    void replaceManagers();

    const std::shared_ptr<common::IAccessControlAPIService> accessControlService;
    std::shared_ptr<db::Door> door;
    core::CheckableEntityModel* usersModel = nullptr;
    core::EntitySelector* usersSelector = nullptr;
    Ui::EditFirstcardUsersDialog* ui;
};

} // namespace sarvik::client
