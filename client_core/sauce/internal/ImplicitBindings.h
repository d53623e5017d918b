#pragma once

#include "sauce/Named.h"
#include "sauce/Provider.h"
#include "sauce/UnboundException.h"
#include "sauce/internal/ImplicitProviderBinding.h"

#include <type_traits>

namespace sauce::internal {

template <typename T>
struct ProviderKeyTraits : std::false_type
{
};

template <typename I, typename Tag>
struct ProviderKeyTraits<Named<Provider<I>, Tag>> : std::true_type
{
    using Key = Named<I, Tag>;
};

// The answer for a key without a providing binding.
struct ImplicitBindings
{
    // A provider key falls back on the binding of its interface; any other
    // key is unbound.
    template <typename T, typename Tables>
    static std::shared_ptr<OpaqueBinding> get([[maybe_unused]] const Tables& bindings, const std::string& name)
    {
        if constexpr (ProviderKeyTraits<T>::value) {
            using Key = typename ProviderKeyTraits<T>::Key;
            return std::make_shared<ImplicitProviderBinding<typename Key::Interface, typename Key::TagType>>(
                bindings.template getProviding<Key>(name));
        } else {
            throw UnboundExceptionFor<T>(name);
        }
    }
};

} // namespace sauce::internal
