#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IPasswordDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <memory>

namespace sarvik::common {
class ISettingsAPIService;
class ISettingsService;
class ITerminalAPIService;
} // namespace sarvik::common

namespace sarvik::client {

class DeviceCommandRows;

namespace Ui {
class PasswordDialog;
}

// Sets or removes the password of every active, initialised controller and
// terminal at once: the devices get the MD5 digest of the entry (the digest
// of nothing for no password), which the backend stores as the password of
// controllers added later. A row is done once its device confirms and
// fails when no confirmation came 3 seconds after its send. The entry is
// cleared once hashed; the stored digest is never shown.
class PasswordDialog : public DialogBase,
                       public common::ITypedDialogBase<common::IPasswordDialog, common::details::IPasswordDialogMeta>
{
    Q_OBJECT

public:
    static constexpr int TimeoutMs = 3000;
    // Shorter entries are refused.
    static constexpr int MinimumLength = 3;

    PasswordDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                   std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                   std::shared_ptr<common::ISettingsService> settingsService,
                   std::shared_ptr<common::ISettingsAPIService> settingsApi,
                   std::shared_ptr<common::ITerminalAPIService> terminalApi);
    ~PasswordDialog() override;

protected:
    TaskPtr loadData() override;
    void initUi() override;

private Q_SLOTS:
    void onStartButtonClicked();
    void onAcuPasswordSet(int acuId);
    void onTerminalPasswordSet(int terminalId);
    void onRadioButtonToggled(bool checked);

private:
    void send(const QByteArray& digest);

    const std::shared_ptr<common::ISettingsService> settingsService;
    const std::shared_ptr<common::ISettingsAPIService> settingsApi;
    const std::shared_ptr<common::ITerminalAPIService> terminalApi;
    Ui::PasswordDialog* ui;
    std::unique_ptr<DeviceCommandRows> rows;
};

} // namespace sarvik::client
