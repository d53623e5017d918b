/*
 * Passes a session's services around as a single argument. The constructor demands them all at
 * once and the accessors only read, so a holder may fetch them in any order. The service types are
 * merely declared here, which is enough to store and copy shared pointers to them; code that calls
 * a service must include that service's own header.
 */
#pragma once

#include "porvane_client_core_export.h"
#include "session/IClientCoreService.h"

#include <memory>

namespace sarvik::common {
class IResourceLockService;
class ServerControlService;
} // namespace sarvik::common

namespace sarvik::client::core {

class IAdminPreferenceCache;
class IAuthContext;
class IClientHookRegistry;
class IFilterCacheClientService;
class IMainWindow;
class ISettingsCache;
class ITaskRegistry;

// The session services every page, tab, dialog and dockable widget receives. None of them is ever null.
class PORVANE_CLIENT_CORE_EXPORT SessionServiceBundle : public IClientCoreService
{
public:
    // Ends the program when an argument is null, so all the services must exist before the bundle
    // is made.
    SessionServiceBundle(std::shared_ptr<IAdminPreferenceCache> adminPreferenceCache,
                         std::shared_ptr<IAuthContext> authContext,
                         std::shared_ptr<IFilterCacheClientService> filterCacheClientService,
                         std::shared_ptr<ISettingsCache> settingsCache, std::shared_ptr<ITaskRegistry> taskRegistry,
                         std::shared_ptr<IMainWindow> mainWindow, std::shared_ptr<IClientHookRegistry> hookRegistry,
                         std::shared_ptr<common::IResourceLockService> resourceLockService,
                         std::shared_ptr<common::ServerControlService> serverControlService);
    ~SessionServiceBundle() override;

    // Returned by value: the caller's copy keeps the service alive even after the bundle is gone.
    std::shared_ptr<IAdminPreferenceCache> adminPreferenceCache() const;
    std::shared_ptr<IAuthContext> authContext() const;
    std::shared_ptr<IFilterCacheClientService> filterCacheClientService() const;
    std::shared_ptr<ISettingsCache> settingsCache() const;
    std::shared_ptr<ITaskRegistry> taskRegistry() const;
    std::shared_ptr<IMainWindow> mainWindow() const;
    // The plug-ins' hooks, run around every component's initialisation.
    std::shared_ptr<IClientHookRegistry> hookRegistry() const;
    // What the components' lock managers hold their editing locks through.
    std::shared_ptr<common::IResourceLockService> resourceLockService() const;
    std::shared_ptr<common::ServerControlService> serverControlService() const;

private:
    // Initialised in this order and released in the opposite one. A further service needs a member
    // here, a constructor argument passed through required() and an accessor.
    std::shared_ptr<IAdminPreferenceCache> adminPreferenceCacheService;
    std::shared_ptr<IAuthContext> authContextService;
    std::shared_ptr<IFilterCacheClientService> filterCacheService;
    std::shared_ptr<ISettingsCache> settingsCacheService;
    std::shared_ptr<ITaskRegistry> taskRegistryService;
    std::shared_ptr<IMainWindow> mainWindowService;
    std::shared_ptr<IClientHookRegistry> hookRegistryService;
    std::shared_ptr<common::IResourceLockService> lockService;
    std::shared_ptr<common::ServerControlService> serverControl;
};

} // namespace sarvik::client::core
