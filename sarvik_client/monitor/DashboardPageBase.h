#pragma once

#include "monitor/DashboardSettingsHelpers.h"
#include "pages/PageBase.h"
#include "ui/NewestAnswer.h"

#include "sarvik/common/ui/IDashboardPage.h"
#include "sarvik/common/ui/ITypedPageBase.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <memory>

class QListWidget;
class QListWidgetItem;

namespace sarvik::common {
class IDashboardConfigurationDialog;
class Privilege;
class IMonitorAPIService;
class ISettingsAPIService;
class ISettingsService;
class IStartDisasterPlanDialog;
class IStartEvacuationDialog;
class IUploadAPIService;
} // namespace sarvik::common

namespace sarvik::client {

namespace core {
class IAlertsManager;
}

class DashboardShortcut;
class DashboardWidgetHolder;

namespace Ui {
class DashboardPageBase;
}

// The operator's start page: the notifications that point at work waiting
// elsewhere, the operator's page shortcuts, and the tiles of the operator's
// dashboard settings in a holder the operator rearranges. The notifications
// are asked again whenever the monitor service tells that they changed.
class DashboardPageBase : public PageBase, public common::ITypedPageBase<common::IDashboardPage>
{
    Q_OBJECT

public:
    DashboardPageBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                      std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<common::IMonitorAPIService> monitorService,
                      std::shared_ptr<common::ISettingsService> settingsService,
                      std::shared_ptr<common::ISettingsAPIService> settingsApiService,
                      std::shared_ptr<common::IUploadAPIService> uploadService,
                      std::shared_ptr<core::IAlertsManager> alertsManager, const QMap<QString, QVariant>& args);
    ~DashboardPageBase() override;

    TaskPtr loadData() override;
    db::SavedPage serializeImpl() override;
    void updateToolBar() override;

    // Appends the row with an inert item as high as the row plus 8.
    static QListWidgetItem* addNotificationItem(QListWidget* list, QWidget* row);

public Q_SLOTS:
    void onDashboardConfigurationDialogOpened(sarvik::common::IDashboardConfigurationDialog* dialog);
    void onDashboardNotificationsChanged();

protected:
    void initModels() override;
    void initUi(const db::SavedPage& savedPage) override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;

    virtual void createWidgets(const QList<DashboardWidgetEntry>& entries);
    // The tile factory.
    virtual void createWidget(int type, bool expanded);

    void createNotifications(const QList<int>& types);
    void createShortcuts();

    void addPendingUploadsNotification(int count);
    void addExpiredUsersNotification(const QPair<int, int>& counts);
    void addExpiredCardsNotification(const QPair<int, int>& counts);
    void addSoftwareUpgradeNotification(const QString& version);
    void addFirmwareUpgradeNotification(const QMap<db::EntityType, int>& counts);
    void addCommunicationIssuesNotification(const QMap<db::EntityType, int>& counts);
    void addInvalidFoldersNotification(
        const QPair<QPair<bool, QString>, QMap<db::SettingsDataKey, QPair<bool, QString>>>& folders);

    void onStartEvacuationClicked();
    void onStartDisasterPlansClicked();
    void runStartEvacuationDialog(common::IStartEvacuationDialog* dialog);
    void runStartDisasterPlanDialog(common::IStartDisasterPlanDialog* dialog);
    int removeRunningNotificationTask(const TaskPtr& task);

    DashboardWidgetHolder* holder = nullptr;

private:
    // Runs the request when the operator may open the page it leads to.
    template <typename T, typename Request, typename Builder>
    void request(const common::Privilege& privilege, Request makeTask, Builder build);
    void addNotificationRows(const QList<DashboardShortcut>& rows);
    void restoreScroll(int y);
    void cancelNotifications();
    // Rebuilds the rows a change made stale once no request of theirs runs.
    void refreshStaleNotifications();
    void rebuild();

    Ui::DashboardPageBase* ui;
    const std::shared_ptr<common::IMonitorAPIService> monitorService;
    const std::shared_ptr<common::ISettingsService> settingsService;
    const std::shared_ptr<common::ISettingsAPIService> settingsApiService;
    const std::shared_ptr<common::IUploadAPIService> uploadService;
    const std::shared_ptr<core::IAlertsManager> alertsManager;
    QList<TaskPtr> runningNotificationTasks;
    // Rows of requests started before the last clearing of the list are dropped.
    core::NewestAnswer newestNotifications;
    // Change notices come in bursts: they are gathered for a moment, and those
    // that come while the rows are read make one more reading afterwards.
    QTimer notificationDelay;
    bool notificationsStale = false;
    // The operator's choice, read when the page is built or configured: the
    // delayed reading may come when the session has just ended.
    QList<int> notificationTypes;
    bool hasEvacuationAreas = false;
    bool hasDisasterPlans = false;
};

} // namespace sarvik::client
