/*
 * Gives the enumeration registries, for raw pointers and for QVariant values in both directions,
 * the one definition that registrations fill.
 */
#include "qorb/serialization/EnumSerializers.h"

namespace qorb::serialization {

EnumSerializers::Map<EnumSerializers::Serializer> EnumSerializers::serializers;
EnumSerializers::Map<EnumSerializers::Deserializer> EnumSerializers::deserializers;
EnumSerializers::Map<EnumSerializers::QSerializer> EnumSerializers::qserializers;
EnumSerializers::Map<EnumSerializers::QDeserializer> EnumSerializers::qdeserializers;

} // namespace qorb::serialization
