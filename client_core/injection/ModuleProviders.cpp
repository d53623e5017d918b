#include "injection/ModuleProviders.h"

#include "sarvik/common/IModuleProvider.h"

namespace sarvik::client::core {

std::shared_ptr<sarvik::common::IModuleProvider> ModuleProviders::clientServiceProvider;

} // namespace sarvik::client::core
