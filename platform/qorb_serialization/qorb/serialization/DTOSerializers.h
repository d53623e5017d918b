#pragma once

#include "qorb_serialization_export.h"

#include "qorb/serialization/SerializerFunctions.h"

namespace qorb::serialization {

// The writers and readers of data transfer records and of the entity model's
// values, keyed by the type's fully qualified name; filled and read like
// EnumSerializers. A type is in one of the two registries, never in both.
class QORB_SERIALIZATION_EXPORT DTOSerializers : public SerializerFunctions
{
public:
    static Map<Serializer> serializers;
    static Map<Deserializer> deserializers;
    static Map<QSerializer> qserializers;
    static Map<QDeserializer> qdeserializers;
};

} // namespace qorb::serialization
