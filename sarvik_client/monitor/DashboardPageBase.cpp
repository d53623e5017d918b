#include "monitor/DashboardPageBase.h"

#include "ClientLogging.h"
#include "ui_DashboardPageBase.h"

#include "ui/DashboardShortcutHelper.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "monitor/AlertsDashboardWidget.h"
#include "monitor/DashboardNotices.h"
#include "monitor/DashboardNotificationWidget.h"
#include "monitor/DashboardWidgetHolder.h"
#include "monitor/LastUploadDashboardWidget.h"
#include "monitor/UploadDashboardWidget.h"
#include "session/IAuthContext.h"
#include "ui/UIFactory.h"
#include "widgets/InfoBar.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/common/ui/IDashboardConfigurationDialog.h"
#include "sarvik/common/ui/IDatabasePage.h"
#include "sarvik/common/ui/IPublishCardsPage.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/common/ui/ISoftwareUpgradePage.h"
#include "sarvik/common/ui/IStartDisasterPlanDialog.h"
#include "sarvik/common/ui/IStartEvacuationDialog.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/DisasterPlan.h"
#include "sarvik/db/EvacuationArea.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/SavedComponent_Tables.h"
#include "sarvik/db/SavedComponent_TablesScroll.h"
#include "sarvik/db/SavedPage.h"
#include "session/IAdminPreferenceCache.h"

#include <QDebug>
#include <QDialog>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>

namespace sarvik::client {

using Level = db::AdminPrivilegeAccessLevel;
using Type = DashboardNotificationType;

namespace {

constexpr int ConfigureMenu = 45;
constexpr int EvacuationMenu = 118;
constexpr int DisasterPlansMenu = 119;

template <typename T>
bool holdsAny(const common::DataSet& data)
{
    if (!data.getEntities().value(T::type).isEmpty())
        return true;
    for (const db::EntityType type : T::derivedTypes) {
        if (!data.getEntities().value(type).isEmpty())
            return true;
    }
    return false;
}

// The dialogs are offered only while the program has them.
template <typename I>
bool dialogBound()
{
    return UIFactory::dialogBindings.count(typeid(I)) > 0;
}

} // namespace

DashboardPageBase::DashboardPageBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     std::shared_ptr<common::IMonitorAPIService> monitorService,
                                     std::shared_ptr<common::ISettingsService> settingsService,
                                     std::shared_ptr<common::ISettingsAPIService> settingsApiService,
                                     std::shared_ptr<common::IUploadAPIService> uploadService,
                                     std::shared_ptr<core::IAlertsManager> alertsManager,
                                     const QMap<QString, QVariant>& args)
    : PageBase(std::move(bundle), std::move(taskService), args), ui(new Ui::DashboardPageBase),
      monitorService(std::move(monitorService)), settingsService(std::move(settingsService)),
      settingsApiService(std::move(settingsApiService)), uploadService(std::move(uploadService)),
      alertsManager(std::move(alertsManager))
{
    Q_ASSERT(this->monitorService && this->settingsApiService && this->uploadService && this->alertsManager);
    signalObject();
    connect(this->monitorService->getMeta(), &common::details::IMonitorAPIServiceMeta::dashboardNotificationsChanged,
            this, &DashboardPageBase::onDashboardNotificationsChanged);
    notificationDelay.setSingleShot(true);
    notificationDelay.setInterval(200);
    connect(&notificationDelay, &QTimer::timeout, this, &DashboardPageBase::refreshStaleNotifications);
}

DashboardPageBase::~DashboardPageBase()
{
    delete ui;
}

// Loading

PageBase::TaskPtr DashboardPageBase::loadData()
{
    const auto context = authContext->getCallerContext();
    const auto areas = monitorService->getDataForManualEvacuationDialog(context);
    areas->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        hasEvacuationAreas = data && holdsAny<db::EvacuationArea>(*data);
    });
    const auto plans = monitorService->getDataForStartDisasterPlanManuallyDialog(false, context);
    plans->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        hasDisasterPlans = data && holdsAny<db::DisasterPlan>(*data);
    });
    return getTaskService()->createParallel({areas, plans});
}

void DashboardPageBase::initModels() {}

void DashboardPageBase::initUi(const db::SavedPage& savedPage)
{
    ui->setupUi(this);
    holder = new DashboardWidgetHolder(
        {getTaskService(), authContext, mainWindow, adminPreferenceCache, alertsManager, monitorService, uploadService},
        ui->scrollArea);
    ui->scrollArea->setWidget(holder);
    ui->scrollArea->setWidgetResizable(true);
    uihelper::setStyleProperty({ui->dashboardHeader, ui->notificationHeader, ui->shortcutsHeader}, "dialog-header",
                               QStringLiteral("h1"));
    ui->notificationList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    ui->shortcutList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    notificationTypes = getDashboardNotificationTypes(*adminPreferenceCache);
    createNotifications(notificationTypes);
    createWidgets(getDashboardWidgetEntries(*adminPreferenceCache));
    createShortcuts();
    const db::SavedComponent_Tables table = uihelper::getPageTable(savedPage);
    if (const auto scroll = table.getScroll(); scroll && scroll->getY())
        restoreScroll(*scroll->getY());
    InfoBar::createFor<common::IDashboardPage>(adminPreferenceCache, mainWindow, ui->verticalLayout, this,
                                               QStringLiteral("default"), 1, 0);
}

void DashboardPageBase::restoreScroll(int y)
{
    QScrollBar* bar = ui->scrollArea->verticalScrollBar();
    bar->setValue(y);
    if (bar->value() == y)
        return;
    // The tiles give the area its height only once they have loaded.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(bar, &QScrollBar::rangeChanged, this, [bar, y, connection](int, int maximum) {
        if (maximum < y)
            return;
        bar->setValue(y);
        disconnect(*connection);
    });
}

void DashboardPageBase::initToolBar()
{
    const auto enabled = []() -> std::optional<QString> { return std::nullopt; };
    addToolButton(ConfigureMenu, tr("Configure dashboard"),
                  [this] {
                      UIFactory::openDialogAfterSaveOrDiscard<common::IDashboardConfigurationDialog>(
                          this, {QMap<QString, QVariant>()}, [this](common::IDashboardConfigurationDialog* dialog) {
                              onDashboardConfigurationDialogOpened(dialog);
                          });
                  },
                  enabled, nullptr, false, {});
    if (hasEvacuationAreas && dialogBound<common::IStartEvacuationDialog>()) {
        QToolButton* button = addToolButton(EvacuationMenu, tr("Start Evacuation"),
                                            [this] { onStartEvacuationClicked(); }, enabled, nullptr, false, {});
        uihelper::setStyleProperty(button, "context", QStringLiteral("evacuation"), true);
    }
    if (hasDisasterPlans && dialogBound<common::IStartDisasterPlanDialog>()) {
        QToolButton* button = addToolButton(DisasterPlansMenu, tr("Start disaster plans"),
                                            [this] { onStartDisasterPlansClicked(); }, enabled, nullptr, false, {});
        uihelper::setStyleProperty(button, "context", QStringLiteral("evacuation"), true);
    }
}

// The buttons never change.
void DashboardPageBase::updateToolBar() {}

QHBoxLayout* DashboardPageBase::getToolbarLayout()
{
    return ui->toolBar;
}

db::SavedPage DashboardPageBase::serializeImpl()
{
    db::SavedPage page(0);
    if (!isInitialized())
        return page;
    db::SavedComponent_TablesScroll scroll(0);
    scroll.setY(ui->scrollArea->verticalScrollBar()->value());
    db::SavedComponent_Tables table(0);
    table.setScroll(scroll);
    db::SavedComponent component(0);
    component.setTables({table});
    page.setPageData(component);
    return page;
}

// Tiles

void DashboardPageBase::createWidgets(const QList<DashboardWidgetEntry>& entries)
{
    for (const DashboardWidgetEntry& entry : entries)
        createWidget(entry.type, entry.expanded);
}

void DashboardPageBase::createWidget(int type, bool expanded)
{
    switch (DashboardWidgetType(type)) {
    case DashboardWidgetType::PendingUploads:
        holder->addWidget(new UploadDashboardWidget(holder->services(), expanded, holder));
        break;
    case DashboardWidgetType::LastUpload:
        holder->addWidget(new LastUploadDashboardWidget(holder->services(), expanded, holder));
        break;
    case DashboardWidgetType::Alerts:
        holder->addWidget(new AlertsDashboardWidget(holder->services(), expanded, holder));
        break;
    default:
        qCWarning(lcSarvikClient, "Unhandled dashboard widget type requested");
    }
}

// Notifications

template <typename T, typename Request, typename Builder>
void DashboardPageBase::request(const common::Privilege& privilege, Request makeTask, Builder build)
{
    if (!authContext->requirePrivilege(privilege, Level::ReadAccess))
        return;
    const auto ticket = newestNotifications.current();
    const std::shared_ptr<qorb::common::AsyncFunction<T>> task = makeTask();
    task->onFinished(this, [this, ticket, build](T result) {
        if (ticket.isNewest())
            (this->*build)(result);
    });
    task->onEnded(this, [this](TaskPtr ended, bool) {
        if (removeRunningNotificationTask(ended) && runningNotificationTasks.isEmpty() && notificationsStale
            && !notificationDelay.isActive())
            QMetaObject::invokeMethod(this, &DashboardPageBase::refreshStaleNotifications, Qt::QueuedConnection);
    });
    runningNotificationTasks << task;
    task->runManaged(this);
}

void DashboardPageBase::createNotifications(const QList<int>& types)
{
    using common::Privilege;
    using Folders = QPair<QPair<bool, QString>, QMap<db::SettingsDataKey, QPair<bool, QString>>>;
    using Devices = QMap<db::EntityType, int>;
    auto* monitor = monitorService.get();
    for (const int type : types) {
        switch (Type(type)) {
        case Type::ExpiredUsers:
            request<QPair<int, int>>(
                Privilege::of<common::IUsersAndDepartmentsPage>(),
                [monitor] { return monitor->getDataForExpiredUsersNotification(); },
                &DashboardPageBase::addExpiredUsersNotification);
            break;
        case Type::ExpiredCards:
            request<QPair<int, int>>(
                Privilege::of<common::IPublishCardsPage>(),
                [monitor] { return monitor->getDataForExpiredCardsNotification(); },
                &DashboardPageBase::addExpiredCardsNotification);
            break;
        case Type::PendingUploads:
            request<int>(
                Privilege::of<common::IUploadPage>(),
                [monitor] { return monitor->getDataForPendingUploadNotification(); },
                &DashboardPageBase::addPendingUploadsNotification);
            break;
        case Type::SoftwareUpgrade:
            request<QString>(
                Privilege::of<common::ISoftwareUpgradePage>(),
                [monitor] { return monitor->getDataForSoftwareUpgradeNotification(); },
                &DashboardPageBase::addSoftwareUpgradeNotification);
            break;
        case Type::FirmwareUpgrade:
            request<Devices>(
                Privilege::of<common::IControllersPage>(),
                [monitor] { return monitor->getDataForFirmwareUpgradeNotification(); },
                &DashboardPageBase::addFirmwareUpgradeNotification);
            request<Devices>(
                Privilege::of<common::IControllersPage>(),
                [monitor] { return monitor->getDataForAcuCommunicationNotification(); },
                &DashboardPageBase::addCommunicationIssuesNotification);
            break;
        case Type::DatabaseBackupError:
            // No row is defined for it: only the privilege is asked.
            authContext->requirePrivilege(Privilege::of<common::IDatabasePage>(), Level::ReadAccess);
            break;
        case Type::InvalidFolders: {
            const auto context = authContext->getCallerContext();
            auto* settings = settingsApiService.get();
            request<Folders>(
                Privilege::of<common::ISettingsPage>(),
                [settings, context] { return settings->getDataForFolderSettings(context); },
                &DashboardPageBase::addInvalidFoldersNotification);
            break;
        }
        default:
            qCWarning(lcSarvikClient, "Unhandled dashboard notification type requested");
        }
    }
}

int DashboardPageBase::removeRunningNotificationTask(const TaskPtr& task)
{
    return runningNotificationTasks.removeAll(task);
}

void DashboardPageBase::cancelNotifications()
{
    newestNotifications.outdate();
    const QList<TaskPtr> running = std::exchange(runningNotificationTasks, {});
    for (const TaskPtr& task : running)
        task->cancel();
}

void DashboardPageBase::onDashboardNotificationsChanged()
{
    if (!isInitialized())
        return;
    notificationsStale = true;
    if (!notificationDelay.isActive())
        notificationDelay.start();
}

void DashboardPageBase::refreshStaleNotifications()
{
    // Requests still running read the store before the change: once they have
    // ended, the rows are read again, once for all the notices meanwhile.
    if (!isInitialized() || !notificationsStale || !runningNotificationTasks.isEmpty())
        return;
    notificationsStale = false;
    ui->notificationList->clear();
    cancelNotifications();
    createNotifications(notificationTypes);
}

void DashboardPageBase::addNotificationRows(const QList<DashboardShortcut>& rows)
{
    // A row whose page the program does not build is shown all the same:
    // the main window logs the click.
    for (const DashboardShortcut& row : rows)
        addNotificationItem(ui->notificationList, new DashboardNotificationWidget(mainWindow, row, false, this));
}

void DashboardPageBase::addPendingUploadsNotification(int count)
{
    addNotificationRows(DashboardNotices::pendingUploads(count));
}

void DashboardPageBase::addExpiredUsersNotification(const QPair<int, int>& counts)
{
    addNotificationRows(DashboardNotices::expiredUsers(counts));
}

void DashboardPageBase::addExpiredCardsNotification(const QPair<int, int>& counts)
{
    addNotificationRows(DashboardNotices::expiredCards(counts));
}

void DashboardPageBase::addSoftwareUpgradeNotification(const QString& version)
{
    addNotificationRows(DashboardNotices::softwareUpgrade(version));
}

void DashboardPageBase::addFirmwareUpgradeNotification(const QMap<db::EntityType, int>& counts)
{
    addNotificationRows(DashboardNotices::firmwareUpgrade(counts));
}

void DashboardPageBase::addCommunicationIssuesNotification(const QMap<db::EntityType, int>& counts)
{
    addNotificationRows(DashboardNotices::communicationIssues(counts));
}

void DashboardPageBase::addInvalidFoldersNotification(
    const QPair<QPair<bool, QString>, QMap<db::SettingsDataKey, QPair<bool, QString>>>& folders)
{
    addNotificationRows(DashboardNotices::invalidFolders(folders.second));
}

QListWidgetItem* DashboardPageBase::addNotificationItem(QListWidget* list, QWidget* row)
{
    auto* item = new QListWidgetItem();
    item->setFlags(Qt::NoItemFlags);
    item->setData(Qt::AccessibleTextRole, row->accessibleName());
    item->setData(Qt::AccessibleDescriptionRole, row->accessibleDescription());
    item->setSizeHint(QSize(item->sizeHint().width(), row->minimumHeight() + 8));
    list->addItem(item);
    list->setItemWidget(item, row);
    row->style()->unpolish(row);
    row->style()->polish(row);
    return item;
}

// Shortcuts

void DashboardPageBase::createShortcuts()
{
    for (const auto& [key, shortcut] : DashboardShortcutHelper::getShortcuts(*adminPreferenceCache)) {
        auto* row = new DashboardNotificationWidget(mainWindow, shortcut, true, this);
        QListWidgetItem* item = addNotificationItem(ui->shortcutList, row);
        connect(row, &DashboardNotificationWidget::deleteClicked, this, [this, item, key = key] {
            DashboardShortcutHelper::removeShortcut(*adminPreferenceCache, key);
            ui->shortcutList->removeItemWidget(item);
            delete item;
        });
    }
}

// The configuration dialog

void DashboardPageBase::onDashboardConfigurationDialogOpened(common::IDashboardConfigurationDialog* dialog)
{
    QDialog* window = dialog->dialog();
    window->setWindowTitle(tr("Dashboard configuration"));
    window->setModal(true);
    window->exec();
    rebuild();
}

void DashboardPageBase::rebuild()
{
    holder->clearWidgets();
    createWidgets(getDashboardWidgetEntries(*adminPreferenceCache));
    ui->notificationList->clear();
    cancelNotifications();
    notificationTypes = getDashboardNotificationTypes(*adminPreferenceCache);
    createNotifications(notificationTypes);
}

// Evacuation and disaster plans

void DashboardPageBase::onStartEvacuationClicked()
{
    UIFactory::openDialogAfterSaveOrDiscard<common::IStartEvacuationDialog>(
        this, {QMap<QString, QVariant>()},
        [this](common::IStartEvacuationDialog* dialog) { runStartEvacuationDialog(dialog); });
}

void DashboardPageBase::onStartDisasterPlansClicked()
{
    UIFactory::openDialogAfterSaveOrDiscard<common::IStartDisasterPlanDialog>(
        this, {false, QMap<QString, QVariant>()},
        [this](common::IStartDisasterPlanDialog* dialog) { runStartDisasterPlanDialog(dialog); });
}

void DashboardPageBase::runStartEvacuationDialog(common::IStartEvacuationDialog* dialog)
{
    uihelper::runModal(dialog->dialog(), tr("Start evacuation"));
}

void DashboardPageBase::runStartDisasterPlanDialog(common::IStartDisasterPlanDialog* dialog)
{
    uihelper::runModal(dialog->dialog(), tr("Start disaster plans"));
}

} // namespace sarvik::client
