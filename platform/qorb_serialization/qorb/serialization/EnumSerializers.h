#pragma once

#include "qorb_serialization_export.h"

#include "qorb/Optional.h"
#include "qorb/serialization/JsonArchives.h"

#include <QVariant>

#include <functional>
#include <map>
#include <string>

namespace qorb::serialization {

// The writers and readers of enumerations, keyed by the type's fully
// qualified name. Entries are made during static initialisation (a later
// registration of a name replaces the earlier one) and only read afterwards.
// The optional name, when given, names the JSON member written or read next.
class QORB_SERIALIZATION_EXPORT EnumSerializers
{
public:
    using NodeName = qorb::optional<std::string>;
    using Serializer = std::function<void(JsonOutputArchive&, const void*, const NodeName&)>;
    using Deserializer = std::function<void(JsonInputArchive&, void*, const NodeName&)>;
    using QSerializer = std::function<void(JsonOutputArchive&, const QVariant&, const NodeName&)>;
    using QDeserializer = std::function<void(JsonInputArchive&, QVariant&, const NodeName&)>;

    static std::map<std::string, Serializer> serializers;
    static std::map<std::string, Deserializer> deserializers;
    static std::map<std::string, QSerializer> qserializers;
    static std::map<std::string, QDeserializer> qdeserializers;
};

} // namespace qorb::serialization
