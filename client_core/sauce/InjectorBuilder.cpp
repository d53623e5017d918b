/*
 * Runs modules against one binder, which files into the builder's own bindings, and then wraps
 * those in a root injector. The binder points at _bindings, so that member must be declared before
 * it.
 */
#include "sauce/InjectorBuilder.h"

#include "sauce/Injector.h"
#include "sauce/internal/LockFactory.h"

namespace sauce {

InjectorBuilder::InjectorBuilder() : _binder(_bindings) {}

InjectorBuilder::~InjectorBuilder() = default;

void InjectorBuilder::apply(const Module& module)
{
    module(_binder);
    _binder.throwPending();
}

std::shared_ptr<Injector> InjectorBuilder::build(std::unique_ptr<internal::LockFactory> lockFactory) const
{
    auto base = std::make_shared<internal::BaseInjector>(_bindings, std::move(lockFactory));
    // No next injector marks this one as the root.
    return Injector::create(internal::typeIdOf<SingletonScope>(), nullptr, std::move(base));
}

} // namespace sauce
