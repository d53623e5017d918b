#include "injection/ClientCoreModule.h"

#include "injection/ModuleProviders.h"
#include "session/AdminPreferenceCache.h"
#include "openers/AlertsManager.h"
#include "session/AuthContext.h"
#include "session/ClientPluginLoader.h"
#include "session/DockableWidgetManager.h"
#include "session/FileDialogHandler.h"
#include "session/FilterCacheClientService.h"
#include "session/HookRegistry.h"
#include "session/IMainWindow.h"
#include "openers/PersonTrackingOpener.h"
#include "session/SessionServiceBundle.h"
#include "session/SettingsCache.h"
#include "session/StylesheetLoader.h"
#include "session/TaskRegistry.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DelayedResourceLockService.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IBackgroundTaskService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IFilterCacheAPIService.h"
#include "sarvik/common/IModuleProvider.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ServerControlService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/ServiceTags.h"
#include "sauce/Binder.h"
#include "sauce/Named.h"
#include "sauce/Scopes.h"

namespace sarvik::client::core {

namespace {
// A dependency on the in-process facade of a backend service.
template <typename I>
using Proxy = sauce::Named<I, sarvik::common::svctag::ServiceProxy>;
using TaskService = qorb::common::AsyncTaskService;
} // namespace

void ClientCoreModule(sauce::Binder& binder)
{
    if (const std::shared_ptr<sarvik::common::IModuleProvider> provider = ModuleProviders::clientServiceProvider)
        (*provider)(binder);

    // One statement per service, in this order; the singletons are created
    // eagerly in statement order. The settings cache asks the operator's
    // privileges when it is made, so the session initialises IAuthContext
    // before anything requests it.
    binder.bind<ClientPluginLoader>().in<sauce::SingletonScope>().to<ClientPluginLoader(IClientHookRegistry&)>();
    binder.bind<IStylesheetLoader>().in<sauce::SingletonScope>().to<StylesheetLoader()>();
    binder.bind<IFileDialogHandler>().in<sauce::SingletonScope>().to<FileDialogHandler()>();
    binder.bind<IClientHookRegistry>().in<sauce::SingletonScope>().to<HookRegistry()>();
    binder.bind<IAuthContext>()
        .in<sauce::SessionScope>()
        .to<AuthContext(TaskService&, Proxy<common::IAuthenticationService>)>();
    binder.bind<IDockableWidgetManager>().in<sauce::SessionScope>().to<DockableWidgetManager()>();
    binder.bind<IFilterCacheClientService>()
        .in<sauce::SessionScope>()
        .to<FilterCacheClientService(TaskService&, Proxy<common::IFilterCacheAPIService>, IAuthContext&)>();
    binder.bind<ISettingsCache>()
        .in<sauce::SessionScope>()
        .to<SettingsCache(TaskService&, Proxy<common::ISettingsService>, IAuthContext&)>();
    binder.bind<IAdminPreferenceCache>()
        .in<sauce::SessionScope>()
        .to<AdminPreferenceCache(Proxy<common::ISettingsService>, Proxy<common::IAuthenticationService>,
                                 Proxy<common::IEntitySignalService>, TaskService&, IAuthContext&)>();
    binder.bind<IAlertsManager>()
        .in<sauce::SessionScope>()
        .to<AlertsManager(TaskService&, Proxy<common::IMonitorAPIService>, Proxy<common::IEntitySignalService>,
                          IAuthContext&)>();
    binder.bind<ITaskRegistry>()
        .in<sauce::SessionScope>()
        .to<TaskRegistry(TaskService&, Proxy<common::IBackgroundTaskService>, IAuthContext&)>();
    binder.bind<IPersonTrackingOpener>()
        .in<sauce::SessionScope>()
        .to<PersonTrackingOpener(TaskService&, Proxy<common::IEntitySignalService>, IMainWindow&)>();
    binder.bind<SessionServiceBundle>()
        .in<sauce::SessionScope>()
        .to<SessionServiceBundle(IAdminPreferenceCache&, IAuthContext&, IFilterCacheClientService&, ISettingsCache&,
                                 ITaskRegistry&, IMainWindow&, IClientHookRegistry&,
                                 Proxy<common::IResourceLockService>, common::ServerControlService&)>();
    binder.bind<common::IDelayedResourceLockService>()
        .in<sauce::SingletonScope>()
        .to<common::DelayedResourceLockService(Proxy<common::IResourceLockService>, TaskService&)>();
}

} // namespace sarvik::client::core
