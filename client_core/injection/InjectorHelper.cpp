#include "injection/InjectorHelper.h"

#include "injection/ClientCoreModule.h"
#include "sarvik/common/ForeignInjectorRegistry.h"
#include "sarvik/common/Modules.h"
#include "sauce/InjectorBuilder.h"
#include "sauce/internal/Lock.h"
#include "sauce/internal/NullLockFactory.h"

#include <stdexcept>
#include <utility>

namespace sarvik::client {

namespace {

// The modules of the process-wide injector, in the order they are applied.
// Where two bind the same key under the same name, the earlier one wins.
const sauce::InjectorBuilder::Module modules[] = {
    sarvik::common::InjectorRegistry,
    sarvik::common::CommonModule,
    sarvik::common::BackendServiceModule,
    core::ClientCoreModule,
    sarvik::common::PersistenceModule,
    sarvik::common::ACUModule,
    sarvik::common::MiscModule,
    sarvik::common::ControlModule,
    sarvik::common::APIModule,
    sarvik::common::LocalModule,
    sarvik::common::PersistenceProxyModule,
    sarvik::common::MiscProxyModule,
    sarvik::common::ControlProxyModule,
    sarvik::common::APIProxyModule,
};

std::shared_ptr<sauce::Injector> buildFromModules()
{
    sauce::InjectorBuilder builder;
    for (const sauce::InjectorBuilder::Module& module : modules)
        builder.apply(module);
    return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
}

} // namespace

InjectorHelper* InjectorHelper::instance = nullptr;

InjectorHelper::~InjectorHelper() = default;

InjectorHelper* InjectorHelper::getInstance(InjectorFactory factory)
{
    if (instance)
        return instance;
    // Published before the build, so that code run by the build finds it.
    instance = new InjectorHelper();
    try {
        instance->injector = factory ? factory() : buildFromModules();
        if (!instance->injector)
            throw std::logic_error("The injector factory returned no injector.");
    } catch (...) {
        delete std::exchange(instance, nullptr);
        throw;
    }
    return instance;
}

void InjectorHelper::resetInstance()
{
    // Detached first: destructors of released services must not reach a
    // holder that is going away.
    delete std::exchange(instance, nullptr);
    sarvik::common::ForeignInjectorRegistry::reset();
}

void InjectorHelper::enterSessionScope()
{
    injector = injector->enterScope<sauce::SessionScope>();
}

void InjectorHelper::exitScope()
{
    injector = injector->exitScope();
}

void InjectorHelper::eagerlyInjectSingletonScopeServices()
{
    const std::unique_ptr<sauce::internal::Lock> lock = injector->createLock();
    injector->eagerlyInject<sauce::SingletonScope>(injector);
}

std::shared_ptr<sauce::Injector> InjectorHelper::getInjector() const
{
    return injector;
}

std::shared_ptr<sauce::Injector> InjectorHelper::injectorFor(const std::type_index& type) const
{
    std::shared_ptr<sauce::Injector> foreign = sarvik::common::ForeignInjectorRegistry::getForeignInjector(type, false);
    return foreign ? foreign : injector;
}

} // namespace sarvik::client
