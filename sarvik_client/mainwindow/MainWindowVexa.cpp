#include "mainwindow/MainWindowVexa.h"

#include "chrome/HistoryNavigationWidget.h"
#include "chrome/LoggedInAdminWidget.h"
#include "chrome/MainMenu.h"
#include "chrome/TaskProgressNotification.h"
#include "chrome/TimeWidget.h"
#include "session/IAuthContext.h"
#include "widgets/MenuLogo.h"

#include "sarvik/common/AppConfig.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IDashboardPage.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/SavedPage.h"

namespace sarvik::client {

MainWindowVexa::MainWindowVexa(
    std::shared_ptr<common::IMonitorAPIService> monitorService,
    std::shared_ptr<common::IEntitySignalService> entitySignals,
    std::shared_ptr<common::ISettingsAPIService> settingsService,
    std::shared_ptr<common::IAdditionalAPIService> additionalService,
    std::shared_ptr<common::IUploadAPIService> uploadService, std::shared_ptr<core::IStylesheetLoader> stylesheetLoader,
    std::shared_ptr<core::IAuthContext> authContext, std::shared_ptr<core::IAdminPreferenceCache> adminPreferences,
    std::shared_ptr<core::IAlertsManager> alertsManager, std::shared_ptr<core::ITaskRegistry> taskRegistry,
    std::shared_ptr<core::IClientHookRegistry> hookRegistry,
    std::shared_ptr<qorb::common::AsyncTaskService> taskService, QLocale::Language* language, QWidget* parent)
    : MainWindow(std::move(monitorService), std::move(entitySignals), std::move(settingsService),
                 std::move(additionalService), std::move(uploadService), std::move(stylesheetLoader),
                 std::move(authContext), std::move(adminPreferences), std::move(alertsManager), std::move(taskRegistry),
                 std::move(hookRegistry), std::move(taskService), language, parent)
{
    setNormalHeaderColor(QColor(QStringLiteral("#5473B5")));
}

MainWindowVexa::~MainWindowVexa() = default;

void MainWindowVexa::setAdminDisplayname(const QString& name)
{
    if (loggedInAdminWidget)
        loggedInAdminWidget->setAdminDisplayname(name);
}

void MainWindowVexa::markServerLost() {}

bool MainWindowVexa::isServerLost()
{
    return false;
}

void MainWindowVexa::initTopBar() {}

void MainWindowVexa::initExtras() {}

void MainWindowVexa::initSideBar()
{
    auto* logo = new MenuLogo(this);
    // The logo opens the dashboard from its initial state, not its last one.
    connect(logo, &MenuLogo::clicked, this,
            [this] { changePage(typeid(common::IDashboardPage), {}, db::SavedPage(0), true, std::nullopt); });
    addToSideBar(logo, BarPosition::Front);

    auto* historyWidget = new HistoryNavigationWidget(navigationHistory(), this);
    setHistoryWidget(historyWidget);
    connect(historyWidget, &HistoryNavigationWidget::requestNavigation, this,
            [this](const common::PageShortcut& shortcut) {
                changePage(shortcut.pageType, {}, shortcut.savedPage, false, std::nullopt);
            });
    addToSideBar(historyWidget, BarPosition::Front);

    const MainMenuStructure structure = MainMenu::initMenuStructure(Qt::Vertical, authContext(), this);
    setMenuStructure(structure);
    connect(structure.menu, &MainMenu::requestNavigation, this,
            [this](std::type_index page) { changePage(page, {}, std::nullopt, true, std::nullopt); });
    addToSideBar(structure.menu, BarPosition::Stretch);

    addToSideBar(new TaskProgressNotification(taskRegistry(), this), BarPosition::Back);
}

void MainWindowVexa::initBottomBar()
{
    loggedInAdminWidget = new LoggedInAdminWidget(Qt::Horizontal, authContext(), this);
    addToBottomBar(loggedInAdminWidget, BarPosition::Front);
    loggedInAdminWidget->setProperty("sideBarMargin", QStringLiteral("medium"));
    connect(loggedInAdminWidget, &LoggedInAdminWidget::logoutRequested, this, &MainWindow::doLogout);
    connect(loggedInAdminWidget, &LoggedInAdminWidget::adminPreferencesRequested, this,
            [this] { changePassword(QString(), false, false); });

    addToBottomBar(new TimeWidget(Qt::Horizontal, this), BarPosition::Back);
}

void MainWindowVexa::initializeWindow()
{
    MainWindow::initializeWindow();
    setVersionTitle(common::AppConfig::VersionNumber);
}

bool MainWindowVexa::alertsEnabled()
{
    return authContext()->requirePrivilege(common::Privilege::fromKey(QStringLiteral("IMonitoringPageVexa")),
                                           db::AdminPrivilegeAccessLevel::ReadAccess);
}

} // namespace sarvik::client
