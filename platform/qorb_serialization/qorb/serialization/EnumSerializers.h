#pragma once

#include "qorb/serialization/SerializerMaps.h"

#include "qorb_serialization_export.h"

namespace qorb::serialization {

class QORB_SERIALIZATION_EXPORT EnumSerializers
{
public:
    static SerializerMap<Serializer> serializers;
    static SerializerMap<Deserializer> deserializers;
    static SerializerMap<QSerializer> qserializers;
    static SerializerMap<QDeserializer> qdeserializers;
};

} // namespace qorb::serialization
