#pragma once

#include "sarvik/common/IModuleProvider.h"

namespace sarvik::local {

// Binds the in-process backend, unnamed and singleton: one BackendRuntime and
// its parts (the core service interfaces, AsyncTaskService, IEntityService,
// EntityCacheService, IBackendPluginLoader, IThreadWatcherService,
// ServerControlService, ISerialPortService), and svctag::MainInjector.
// Requesting MainInjector readies the runtime: it registers the slot
// installer with BackendContext and the backend's authorizators with the
// AuthorizatorRegistrar, which the program binds before this provider runs.
class BackendServiceProvider : public common::IModuleProvider
{
public:
    BackendServiceProvider();
    ~BackendServiceProvider() override;

    void operator()(sauce::Binder& binder) override;
};

// Stores a BackendServiceProvider in ModuleProviders::backendServiceProvider.
void initializeModuleProviders();

} // namespace sarvik::local
