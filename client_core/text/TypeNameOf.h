#pragma once

#include "porvane_client_core_export.h"

#include <string>
#include <typeindex>
#include <typeinfo>

namespace sarvik::client {

// A type's readable name without a leading "class " or "struct " and
// without white space, e.g. "sarvik::common::IAboutPage"; menu keys and
// saved page types are made of it.
PORVANE_CLIENT_CORE_EXPORT std::string typeNameOf(std::type_index type);

template <typename T>
std::string typeNameOf()
{
    return typeNameOf(std::type_index(typeid(T)));
}

} // namespace sarvik::client
