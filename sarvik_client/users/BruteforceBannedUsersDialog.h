/*
 * Declares the user variant of the lockout dialog, which adds a form and the users service to the
 * base and overrides its hooks.
 */
#pragma once

#include "users/BruteforceBannedDialogBase.h"

#include "sarvik/common/ui/IBruteforceBannedUsersDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <memory>

namespace sarvik::common {
class IUsersAPIService;
}

namespace sarvik::client {

namespace Ui {
class BruteforceBannedUsersDialog;
}

// The users whose ban has not ended yet; an operator with write access to
// the users page lifts a ban.
class BruteforceBannedUsersDialog : public BruteforceBannedDialogBase,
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
    // Has to build the form and then call setUpList, because the base cannot reach the widgets by
    // itself.
    void initUi() override;
    QList<core::EntityModelColumn*> makeColumns() override;
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>> loadBans() override;
    // Returns the task without running it; the base attaches its handlers first.
    TaskPtr liftBans(const QList<int>& ids) override;
    common::Privilege liftingPrivilege() const override;
    Texts texts() const override;

private:
    // Shared with whoever created the dialog, and required: the constructor asserts that it is
    // set.
    const std::shared_ptr<common::IUsersAPIService> usersService;
    // Owned by this class and deleted in its destructor.
    Ui::BruteforceBannedUsersDialog* ui;
};

} // namespace sarvik::client
