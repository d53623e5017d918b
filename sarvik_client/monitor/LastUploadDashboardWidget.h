#pragma once

#include "monitor/DashboardWidgetBase.h"
#include "monitor/LastUploadDashboardWidgetModel.h"

#include <QMap>
#include <QVariant>

#include <memory>

namespace sarvik::common {
class IMonitorAPIService;
}

namespace sarvik::client {

namespace core {
class IMainWindow;
}

namespace Ui {
class LastUploadDashboardWidget;
}

// Who ran the last upload, when and how it ended; expanded, the uploads.
// A click opens the upload history.
class LastUploadDashboardWidget : public DashboardWidgetBase
{
    Q_OBJECT

public:
    LastUploadDashboardWidget(const DashboardTileServices& services, bool expanded, QWidget* parent);
    ~LastUploadDashboardWidget() override;

    int expandedRowCount() override;
    QWidget* contentWidget() override;
    TaskPtr loadCollapsedData() override;
    TaskPtr loadExpandedData() override;
    void setupContent(QWidget* content) override;
    QString title() override;
    void beforeResize() override;
    void afterResize() override;
    int widgetType() override;
    RequiredPrivilege requiredPrivilege() override;
    void showCollapsedData() override;
    void showExpandedData() override;
    void showExpandedView() override;
    void showCollapsedView() override;

private:
    // The operator of the last upload, its method without one, or that there is none.
    QString uploaderText() const;

    Ui::LastUploadDashboardWidget* ui;
    std::shared_ptr<common::IMonitorAPIService> monitorService;
    std::shared_ptr<core::IMainWindow> mainWindow;
    LastUploadDashboardWidgetModel* model;
    QMap<QString, QVariant> collapsedData;
    LastUploadDashboardWidgetModel::Uploads expandedData;
};

} // namespace sarvik::client
