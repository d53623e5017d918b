#pragma once

#include "monitoring/AbstractMonitoringWidget.h"

namespace sarvik::client {

// The program's monitoring dock: always the list only, five columns, no
// layout selector and no pinning to the dashboard.
class MonitoringWidgetVexa : public core::AbstractMonitoringWidget
{
    Q_OBJECT

public:
    MonitoringWidgetVexa(std::shared_ptr<core::SessionServiceBundle> bundle,
                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         std::shared_ptr<common::ISettingsService> settingsService,
                         std::shared_ptr<common::IMonitorAPIService> monitorService,
                         std::shared_ptr<common::IAdditionalAPIService> additionalService,
                         std::shared_ptr<core::IAlertsManager> alertsManager,
                         std::shared_ptr<common::IEntitySignalService> entitySignalService,
                         std::shared_ptr<common::IUploadFileService> uploadFileService,
                         qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                         std::optional<ProfileParameters> profile, std::optional<IDParameters> ids, QWidget* parent,
                         int eventLimit, bool eventQueryFlag, QDateTime from);
    ~MonitoringWidgetVexa() override;

    MonitoringTableModel* tableModel() const { return model; }

public Q_SLOTS:
    // Whatever the profile's default view, the list only.
    void selectLayout_ListWithPhotos() override;
    void selectLayout_LargePhotos() override;
    void selectLayout_ListOnly() override;

protected:
    void initUi() override;
    void createTableModel() override;
    void createAdditionaToolButton(QToolBar* toolBar) override;

private:
    void hideChildren(const QStringList& names);
};

} // namespace sarvik::client
