#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IDashboardConfigurationDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QMap>

class QCheckBox;
class QGridLayout;

namespace sarvik::client {

namespace Ui {
class DashboardConfigurationDialog;
}

// Chooses which tiles and which notifications the operator's dashboard
// shows; Save writes the choice into the operator's dashboard settings,
// keeping the order and size of the tiles that stay and the notification
// types it does not offer.
class DashboardConfigurationDialog : public DialogBase,
                                     public common::ITypedDialogBase<common::IDashboardConfigurationDialog,
                                                                     common::details::IDashboardConfigurationDialogMeta>
{
    Q_OBJECT

public:
    DashboardConfigurationDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                 const QMap<QString, QVariant>& args);
    ~DashboardConfigurationDialog() override;

protected:
    void initUi() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    QLabel* getValidationLabel() override;

private:
    QCheckBox* addCheckBox(QGridLayout* grid, const QString& text, bool checked);

    Ui::DashboardConfigurationDialog* ui;
    QMap<int, QCheckBox*> widgetCheckBoxes;
    QMap<int, QCheckBox*> notificationCheckBoxes;
};

} // namespace sarvik::client
