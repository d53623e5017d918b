#pragma once

#include "qorb_common_export.h"

#include <string>
#include <typeindex>
#include <typeinfo>

namespace qorb {

// The readable, namespace-qualified name of a type, e.g. "sarvik::db::User".
QORB_COMMON_EXPORT std::string typeName(std::type_index type);

template <typename T>
std::string typeName()
{
    return typeName(std::type_index(typeid(T)));
}

} // namespace qorb
