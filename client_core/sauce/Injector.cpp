/*
 * Walks the chain of scope injectors to find binding tables, open scopes and cached objects. Only
 * the root has a base, so lookups in the tables and lock creation go down to it, while cached
 * objects live in the injector whose scope key matches.
 */
#include "sauce/Injector.h"

#include "sauce/ExitingSingletonScopeException.h"
#include "sauce/OutOfScopeException.h"
#include "sauce/internal/Lock.h"

namespace sauce {

Injector::Injector(internal::TypeId scopeKey, std::shared_ptr<Injector> next,
                   std::shared_ptr<internal::BaseInjector> base)
    : _scopeKey(scopeKey), _next(std::move(next)), _base(std::move(base))
{
}

Injector::~Injector() = default;

std::shared_ptr<Injector> Injector::create(internal::TypeId scopeKey, std::shared_ptr<Injector> next,
                                           std::shared_ptr<internal::BaseInjector> base)
{
    std::shared_ptr<Injector> injector(new Injector(scopeKey, std::move(next), std::move(base)));
    // A weak reference, since an owning one would keep the injector alive forever.
    injector->_self = injector;
    return injector;
}

std::shared_ptr<Injector> Injector::self() const
{
    return _self.lock();
}

std::shared_ptr<Injector> Injector::exitScope() const
{
    if (isRoot())
        throw ExitingSingletonScopeException();
    return _next;
}

bool Injector::isRoot() const
{
    return !_next;
}

std::unique_ptr<internal::Lock> Injector::createLock() const
{
    return base().createLock();
}

const internal::BaseInjector& Injector::base() const
{
    const Injector* injector = this;
    // Ends at the root, which must have been created with a base; scope injectors are created with
    // a null one.
    while (!injector->_base)
        injector = injector->_next.get();
    return *injector->_base;
}

bool Injector::hasScope(const internal::TypeId& scope) const
{
    for (const Injector* injector = this; injector; injector = injector->_next.get()) {
        if (injector->_scopeKey == scope)
            return true;
    }
    return false;
}

void Injector::eagerlyInject(const internal::TypeId& scope, const std::shared_ptr<Injector>& requester) const
{
    // Each binding is also passed its own shared pointer, along with the requester to resolve
    // through.
    for (const std::shared_ptr<internal::OpaqueBinding>& binding : base().bindings().findScoped(scope))
        binding->eagerlyInject(binding, requester);
}

std::shared_ptr<void> Injector::findCached(const internal::NamedTypeId& key, const internal::TypeId& scope)
{
    for (Injector* injector = this; injector; injector = injector->_next.get()) {
        if (injector->_scopeKey != scope)
            continue;
        const auto it = injector->_scopeCache.find(key);
        // Null means the scope is open but the object is not built yet; a scope missing from the
        // chain throws instead.
        return it == injector->_scopeCache.end() ? nullptr : it->second;
    }
    throw OutOfScopeException();
}

void Injector::storeCached(internal::NamedTypeId key, const internal::TypeId& scope, std::shared_ptr<void> object)
{
    // The object goes to the injector of its scope, not the requesting one: a singleton requested
    // from an inner scope lands in the root's cache.
    for (Injector* injector = this; injector; injector = injector->_next.get()) {
        if (injector->_scopeKey == scope) {
            // A line that is there already stays.
            injector->_scopeCache.emplace(std::move(key), std::move(object));
            return;
        }
    }
    throw OutOfScopeException();
}

} // namespace sauce
