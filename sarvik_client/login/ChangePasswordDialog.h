#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IChangePasswordDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

namespace sarvik::common {
class IAuthenticationService;
}

namespace sarvik::client {

namespace Ui {
class ChangePasswordDialog;
}

// The logged-in operator's own settings: full name, e-mail address,
// language, and a change of password. Arguments: "OldPassword" (text),
// "EmailStart" and "MustChangePassword" (bool).
class ChangePasswordDialog : public DialogBase, public common::ITypedDialogBase<common::IChangePasswordDialog>
{
    Q_OBJECT

public:
    ChangePasswordDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         std::shared_ptr<common::IAuthenticationService> authenticationService,
                         const QMap<QString, QVariant>& arguments);
    ~ChangePasswordDialog() override;

protected:
    void initUi() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    bool accepting() override;
    TaskPtr acceptingAsync() override;
    QLabel* getValidationLabel() override;

private:
    void onOpened();
    bool refuse(const QString& message, std::initializer_list<QWidget*> fields);

    Ui::ChangePasswordDialog* const ui;
    const std::shared_ptr<common::IAuthenticationService> authenticationService;
    QString oldPassword;
    bool emailStart = false;
    bool emailTaken = false;
    bool mustChangePassword = false;
};

} // namespace sarvik::client
