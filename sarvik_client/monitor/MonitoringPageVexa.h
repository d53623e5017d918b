#pragma once

#include "pages/PageBase.h"

#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/common/ui/ITypedPageBase.h"

namespace sarvik::common {
class IEntitySignalService;
class IMonitorAPIService;
class IMonitoringWidget;
} // namespace sarvik::common

namespace sarvik::client {

namespace Ui {
class MonitoringPageVexa;
}

// The main window's live view of events: one monitoring dock, and up to
// three more in windows of their own.
class MonitoringPageVexa : public PageBase, public common::ITypedPageBase<common::IMonitoringPageVexa>
{
    Q_OBJECT

public:
    static constexpr int MaxExternalWindows = 3;

    MonitoringPageVexa(std::shared_ptr<core::SessionServiceBundle> bundle,
                       std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                       std::shared_ptr<common::IMonitorAPIService> monitorService,
                       std::shared_ptr<common::IEntitySignalService> entitySignalService,
                       const QMap<QString, QVariant>& args);
    ~MonitoringPageVexa() override;

    TaskPtr loadData() override;
    db::SavedPage serializeImpl() override;

    common::IMonitoringWidget* dock() const { return monitoringWidget; }

public Q_SLOTS:
    void onOpenInNewWindow();

protected:
    void initUi(const db::SavedPage& savedPage) override;
    QHBoxLayout* getToolbarLayout() override;

private:
    Ui::MonitoringPageVexa* ui;
    std::shared_ptr<common::IMonitorAPIService> monitorService;
    std::shared_ptr<common::IEntitySignalService> entitySignalService;
    common::IMonitoringWidget* monitoringWidget = nullptr;
};

} // namespace sarvik::client
