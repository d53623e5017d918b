/*
 * Gathers a session's shared services into one object whose accessors hand out shared ownership.
 * Each pointer passes through required() while its member is initialised, so construction ends the
 * program at the first missing service and users of a finished bundle need no null tests. No
 * method here replaces a service afterwards.
 */
#include "session/SessionServiceBundle.h"

#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"
#include "session/IClientHookRegistry.h"
#include "session/IFilterCacheClientService.h"
#include "session/IMainWindow.h"
#include "session/ISettingsCache.h"
#include "session/ITaskRegistry.h"

#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ServerControlService.h"

#include <utility>

namespace sarvik::client::core {

namespace {
// Non-null is the bundle's contract; a null service is a wiring error.
template <typename T>
std::shared_ptr<T> required(std::shared_ptr<T> service)
{
    // qFatal() logs the message and ends the program, so the return below is reached only with a
    // service.
    if (!service)
        qFatal("SessionServiceBundle: a session service is missing");
    return service;
}
} // namespace

// Takes the pointers by value and moves each through the check into its member, so a caller that
// moves its pointer in gives up its share. The initialisers run in the order of the member
// declarations: if authContext and mainWindow are both null, the program stops at authContext.
SessionServiceBundle::SessionServiceBundle(std::shared_ptr<IAdminPreferenceCache> adminPreferenceCache,
                                           std::shared_ptr<IAuthContext> authContext,
                                           std::shared_ptr<IFilterCacheClientService> filterCacheClientService,
                                           std::shared_ptr<ISettingsCache> settingsCache,
                                           std::shared_ptr<ITaskRegistry> taskRegistry,
                                           std::shared_ptr<IMainWindow> mainWindow,
                                           std::shared_ptr<IClientHookRegistry> hookRegistry,
                                           std::shared_ptr<common::IResourceLockService> resourceLockService,
                                           std::shared_ptr<common::ServerControlService> serverControlService)
    : adminPreferenceCacheService(required(std::move(adminPreferenceCache))),
      authContextService(required(std::move(authContext))),
      filterCacheService(required(std::move(filterCacheClientService))),
      settingsCacheService(required(std::move(settingsCache))), taskRegistryService(required(std::move(taskRegistry))),
      mainWindowService(required(std::move(mainWindow))), hookRegistryService(required(std::move(hookRegistry))),
      lockService(required(std::move(resourceLockService))), serverControl(required(std::move(serverControlService)))
{
}

// Releases the members in reverse order of declaration, serverControl first. A service is
// destroyed here only if no other owner is left.
SessionServiceBundle::~SessionServiceBundle() = default;

// Copies the pointer, not the service: repeated calls lead to the same object. The accessors below
// work the same way.
std::shared_ptr<IAdminPreferenceCache> SessionServiceBundle::adminPreferenceCache() const
{
    return adminPreferenceCacheService;
}

std::shared_ptr<IAuthContext> SessionServiceBundle::authContext() const
{
    return authContextService;
}

std::shared_ptr<IFilterCacheClientService> SessionServiceBundle::filterCacheClientService() const
{
    return filterCacheService;
}

std::shared_ptr<ISettingsCache> SessionServiceBundle::settingsCache() const
{
    return settingsCacheService;
}

std::shared_ptr<ITaskRegistry> SessionServiceBundle::taskRegistry() const
{
    return taskRegistryService;
}

std::shared_ptr<IMainWindow> SessionServiceBundle::mainWindow() const
{
    return mainWindowService;
}

std::shared_ptr<IClientHookRegistry> SessionServiceBundle::hookRegistry() const
{
    return hookRegistryService;
}

std::shared_ptr<common::IResourceLockService> SessionServiceBundle::resourceLockService() const
{
    return lockService;
}

std::shared_ptr<common::ServerControlService> SessionServiceBundle::serverControlService() const
{
    return serverControl;
}

} // namespace sarvik::client::core
