#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IBruteforceBannedUsersDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <memory>

namespace sarvik::common {
class IUsersAPIService;
}

namespace sarvik::client {

namespace core {
class EntityModel;
}

namespace Ui {
class BruteforceBannedUsersDialog;
}

// Lists the users whose password-cracking ban has not ended yet and lets an
// operator with write access to the users page lift a ban at once. The list
// is loaded once; a lifted ban leaves it.
class BruteforceBannedUsersDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IBruteforceBannedUsersDialog,
                                      common::details::IBruteforceBannedUsersDialogMeta>
{
    Q_OBJECT

public:
    BruteforceBannedUsersDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                std::shared_ptr<common::IUsersAPIService> usersService);
    ~BruteforceBannedUsersDialog() override;

protected:
    void initModels() override;
    void initUi() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    QLabel* getValidationLabel() override;

private:
    void liftBan(const QModelIndex& index);
    void reportLiftFailure(const TaskPtr& task);

    const std::shared_ptr<common::IUsersAPIService> usersService;
    Ui::BruteforceBannedUsersDialog* ui;
    core::EntityModel* tableModel = nullptr;
};

} // namespace sarvik::client
