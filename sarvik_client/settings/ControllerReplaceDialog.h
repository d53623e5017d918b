#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/dto/ACUDiscoveryResponse.h"
#include "sarvik/common/ui/IControllerReplaceDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class QSortFilterProxyModel;

namespace sarvik::common {
class ISettingsAPIService;
class ISettingsService;
} // namespace sarvik::common

namespace sarvik::client {

class DiscoveryDialogTableModel;

namespace core {
class ITaskRegistry;
}

namespace Ui {
class ControllerReplaceDialog;
}

// Replaces a registered controller by a discovered device or by one the
// operator describes; the backend carries the configuration over and
// deletes the replaced controller. The set of controllers stays locked for
// writing while the dialog is open.
class ControllerReplaceDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IControllerReplaceDialog, common::details::IControllerReplaceDialogMeta>
{
    Q_OBJECT

public:
    ControllerReplaceDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                            std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                            std::shared_ptr<core::ITaskRegistry> taskRegistry,
                            std::shared_ptr<common::ISettingsService> settingsService,
                            std::shared_ptr<common::ISettingsAPIService> settings);
    ~ControllerReplaceDialog() override;

    void setControllerToReplace(int acuId, const QString& serialText, const QString& name) override;

protected:
    void initUi() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    bool accepting() override;

private Q_SLOTS:
    void onControllerDiscovered(const sarvik::common::ACUDiscoveryResponse& response);
    void onDiscoveryPercentChanged(float percent);
    void on_startButton_clicked();
    void on_stopButton_clicked();
    void enableManualReplacement(bool checked);
    void onCustomHostToggled(bool checked);
    void onManualIpAddressChanged(int state);

private:
    void initTable();
    void addRow(const common::ACUDiscoveryResponse& response);
    common::ACUDiscoveryResponse manualResponse() const;
    // The manual description, or the first selected row's device; empty
    // with neither.
    std::optional<common::ACUDiscoveryResponse> candidate() const;
    // Why the manual description cannot go out; empty when it can.
    QString manualEntryProblem() const;
    bool isRegistered(const QString& serial) const;
    // The serial and connection choice of a device described by hand.
    QList<QWidget*> manualWidgets() const;
    QList<QWidget*> addressWidgets() const;
    void warn(const QString& text);

    const std::shared_ptr<core::ITaskRegistry> taskRegistry;
    const std::shared_ptr<common::ISettingsAPIService> settings;
    Ui::ControllerReplaceDialog* ui;
    DiscoveryDialogTableModel* model = nullptr;
    QSortFilterProxyModel* proxy = nullptr;
    QList<common::ACUDiscoveryResponse> discovered;
    QSet<QString> known;
    bool discovering = false;
    int replacedId = 0;
    QString replacedSerial;
    QString replacedName;
};

} // namespace sarvik::client
