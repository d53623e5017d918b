/*
 * Storage for the provider slots that the module functions read when they run. Each starts out
 * null, and no lock guards them, so they must be set before other threads use them.
 */
#include "sarvik/common/ModuleProviders.h"

#include "sarvik/common/IModuleProvider.h"

namespace sarvik::common {

std::shared_ptr<IModuleProvider> ModuleProviders::backendServiceProvider;
std::shared_ptr<IModuleProvider> ModuleProviders::localModuleProvider;
std::shared_ptr<IModuleProvider> ModuleProviders::persistenceProxyModuleProvider;
std::shared_ptr<IModuleProvider> ModuleProviders::miscProxyModuleProvider;
std::shared_ptr<IModuleProvider> ModuleProviders::controlProxyModuleProvider;
std::shared_ptr<IModuleProvider> ModuleProviders::apiProxyModuleProvider;

} // namespace sarvik::common
