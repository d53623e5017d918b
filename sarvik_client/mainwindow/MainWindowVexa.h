#pragma once

#include "mainwindow/MainWindow.h"

namespace sarvik::client {

class LoggedInAdminWidget;

// The edition's main window: the logo, history, main menu and task strip in
// the side bar, the operator and the clock in the bottom bar. It adds no Qt
// meta-object, so style sheets scoped to MainWindow apply to it.
class MainWindowVexa : public MainWindow
{
public:
    MainWindowVexa(std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService,
                   std::shared_ptr<sarvik::common::IEntitySignalService> entitySignals,
                   std::shared_ptr<sarvik::common::ISettingsAPIService> settingsService,
                   std::shared_ptr<sarvik::common::IAdditionalAPIService> additionalService,
                   std::shared_ptr<sarvik::common::IUploadAPIService> uploadService,
                   std::shared_ptr<core::IStylesheetLoader> stylesheetLoader,
                   std::shared_ptr<core::IAuthContext> authContext,
                   std::shared_ptr<core::IAdminPreferenceCache> adminPreferences,
                   std::shared_ptr<core::IAlertsManager> alertsManager,
                   std::shared_ptr<core::ITaskRegistry> taskRegistry,
                   std::shared_ptr<core::IClientHookRegistry> hookRegistry,
                   std::shared_ptr<qorb::common::AsyncTaskService> taskService, QLocale::Language* language,
                   QWidget* parent = nullptr);
    ~MainWindowVexa() override;

    // Before the bottom bar exists there is nobody to show the name.
    void setAdminDisplayname(const QString& name) override;
    void markServerLost() override;
    bool isServerLost() override;

protected:
    void initTopBar() override;
    void initSideBar() override;
    void initExtras() override;
    void initBottomBar() override;
    void initializeWindow() override;
    bool alertsEnabled() override;

private:
    LoggedInAdminWidget* loggedInAdminWidget = nullptr;
};

} // namespace sarvik::client
