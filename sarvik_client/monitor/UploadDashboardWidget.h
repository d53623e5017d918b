#pragma once

#include "monitor/DashboardWidgetBase.h"
#include "monitor/UploadDashboardWidgetModel.h"

#include <QMap>
#include <QVariant>

#include <memory>

class QLabel;

namespace sarvik::common {
class IMonitorAPIService;
class IUploadAPIService;
} // namespace sarvik::common

namespace sarvik::client {

namespace core {
class IMainWindow;
}

namespace Ui {
class UploadDashboardWidget;
}

// How many changes wait for upload, to how many controllers, and when the
// next upload is scheduled; expanded, the changes. A click opens the
// upload page.
class UploadDashboardWidget : public DashboardWidgetBase
{
    Q_OBJECT

public:
    UploadDashboardWidget(const DashboardTileServices& services, bool expanded, QWidget* parent);
    ~UploadDashboardWidget() override;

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
    // Shows the number under the key, or hides the labels without it.
    void showCount(const QString& key, QLabel* value, QLabel* caption);

    Ui::UploadDashboardWidget* ui;
    std::shared_ptr<common::IMonitorAPIService> monitorService;
    std::shared_ptr<common::IUploadAPIService> uploadService;
    std::shared_ptr<core::IMainWindow> mainWindow;
    UploadDashboardWidgetModel* model;
    QMap<QString, QVariant> collapsedData;
    UploadDashboardWidgetModel::PendingChanges expandedData;
};

} // namespace sarvik::client
