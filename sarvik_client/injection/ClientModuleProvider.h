#pragma once

#include "sarvik/common/IModuleProvider.h"

namespace sarvik::client {

// The program's own bindings: the session's main window.
class ClientModuleProvider : public sarvik::common::IModuleProvider
{
public:
    void operator()(sauce::Binder& binder) override;
};

// Installs the program's module provider for the core library's module; call
// before the injector is built, which it cannot change afterwards.
void installClientModuleProvider();

} // namespace sarvik::client
