#include "qorb/serialization/DTOSerializers.h"

namespace qorb::serialization {

SerializerMap<Serializer> DTOSerializers::serializers;
SerializerMap<Deserializer> DTOSerializers::deserializers;
SerializerMap<QSerializer> DTOSerializers::qserializers;
SerializerMap<QDeserializer> DTOSerializers::qdeserializers;

} // namespace qorb::serialization
