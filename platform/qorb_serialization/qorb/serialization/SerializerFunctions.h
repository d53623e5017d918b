#pragma once

#include "qorb/Optional.h"
#include "qorb/serialization/JsonArchives.h"

#include <QVariant>

#include <functional>
#include <string>
#include <unordered_map>

namespace qorb::serialization {

// The four functions a registry keeps per type name. The optional name, when
// given, names the JSON member written or read; without it the value is the
// next one of the current node.
struct SerializerFunctions
{
    using NodeName = qorb::optional<std::string>;
    using Serializer = std::function<void(JsonOutputArchive&, const void*, NodeName)>;
    using Deserializer = std::function<void(JsonInputArchive&, void*, NodeName)>;
    using QSerializer = std::function<void(JsonOutputArchive&, const QVariant&, NodeName)>;
    using QDeserializer = std::function<void(JsonInputArchive&, QVariant&, NodeName)>;

    template <typename F>
    using Map = std::unordered_map<std::string, F>;
};

} // namespace qorb::serialization
