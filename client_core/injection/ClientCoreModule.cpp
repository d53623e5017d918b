#include "injection/ClientCoreModule.h"

#include "injection/ModuleProviders.h"
#include "session/AlertsManager.h"
#include "session/DockableWidgetManager.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/PersonTrackingOpener.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IModuleProvider.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ServiceTags.h"
#include "sauce/Binder.h"
#include "sauce/Scopes.h"

namespace sarvik::client::core {

void ClientCoreModule(sauce::Binder& binder)
{
    if (const std::shared_ptr<sarvik::common::IModuleProvider> provider = ModuleProviders::clientServiceProvider)
        (*provider)(binder);

    // Core service bindings go here, one statement each; the singletons are
    // created eagerly in statement order.
    using Proxy = sarvik::common::svctag::ServiceProxy;
    using qorb::common::AsyncTaskService;
    using sauce::Named;
    binder.bind<IDockableWidgetManager>().in<sauce::SessionScope>().to<DockableWidgetManager()>();
    binder.bind<IAlertsManager>()
        .in<sauce::SessionScope>()
        .to<AlertsManager(AsyncTaskService&, Named<sarvik::common::IMonitorAPIService, Proxy>,
                          Named<sarvik::common::IEntitySignalService, Proxy>, IAuthContext&)>();
    binder.bind<IPersonTrackingOpener>()
        .in<sauce::SessionScope>()
        .to<PersonTrackingOpener(AsyncTaskService&, Named<sarvik::common::IEntitySignalService, Proxy>,
                                 IMainWindow&)>();
}

} // namespace sarvik::client::core
