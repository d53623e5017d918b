#pragma once

#include "porvane_client_core_export.h"
#include "sauce/CircularDependencyException.h"
#include "sauce/internal/Bindings.h"
#include "sauce/internal/DependencyCycleGuard.h"

namespace sauce::internal {

class Lock;
class LockFactory;

// The root injector's binding tables and lock factory.
class PORVANE_CLIENT_CORE_EXPORT BaseInjector
{
public:
    BaseInjector(Bindings bindings, std::unique_ptr<LockFactory> lockFactory);
    ~BaseInjector();
    BaseInjector(const BaseInjector&) = delete;
    BaseInjector& operator=(const BaseInjector&) = delete;

    const Bindings& bindings() const { return _bindings; }
    std::unique_ptr<Lock> createLock() const;

    // An empty target is filled by the providing binding; then every
    // modifier of the key acts on it.
    template <typename T>
    void inject(std::shared_ptr<typename T::Interface>& target, const std::shared_ptr<Injector>& requester,
                const std::string& name) const
    {
        if (!target) {
            const std::shared_ptr<ResolvedBinding<T>> binding = _bindings.getProviding<T>(name);
            binding->get(target, binding, requester);
        }
        modify<T>(target, requester, name);
    }

    // The injection of an object that exists already: only the modifiers of
    // the key act on it.
    template <typename T>
    void modify(std::shared_ptr<typename T::Interface>& target, const std::shared_ptr<Injector>& requester,
                const std::string& name) const
    {
        for (const std::shared_ptr<OpaqueBinding>& opaque : _bindings.findModifying(namedTypeIdOf<T>(name))) {
            const auto modifier = std::static_pointer_cast<ResolvedBinding<T>>(opaque);
            modifier->get(target, modifier, requester);
        }
    }

    // Depth-first over the dependency graph; keys holds the current path, so
    // a shared dependency is no cycle.
    template <typename T>
    void validateAcyclic(bool checkProviding, const std::shared_ptr<Injector>& requester, KeysInProgress& keys,
                         const std::string& name) const
    {
        validateAcyclic(namedTypeIdOf<T>(name), checkProviding, requester, keys, &throwCircularDependency<T>,
                        Bindings::fallbackFor<T>());
    }

private:
    void validateAcyclic(const NamedTypeId& key, bool checkProviding, const std::shared_ptr<Injector>& requester,
                         KeysInProgress& keys, void (*onCycle)(), Bindings::Fallback fallback) const;

    template <typename T>
    [[noreturn]] static void throwCircularDependency()
    {
        throw CircularDependencyExceptionFor<T>();
    }

    Bindings _bindings;
    std::unique_ptr<LockFactory> _lockFactory;
};

} // namespace sauce::internal
