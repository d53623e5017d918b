#pragma once

#include "porvane_client_core_export.h"

#include <memory>

namespace sarvik::common {
class IModuleProvider;
}

namespace sarvik::client::core {

class PORVANE_CLIENT_CORE_EXPORT ModuleProviders
{
public:
    // The program's own bindings, filed ahead of the core library's; set
    // before the injector is built. Empty: the program adds none.
    static std::shared_ptr<sarvik::common::IModuleProvider> clientServiceProvider;
};

} // namespace sarvik::client::core
