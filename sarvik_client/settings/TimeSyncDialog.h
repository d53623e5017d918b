#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/ITimeSyncDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <memory>

namespace sarvik::common {
class ISettingsAPIService;
class ITerminalAPIService;
} // namespace sarvik::common

namespace sarvik::client {

class DeviceCommandRows;

namespace Ui {
class TimeSyncDialog;
}

// Sets the clock of every active, initialised controller and terminal to
// the server's time as soon as it has listed them; a row is done once its
// device confirms and fails when no confirmation came 3 seconds after the
// request. A failed request is told.
class TimeSyncDialog : public DialogBase,
                       public common::ITypedDialogBase<common::ITimeSyncDialog, common::details::ITimeSyncDialogMeta>
{
    Q_OBJECT

public:
    static constexpr int TimeoutMs = 3000;

    TimeSyncDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                   std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                   std::shared_ptr<common::ISettingsAPIService> settingsApi,
                   std::shared_ptr<common::ITerminalAPIService> terminalApi);
    ~TimeSyncDialog() override;

protected:
    TaskPtr loadData() override;
    void initUi() override;

private Q_SLOTS:
    // Synchronises again; no widget offers it.
    void onStartButtonClicked();
    void onAcuTimeSet(int acuId);
    void onTerminalTimeSet(int terminalId);

private:
    const std::shared_ptr<common::ISettingsAPIService> settingsApi;
    const std::shared_ptr<common::ITerminalAPIService> terminalApi;
    Ui::TimeSyncDialog* ui;
    std::unique_ptr<DeviceCommandRows> rows;
};

} // namespace sarvik::client
