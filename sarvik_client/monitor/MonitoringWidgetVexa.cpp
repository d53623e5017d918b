#include "monitor/MonitoringWidgetVexa.h"

#include "models/MonitoringTableModel.h"
#include "widgets/AdditionalToolButton.h"

#include "sarvik/common/ITerminalAPIService.h"

namespace sarvik::client {

MonitoringWidgetVexa::MonitoringWidgetVexa(std::shared_ptr<core::SessionServiceBundle> bundle,
                                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                           std::shared_ptr<common::ISettingsService> settingsService,
                                           std::shared_ptr<common::IMonitorAPIService> monitorService,
                                           std::shared_ptr<common::IAdditionalAPIService> additionalService,
                                           std::shared_ptr<core::IAlertsManager> alertsManager,
                                           std::shared_ptr<common::IEntitySignalService> entitySignalService,
                                           std::shared_ptr<common::IUploadFileService> uploadFileService,
                                           qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                                           std::optional<ProfileParameters> profile, std::optional<IDParameters> ids,
                                           QWidget* parent, int eventLimit, bool eventQueryFlag, QDateTime from)
    // No terminal service: the monitor service's announcements are enough.
    : AbstractMonitoringWidget(std::move(bundle), std::move(taskService), std::move(settingsService),
                               std::move(monitorService), nullptr, std::move(additionalService),
                               std::move(alertsManager), std::move(entitySignalService), std::move(uploadFileService),
                               owner, profile, std::move(ids), parent, eventLimit, eventQueryFlag, std::move(from))
{
}

MonitoringWidgetVexa::~MonitoringWidgetVexa() = default;

void MonitoringWidgetVexa::initUi()
{
    initUiBase({});
    setLayoutSelected(db::MonitorProfileDefaultView::ListOnly);
    hideChildren({QStringLiteral("layoutSelectorWidget")});
}

void MonitoringWidgetVexa::selectLayout_ListWithPhotos()
{
    selectLayout_ListOnly();
}

void MonitoringWidgetVexa::selectLayout_LargePhotos()
{
    selectLayout_ListOnly();
}

void MonitoringWidgetVexa::selectLayout_ListOnly()
{
    AbstractMonitoringWidget::selectLayout_ListOnly();
    if (!uiInitialized)
        return;
    hideChildren({QStringLiteral("pinButton"), QStringLiteral("pinButton2")});
}

// The base's form is its own; its widgets are reached by their names.
void MonitoringWidgetVexa::hideChildren(const QStringList& names)
{
    for (const QString& name : names)
        if (auto* widget = findChild<QWidget*>(name))
            widget->hide();
}

void MonitoringWidgetVexa::createTableModel()
{
    // Each load makes its model; the previous one goes with the dock.
    model = new MonitoringTableModel({MonitoringTableModel::Description, MonitoringTableModel::DateTime,
                                      MonitoringTableModel::User, MonitoringTableModel::Card,
                                      MonitoringTableModel::Location},
                                     eventLimit, settingsCache, authContext, this);
}

void MonitoringWidgetVexa::createAdditionaToolButton(QToolBar* toolBar)
{
    AdditionalToolButton* button = AdditionalToolButton::createIcon(toolBar);
    addResetLocationLink(button);
    addShowOnMapLink(button);
}

} // namespace sarvik::client
