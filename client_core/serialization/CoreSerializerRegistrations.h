#pragma once

#include "porvane_client_core_export.h"

#include <set>
#include <string>
#include <vector>

namespace sarvik::client::core::serialization {

// The core library's entries in the serializer registries, made once when the
// library loads: the services' records in DTOSerializers, their enumerations
// in EnumSerializers and the entity model's values and enumerations in
// DTOSerializers, each under its qualified name.
class PORVANE_CLIENT_CORE_EXPORT CoreSerializerRegistrations
{
public:
    // Every name of the list, in its order.
    static std::vector<std::string> typeNames();
    // Enters every name's four functions again but those of except, replacing
    // what the registries held under them.
    static void registerAll(const std::set<std::string>& except = {});
};

} // namespace sarvik::client::core::serialization
