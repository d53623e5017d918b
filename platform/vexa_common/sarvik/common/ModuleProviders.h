#pragma once

#include "vexa_common_export.h"

#include <memory>

namespace sarvik::common {

class IModuleProvider;

// Providers installed by the program before the injector is built; an empty
// slot makes its module bind nothing.
class VEXA_COMMON_EXPORT ModuleProviders
{
public:
    static std::shared_ptr<IModuleProvider> backendServiceProvider;
    static std::shared_ptr<IModuleProvider> localModuleProvider;
    static std::shared_ptr<IModuleProvider> persistenceProxyModuleProvider;
    static std::shared_ptr<IModuleProvider> miscProxyModuleProvider;
    static std::shared_ptr<IModuleProvider> controlProxyModuleProvider;
    static std::shared_ptr<IModuleProvider> apiProxyModuleProvider;
};

} // namespace sarvik::common
