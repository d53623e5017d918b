/*
 * Binds the main window for the injector and registers the provider that does so. The binding is
 * made only when the injector is built and calls the operator, so installing the provider merely
 * stores an object for later use.
 */
#include "injection/ClientModuleProvider.h"

#include "injection/ModuleProviders.h"
#include "mainwindow/MainWindowProviderVexa.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAlertsManager.h"
#include "session/IAuthContext.h"
#include "session/IClientHookRegistry.h"
#include "session/IStylesheetLoader.h"
#include "session/ITaskRegistry.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/IAdditionalAPIService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/ServiceTags.h"
#include "sauce/Binder.h"
#include "sauce/Named.h"
#include "sauce/Scopes.h"

namespace sarvik::client {

namespace {
// The tag is part of the binding's key: a request through this alias gets the service bound as
// proxy, not one bound to the bare interface.
template <typename I>
using ServiceProxyOf = sauce::Named<I, sarvik::common::svctag::ServiceProxy>;
}

void ClientModuleProvider::operator()(sauce::Binder& binder)
{
    // Session scope shares one window within a session. The provider is written as a function
    // signature whose parameters are the dependencies the injector passes to its constructor, so
    // their types and order must match that constructor.
    binder.bind<core::IMainWindow>()
        .in<sauce::SessionScope>()
        .toProvider<MainWindowProviderVexa(
            ServiceProxyOf<common::IMonitorAPIService>, ServiceProxyOf<common::IEntitySignalService>,
            ServiceProxyOf<common::ISettingsAPIService>, ServiceProxyOf<common::IAdditionalAPIService>,
            ServiceProxyOf<common::IUploadAPIService>, core::IStylesheetLoader&, core::IAuthContext&,
            core::IAdminPreferenceCache&, core::IAlertsManager&, core::ITaskRegistry&, core::IClientHookRegistry&,
            qorb::common::AsyncTaskService&)>();
}

void installClientModuleProvider()
{
    core::ModuleProviders::clientServiceProvider = std::make_shared<ClientModuleProvider>();
}

} // namespace sarvik::client
