#include "sauce/internal/Bindings.h"

namespace sauce::internal {

namespace {

template <typename Map, typename Key>
Bindings::BindingList equalRange(const Map& map, const Key& key)
{
    Bindings::BindingList list;
    const auto [first, last] = map.equal_range(key);
    for (auto it = first; it != last; ++it)
        list.push_back(it->second);
    return list;
}

} // namespace

void Bindings::put(const std::shared_ptr<OpaqueBinding>& binding)
{
    // multimap::insert places an entry after the equal ones: filing order.
    if (binding->isModifier()) {
        _modifying.insert({binding->getKey(), binding});
        return;
    }
    _providing.insert({binding->getKey(), binding});
    _scoped.insert({binding->getScopeKey(), binding});
}

std::shared_ptr<OpaqueBinding> Bindings::findProviding(const NamedTypeId& key) const
{
    const auto it = _providing.find(key);
    return it == _providing.end() ? nullptr : it->second;
}

std::shared_ptr<OpaqueBinding> Bindings::getProviding(const NamedTypeId& key, Fallback fallback) const
{
    if (std::shared_ptr<OpaqueBinding> binding = findProviding(key))
        return binding;
    return fallback(*this, key.second);
}

Bindings::BindingList Bindings::findModifying(const NamedTypeId& key) const
{
    return equalRange(_modifying, key);
}

Bindings::BindingList Bindings::findScoped(const TypeId& scope) const
{
    return equalRange(_scoped, scope);
}

} // namespace sauce::internal
