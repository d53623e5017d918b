/*
 * Fills six static provider slots with new objects, which the injector's modules pick up when it
 * is built. Calling it again simply replaces all six.
 */
#include "local/InstallLocalModuleProviders.h"

#include "local/bindings/APIProxyModuleProvider.h"
#include "local/bindings/ControlProxyModuleProvider.h"
#include "local/bindings/LocalBackendServiceProvider.h"
#include "local/bindings/LocalModuleProvider.h"
#include "local/bindings/MiscProxyModuleProvider.h"
#include "local/bindings/PersistenceProxyModuleProvider.h"

#include "sarvik/common/ModuleProviders.h"

#include <memory>

namespace sarvik::local {

void installLocalModuleProviders()
{
    using common::ModuleProviders;
    // Has to stay ahead of the assignments: run after them, it could overwrite the providers set
    // here with its own.
    initializeModuleProviders();
    // Whatever the backend's initialisation stored here is replaced.
    ModuleProviders::backendServiceProvider = std::make_shared<LocalBackendServiceProvider>();
    ModuleProviders::localModuleProvider = std::make_shared<LocalModuleProvider>();
    ModuleProviders::apiProxyModuleProvider = std::make_shared<APIProxyModuleProvider>();
    ModuleProviders::controlProxyModuleProvider = std::make_shared<ControlProxyModuleProvider>();
    ModuleProviders::miscProxyModuleProvider = std::make_shared<MiscProxyModuleProvider>();
    ModuleProviders::persistenceProxyModuleProvider = std::make_shared<PersistenceProxyModuleProvider>();
}

} // namespace sarvik::local
