#pragma once

#include "porvane_client_core_export.h"

namespace sauce {
class Binder;
}

namespace sarvik::client::core {

// The core library's module: the program's bindings first, then the core
// library's singleton and session services.
PORVANE_CLIENT_CORE_EXPORT void ClientCoreModule(sauce::Binder& binder);

} // namespace sarvik::client::core
