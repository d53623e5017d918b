#pragma once

#include "porvane_client_core_export.h"
#include "sauce/AlreadyInScopeException.h"
#include "sauce/Named.h"
#include "sauce/Scopes.h"
#include "sauce/internal/BaseInjector.h"
#include "sauce/internal/InjectorFriend.h"
#include "sauce/internal/Lock.h"

#include <map>
#include <memory>
#include <string>

namespace sauce {

class InjectorBuilder;

// One open scope. Injectors form a chain from the innermost scope to the
// root, which holds the binding tables and the singleton cache; each scope
// injector caches the objects of its own scope. Always owned through shared
// pointers; a child owns its enclosing injector.
class PORVANE_CLIENT_CORE_EXPORT Injector
{
public:
    ~Injector();
    Injector(const Injector&) = delete;
    Injector& operator=(const Injector&) = delete;

    template <typename T>
    std::shared_ptr<typename T::Interface> get(const std::string& name = unnamed())
    {
        std::shared_ptr<typename T::Interface> target;
        resolve<T>(target, name);
        return target;
    }

    // A request: checks the whole dependency graph below the key before
    // anything is built, then delivers into an empty target. A target that
    // holds an object already is only handed to the key's modifiers.
    template <typename T>
    void resolve(std::shared_ptr<typename T::Interface>& target, const std::string& name = unnamed())
    {
        const std::unique_ptr<internal::Lock> lock = createLock();
        internal::KeysInProgress keys;
        const std::shared_ptr<Injector> requester = self();
        validateAcyclic<T>(!target, requester, keys, name);
        inject<T>(target, requester, name);
    }

    // A new injector for scope S in front of this one, with an empty cache.
    template <typename S>
    std::shared_ptr<Injector> enterScope() const
    {
        const internal::TypeId scope = internal::typeIdOf<S>();
        if (hasScope(scope))
            throw AlreadyInScopeExceptionFor<S>();
        return create(scope, self(), nullptr);
    }

    // The enclosing injector; the caller drops this one, and with it the
    // scope's cache. Raises at the root.
    std::shared_ptr<Injector> exitScope() const;

    // Builds and caches every object filed under scope S, in filing order.
    // The caller holds the lock.
    template <typename S>
    void eagerlyInject(const std::shared_ptr<Injector>& requester) const
    {
        eagerlyInject(internal::typeIdOf<S>(), requester);
    }

    // A lock from the root's lock factory.
    std::unique_ptr<internal::Lock> createLock() const;

private:
    friend class InjectorBuilder;
    friend class internal::InjectorFriend;

    Injector(internal::TypeId scopeKey, std::shared_ptr<Injector> next, std::shared_ptr<internal::BaseInjector> base);

    static std::shared_ptr<Injector> create(internal::TypeId scopeKey, std::shared_ptr<Injector> next,
                                            std::shared_ptr<internal::BaseInjector> base);
    std::shared_ptr<Injector> self() const;
    bool isRoot() const;
    const internal::BaseInjector& base() const;
    bool hasScope(const internal::TypeId& scope) const;
    void eagerlyInject(const internal::TypeId& scope, const std::shared_ptr<Injector>& requester) const;
    std::shared_ptr<void> findCached(const internal::NamedTypeId& key, const internal::TypeId& scope);
    void storeCached(internal::NamedTypeId key, const internal::TypeId& scope, std::shared_ptr<void> object);

    template <typename T>
    void inject(std::shared_ptr<typename T::Interface>& target, const std::shared_ptr<Injector>& requester,
                const std::string& name) const
    {
        base().inject<T>(target, requester, name);
    }

    template <typename T>
    void validateAcyclic(bool checkProviding, const std::shared_ptr<Injector>& requester,
                         internal::KeysInProgress& keys, const std::string& name) const
    {
        base().validateAcyclic<T>(checkProviding, requester, keys, name);
    }

    internal::TypeId _scopeKey;
    std::weak_ptr<Injector> _self;
    std::shared_ptr<Injector> _next;
    std::shared_ptr<internal::BaseInjector> _base;
    // Declared last so that it goes first: the objects of this scope are
    // released before the enclosing scopes they may rely on. Keyed by key
    // type and binding name, so that two names bound for one key type never
    // hand out each other's object.
    std::map<internal::NamedTypeId, std::shared_ptr<void>> _scopeCache;
};

namespace internal {

template <typename T>
void InjectorFriend::inject(const std::shared_ptr<Injector>& requester, std::shared_ptr<typename T::Interface>& target,
                            const std::string& name)
{
    requester->inject<T>(target, requester, name);
}

template <typename T>
void InjectorFriend::modify(const std::shared_ptr<Injector>& requester, std::shared_ptr<typename T::Interface>& object,
                            const std::string& name)
{
    requester->base().modify<T>(object, requester, name);
}

template <typename T>
void InjectorFriend::validateDependency(const std::shared_ptr<Injector>& requester, KeysInProgress& keys,
                                        const std::string& name)
{
    requester->validateAcyclic<T>(true, requester, keys, name);
}

template <typename T>
bool InjectorFriend::probe(const std::shared_ptr<Injector>& requester, std::shared_ptr<typename T::Interface>& target,
                           const TypeId& scope, const std::string& name)
{
    std::shared_ptr<void> cached = requester->findCached(namedTypeIdOf<T>(name), scope);
    if (!cached)
        return false;
    target = std::static_pointer_cast<typename T::Interface>(std::move(cached));
    return true;
}

template <typename T>
void InjectorFriend::cache(const std::shared_ptr<Injector>& requester,
                           const std::shared_ptr<typename T::Interface>& object, const TypeId& scope,
                           const std::string& name)
{
    requester->storeCached(namedTypeIdOf<T>(name), scope, object);
}

} // namespace internal

} // namespace sauce
