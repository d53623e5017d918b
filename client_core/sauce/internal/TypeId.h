#pragma once

#include <string>
#include <typeindex>
#include <utility>

namespace sauce::internal {

// Run-time identity of a key type or a scope tag.
using TypeId = std::type_index;

template <typename T>
TypeId typeIdOf()
{
    return TypeId(typeid(T));
}

// A binding key: key type and binding name. Ordered by type, then by name
// byte for byte, a proper prefix first.
using NamedTypeId = std::pair<TypeId, std::string>;

template <typename T>
NamedTypeId namedTypeIdOf(const std::string& name)
{
    return NamedTypeId(typeIdOf<T>(), name);
}

} // namespace sauce::internal
