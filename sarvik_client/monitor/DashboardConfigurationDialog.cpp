#include "monitor/DashboardConfigurationDialog.h"

#include "ui_DashboardConfigurationDialog.h"

#include "helpers/uihelper.h"
#include "monitor/DashboardSettingsHelpers.h"

#include "qorb/common/AsyncTaskService.h"

#include <QCheckBox>
#include <QPushButton>

#include <algorithm>

namespace sarvik::client {

DashboardConfigurationDialog::DashboardConfigurationDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                           const QMap<QString, QVariant>& args)
    : DialogBase(std::move(bundle), std::move(taskService), args, nullptr), ui(new Ui::DashboardConfigurationDialog)
{
    signalObject();
}

DashboardConfigurationDialog::~DashboardConfigurationDialog()
{
    delete ui;
}

DialogBase::TaskPtr DashboardConfigurationDialog::loadData()
{
    return getTaskService()->createNoOpTask();
}

// The settings are the operator's own: nothing to lock.
void DashboardConfigurationDialog::addLocks() {}

QLabel* DashboardConfigurationDialog::getValidationLabel()
{
    return ui->validationLabel;
}

void DashboardConfigurationDialog::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty({ui->dashboardGroupBox, ui->notificationGroupBox}, "dialog-header",
                               QStringLiteral("h3"));
    uihelper::setStyleProperty(ui->buttonBox->button(QDialogButtonBox::Save), "highlight", QStringLiteral("default"),
                               true);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &DashboardConfigurationDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &DashboardConfigurationDialog::reject);
    const QList<DashboardWidgetEntry> entries = getDashboardWidgetEntries(*adminPreferenceCache);
    const QList<int> enabled = getDashboardNotificationTypes(*adminPreferenceCache);
    for (const int type : getSupportedDashboardWidgetTypes()) {
        const bool shown = std::any_of(entries.begin(), entries.end(),
                                       [type](const DashboardWidgetEntry& entry) { return entry.type == type; });
        widgetCheckBoxes.insert(type, addCheckBox(ui->widgetsGrid, dashboardWidgetTypeName(type), shown));
    }
    for (const int type : getDefaultDashboardNotificationTypes())
        notificationCheckBoxes.insert(
            type, addCheckBox(ui->notificationsGrid, dashboardNotificationTypeName(type), enabled.contains(type)));
}

QCheckBox* DashboardConfigurationDialog::addCheckBox(QGridLayout* grid, const QString& text, bool checked)
{
    auto* box = new QCheckBox(text, this);
    box->setChecked(checked);
    const int n = grid->count();
    grid->addWidget(box, n / 3, n % 3);
    return box;
}

DialogBase::TaskPtr DashboardConfigurationDialog::persist()
{
    QList<DashboardWidgetEntry> entries = getDashboardWidgetEntries(*adminPreferenceCache);
    QList<int> types = getDashboardNotificationTypes(*adminPreferenceCache);
    for (auto it = widgetCheckBoxes.cbegin(); it != widgetCheckBoxes.cend(); ++it) {
        const int type = it.key();
        const auto ofType = [type](const DashboardWidgetEntry& entry) { return entry.type == type; };
        if (!it.value()->isChecked())
            entries.erase(std::remove_if(entries.begin(), entries.end(), ofType), entries.end());
        else if (std::none_of(entries.begin(), entries.end(), ofType))
            entries.append({type, false});
    }
    for (auto it = notificationCheckBoxes.cbegin(); it != notificationCheckBoxes.cend(); ++it) {
        if (!it.value()->isChecked())
            types.removeAll(it.key());
        else if (!types.contains(it.key()))
            types.append(it.key());
    }
    return getTaskService()->createTask(
        [cache = adminPreferenceCache, entries, types](std::shared_ptr<qorb::common::AsyncTask>) {
            saveDashboardChoices(*cache, entries, types);
        });
}

} // namespace sarvik::client
