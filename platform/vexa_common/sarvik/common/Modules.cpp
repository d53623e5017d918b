/*
 * Connects the injector's module functions to the replaceable provider slots. A module with a slot
 * hands it to runProvider, which calls the provider with the binder if there is one. Slots are
 * read when the module runs, so a provider installed after that has no effect on that binder.
 */
#include "sarvik/common/Modules.h"

#include "sarvik/common/IModuleProvider.h"
#include "sarvik/common/ModuleProviders.h"

namespace sarvik::common {

namespace {

void runProvider(const std::shared_ptr<IModuleProvider>& slot, sauce::Binder& binder)
{
    // A local share keeps the provider alive even if the slot is replaced
    // while it runs.
    if (const std::shared_ptr<IModuleProvider> provider = slot)
        (*provider)(binder);
}

} // namespace

// These modules have no slot and leave the binder untouched.
void InjectorRegistry(sauce::Binder&) {}
void CommonModule(sauce::Binder&) {}
void PersistenceModule(sauce::Binder&) {}
void ACUModule(sauce::Binder&) {}
void MiscModule(sauce::Binder&) {}
void ControlModule(sauce::Binder&) {}
void APIModule(sauce::Binder&) {}

void BackendServiceModule(sauce::Binder& binder)
{
    // The slot is passed by reference and copied inside runProvider, so a null slot is simply
    // skipped there.
    runProvider(ModuleProviders::backendServiceProvider, binder);
}

void LocalModule(sauce::Binder& binder)
{
    runProvider(ModuleProviders::localModuleProvider, binder);
}

void PersistenceProxyModule(sauce::Binder& binder)
{
    runProvider(ModuleProviders::persistenceProxyModuleProvider, binder);
}

void MiscProxyModule(sauce::Binder& binder)
{
    runProvider(ModuleProviders::miscProxyModuleProvider, binder);
}

void ControlProxyModule(sauce::Binder& binder)
{
    runProvider(ModuleProviders::controlProxyModuleProvider, binder);
}

void APIProxyModule(sauce::Binder& binder)
{
    runProvider(ModuleProviders::apiProxyModuleProvider, binder);
}

} // namespace sarvik::common
