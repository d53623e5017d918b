#include "mainwindow/MainWindowProviderVexa.h"

#include "mainwindow/MainWindowVexa.h"
#include "session/SarvikApplicationBase.h"

namespace sarvik::client {

MainWindowProviderVexa::MainWindowProviderVexa(std::shared_ptr<common::IMonitorAPIService> monitorService,
                                               std::shared_ptr<common::IEntitySignalService> entitySignals,
                                               std::shared_ptr<common::ISettingsAPIService> settingsService,
                                               std::shared_ptr<common::IAdditionalAPIService> additionalService,
                                               std::shared_ptr<common::IUploadAPIService> uploadService,
                                               std::shared_ptr<core::IStylesheetLoader> stylesheetLoader,
                                               std::shared_ptr<core::IAuthContext> authContext,
                                               std::shared_ptr<core::IAdminPreferenceCache> adminPreferences,
                                               std::shared_ptr<core::IAlertsManager> alertsManager,
                                               std::shared_ptr<core::ITaskRegistry> taskRegistry,
                                               std::shared_ptr<core::IClientHookRegistry> hookRegistry,
                                               std::shared_ptr<qorb::common::AsyncTaskService> taskService)
    : monitorService(std::move(monitorService)), entitySignals(std::move(entitySignals)),
      settingsService(std::move(settingsService)), additionalService(std::move(additionalService)),
      uploadService(std::move(uploadService)), stylesheetLoader(std::move(stylesheetLoader)),
      authContext(std::move(authContext)), adminPreferences(std::move(adminPreferences)),
      alertsManager(std::move(alertsManager)), taskRegistry(std::move(taskRegistry)),
      hookRegistry(std::move(hookRegistry)), taskService(std::move(taskService))
{
}

MainWindowProviderVexa::~MainWindowProviderVexa() = default;

core::IMainWindow* MainWindowProviderVexa::provide()
{
    core::SarvikApplicationBase* application = core::SarvikApplicationBase::getInstance();
    return new MainWindowVexa(monitorService, entitySignals, settingsService, additionalService, uploadService,
                              stylesheetLoader, authContext, adminPreferences, alertsManager, taskRegistry,
                              hookRegistry, taskService, application ? application->languageValue() : nullptr);
}

void MainWindowProviderVexa::dispose(core::IMainWindow* window)
{
    // Code still running in the current event may use the window.
    window->widget()->deleteLater();
}

} // namespace sarvik::client
