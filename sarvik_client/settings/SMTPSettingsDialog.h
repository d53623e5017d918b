#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/dto/SMTPConnection.h"
#include "sarvik/common/ui/ISMTPSettingsDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <memory>

namespace sarvik::common {
class IEmailService;
}

namespace sarvik::client {

namespace Ui {
class SMTPSettingsDialog;
}

// The mail server settings. The stored password is never shown: an empty
// password field keeps it (for the same server, port and user). Saving and
// the connection test, which tries the saved settings, need full access to
// the settings page; others see the settings read-only. One operator at a
// time edits them: the dialog holds their editing lock while open.
class SMTPSettingsDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::ISMTPSettingsDialog, common::details::ISMTPSettingsDialogMeta>
{
    Q_OBJECT

public:
    // readOnly: shown only to be looked at, whatever the operator's rights.
    SMTPSettingsDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                       std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                       std::shared_ptr<common::IEmailService> email, bool readOnly);
    ~SMTPSettingsDialog() override;

protected:
    TaskPtr loadData() override;
    void initUi() override;
    TaskPtr persist() override;
    QLabel* getValidationLabel() override;
    void addLocks() override;

private:
    bool mayChange() const;
    void display();
    common::SMTPConnection collect() const;
    bool passwordMustBeTyped() const;
    void testConnection();

    Ui::SMTPSettingsDialog* ui;
    const std::shared_ptr<common::IEmailService> email;
    const bool lookOnly;
    common::SMTPConnection loaded;
    // The backend tells whether a password is stored, never which.
    bool passwordStored = false;
};

} // namespace sarvik::client
