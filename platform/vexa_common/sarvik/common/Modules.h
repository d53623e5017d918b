#pragma once

#include "vexa_common_export.h"

namespace sauce {
class Binder;
}

namespace sarvik::common {

// Module functions of the process-wide injector. Each one runs the provider
// installed in its ModuleProviders slot; those without a slot bind nothing,
// since the backend's provider binds all the backend services itself.
VEXA_COMMON_EXPORT void InjectorRegistry(sauce::Binder& binder);
VEXA_COMMON_EXPORT void CommonModule(sauce::Binder& binder);
VEXA_COMMON_EXPORT void BackendServiceModule(sauce::Binder& binder);
VEXA_COMMON_EXPORT void PersistenceModule(sauce::Binder& binder);
VEXA_COMMON_EXPORT void ACUModule(sauce::Binder& binder);
VEXA_COMMON_EXPORT void MiscModule(sauce::Binder& binder);
VEXA_COMMON_EXPORT void ControlModule(sauce::Binder& binder);
VEXA_COMMON_EXPORT void APIModule(sauce::Binder& binder);
VEXA_COMMON_EXPORT void LocalModule(sauce::Binder& binder);
VEXA_COMMON_EXPORT void PersistenceProxyModule(sauce::Binder& binder);
VEXA_COMMON_EXPORT void MiscProxyModule(sauce::Binder& binder);
VEXA_COMMON_EXPORT void ControlProxyModule(sauce::Binder& binder);
VEXA_COMMON_EXPORT void APIProxyModule(sauce::Binder& binder);

} // namespace sarvik::common
