#include "local/InstallLocalModuleProviders.h"

#include "local/APIProxyModuleProvider.h"
#include "local/ControlProxyModuleProvider.h"
#include "local/LocalBackendServiceProvider.h"
#include "local/LocalModuleProvider.h"
#include "local/MiscProxyModuleProvider.h"
#include "local/PersistenceProxyModuleProvider.h"

#include "sarvik/common/ModuleProviders.h"

#include <memory>

namespace sarvik::local {

void installLocalModuleProviders()
{
    using common::ModuleProviders;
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
