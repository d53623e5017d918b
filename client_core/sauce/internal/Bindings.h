#pragma once

#include "porvane_client_core_export.h"
#include "sauce/internal/ImplicitBindings.h"
#include "sauce/internal/OpaqueBinding.h"
#include "sauce/internal/ResolvedBinding.h"

#include <map>

namespace sauce::internal {

// The binding tables: filled once while the root injector is built, then
// only read.
class PORVANE_CLIENT_CORE_EXPORT Bindings
{
public:
    using BindingList = std::vector<std::shared_ptr<OpaqueBinding>>;

    // The first providing binding filed under a key is the one look-ups
    // find; later ones are still listed under their scope.
    void put(const std::shared_ptr<OpaqueBinding>& binding);

    std::shared_ptr<OpaqueBinding> findProviding(const NamedTypeId& key) const;
    // Modifiers of the key in filing order.
    BindingList findModifying(const NamedTypeId& key) const;
    // Bindings of the scope in filing order.
    BindingList findScoped(const TypeId& scope) const;

    // Answers a key without binding, or raises.
    using Fallback = std::shared_ptr<OpaqueBinding> (*)(const Bindings& bindings, const std::string& name);

    // Never empty.
    std::shared_ptr<OpaqueBinding> getProviding(const NamedTypeId& key, Fallback fallback) const;

    // A key without binding falls back on ImplicitBindings, which raises for
    // anything but a provider key.
    template <typename T>
    static Fallback fallbackFor()
    {
        return &ImplicitBindings::get<T, Bindings>;
    }

    template <typename T>
    std::shared_ptr<ResolvedBinding<T>> getProviding(const std::string& name) const
    {
        return std::static_pointer_cast<ResolvedBinding<T>>(getProviding(namedTypeIdOf<T>(name), fallbackFor<T>()));
    }

private:
    std::map<NamedTypeId, std::shared_ptr<OpaqueBinding>> _providing;
    std::multimap<NamedTypeId, std::shared_ptr<OpaqueBinding>> _modifying;
    std::multimap<TypeId, std::shared_ptr<OpaqueBinding>> _scoped;
};

} // namespace sauce::internal
