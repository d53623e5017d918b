#include "injection/ClientCoreModule.h"

#include "injection/ModuleProviders.h"
#include "session/FilterCacheClientService.h"
#include "session/IAuthContext.h"

#include "sarvik/common/IFilterCacheAPIService.h"
#include "sarvik/common/IModuleProvider.h"
#include "sarvik/common/ServiceTags.h"
#include "sauce/Binder.h"
#include "sauce/Scopes.h"

namespace sarvik::client::core {

namespace {

// The in-process facade of a backend service.
template <typename I>
using Proxy = sauce::Named<I, sarvik::common::svctag::ServiceProxy>;

} // namespace

void ClientCoreModule(sauce::Binder& binder)
{
    if (const std::shared_ptr<sarvik::common::IModuleProvider> provider = ModuleProviders::clientServiceProvider)
        (*provider)(binder);

    // Core service bindings go here, one statement each; the singletons are
    // created eagerly in statement order.
    binder.bind<IFilterCacheClientService>()
        .in<sauce::SessionScope>()
        .to<FilterCacheClientService(Proxy<sarvik::common::IFilterCacheAPIService>, IAuthContext&)>();
}

} // namespace sarvik::client::core
