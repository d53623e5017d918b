#include "qorb/serialization/EnumSerializers.h"

namespace qorb::serialization {

SerializerMap<Serializer> EnumSerializers::serializers;
SerializerMap<Deserializer> EnumSerializers::deserializers;
SerializerMap<QSerializer> EnumSerializers::qserializers;
SerializerMap<QDeserializer> EnumSerializers::qdeserializers;

} // namespace qorb::serialization
