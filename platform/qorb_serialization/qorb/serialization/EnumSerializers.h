#pragma once

#include "qorb_serialization_export.h"

#include "qorb/serialization/SerializerFunctions.h"

namespace qorb::serialization {

// The writers and readers of enumerations, keyed by the type's fully
// qualified name. Entries are made during static initialisation (a later
// registration of a name replaces the earlier one) and only read afterwards.
class QORB_SERIALIZATION_EXPORT EnumSerializers : public SerializerFunctions
{
public:
    static Map<Serializer> serializers;
    static Map<Deserializer> deserializers;
    static Map<QSerializer> qserializers;
    static Map<QDeserializer> qdeserializers;
};

} // namespace qorb::serialization
