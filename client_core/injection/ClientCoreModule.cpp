#include "injection/ClientCoreModule.h"

#include "injection/ModuleProviders.h"
#include "sarvik/common/IModuleProvider.h"
#include "sauce/Binder.h"

namespace sarvik::client::core {

void ClientCoreModule(sauce::Binder& binder)
{
    if (const std::shared_ptr<sarvik::common::IModuleProvider> provider = ModuleProviders::clientServiceProvider)
        (*provider)(binder);

    // Core service bindings go here, one statement each; the singletons are
    // created eagerly in statement order.
}

} // namespace sarvik::client::core
