#pragma once

#include "porvane_client_core_export.h"
#include "session/IClientCoreService.h"

#include <typeindex>

namespace sarvik::common {
class IUIComponentBase;
}

namespace sarvik::client::core {

// The plug-in hooks run around a component's initialisation, keyed by the
// interface the component is registered under.
class PORVANE_CLIENT_CORE_EXPORT IClientHookRegistry : public IClientCoreService
{
public:
    ~IClientHookRegistry() override;

    // Before the component's load task is made.
    virtual void runPreInitLifecycleHook(std::type_index interfaceType, sarvik::common::IUIComponentBase* component) = 0;
    // Once the component's user interface is built.
    virtual void runPostInitLifecycleHook(std::type_index interfaceType, sarvik::common::IUIComponentBase* component) = 0;
};

} // namespace sarvik::client::core
