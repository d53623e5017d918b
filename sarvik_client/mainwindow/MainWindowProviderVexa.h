#pragma once

#include "session/IMainWindow.h"

#include "sauce/AbstractProvider.h"

#include <memory>

namespace qorb::common {
class AsyncTaskService;
}

namespace sarvik::common {
class IAdditionalAPIService;
class IEntitySignalService;
class IMonitorAPIService;
class ISettingsAPIService;
class IUploadAPIService;
} // namespace sarvik::common

namespace sarvik::client::core {
class IAdminPreferenceCache;
class IAlertsManager;
class IAuthContext;
class IClientHookRegistry;
class IStylesheetLoader;
class ITaskRegistry;
} // namespace sarvik::client::core

namespace sarvik::client {

// Builds the session's main window; bound in the session scope, so each
// session has its own provider and window. A window handed back is deleted
// by the event loop after the current event.
class MainWindowProviderVexa : public sauce::AbstractProvider<core::IMainWindow>
{
public:
    MainWindowProviderVexa(std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService,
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
                           std::shared_ptr<qorb::common::AsyncTaskService> taskService);
    ~MainWindowProviderVexa() override;

protected:
    core::IMainWindow* provide() override;
    void dispose(core::IMainWindow* window) override;

private:
    std::shared_ptr<sarvik::common::IMonitorAPIService> monitorService;
    std::shared_ptr<sarvik::common::IEntitySignalService> entitySignals;
    std::shared_ptr<sarvik::common::ISettingsAPIService> settingsService;
    std::shared_ptr<sarvik::common::IAdditionalAPIService> additionalService;
    std::shared_ptr<sarvik::common::IUploadAPIService> uploadService;
    std::shared_ptr<core::IStylesheetLoader> stylesheetLoader;
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<core::IAdminPreferenceCache> adminPreferences;
    std::shared_ptr<core::IAlertsManager> alertsManager;
    std::shared_ptr<core::ITaskRegistry> taskRegistry;
    std::shared_ptr<core::IClientHookRegistry> hookRegistry;
    std::shared_ptr<qorb::common::AsyncTaskService> taskService;
};

} // namespace sarvik::client
