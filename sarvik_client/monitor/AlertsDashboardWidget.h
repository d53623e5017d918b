#pragma once

#include "monitor/DashboardWidgetBase.h"

#include <QList>
#include <QMap>
#include <QVariant>

#include <memory>

namespace qorb::common {
template <typename T>
class AsyncFunction;
}

namespace sarvik::common {
struct EventProjection;
}

namespace sarvik::client {

namespace core {
class IAlertsManager;
class IMainWindow;
} // namespace core

namespace Ui {
class AlertsDashboardWidget;
}

class AlertsDashboardWidgetModel;

// The open alerts of the session: their number and the latest collapsed,
// all of them in a table expanded. A click opens the event list of alerts.
class AlertsDashboardWidget : public DashboardWidgetBase
{
    Q_OBJECT

public:
    using Alerts = QList<std::shared_ptr<common::EventProjection>>;

    AlertsDashboardWidget(const DashboardTileServices& services, bool expanded, QWidget* parent);
    ~AlertsDashboardWidget() override;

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
    std::shared_ptr<qorb::common::AsyncFunction<Alerts>> alertsTask();
    void takeCollapsed(const Alerts& alerts);
    void takeExpanded(const Alerts& alerts);
    void openAlertList();

    Ui::AlertsDashboardWidget* ui;
    std::shared_ptr<core::IAlertsManager> alertsManager;
    std::shared_ptr<core::IMainWindow> mainWindow;
    AlertsDashboardWidgetModel* model;
    QMap<QString, QVariant> collapsedData;
    QList<QMap<QString, QVariant>> expandedRows;
};

} // namespace sarvik::client
