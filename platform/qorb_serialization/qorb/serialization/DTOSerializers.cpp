/*
 * Gives the four registries of record converters their single definition in the exporting library,
 * apart from those for enumerations.
 */
#include "qorb/serialization/DTOSerializers.h"

namespace qorb::serialization {

DTOSerializers::Map<DTOSerializers::Serializer> DTOSerializers::serializers;
DTOSerializers::Map<DTOSerializers::Deserializer> DTOSerializers::deserializers;
DTOSerializers::Map<DTOSerializers::QSerializer> DTOSerializers::qserializers;
DTOSerializers::Map<DTOSerializers::QDeserializer> DTOSerializers::qdeserializers;

} // namespace qorb::serialization
