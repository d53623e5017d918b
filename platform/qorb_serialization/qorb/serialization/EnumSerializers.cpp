#include "qorb/serialization/EnumSerializers.h"

namespace qorb::serialization {

std::map<std::string, EnumSerializers::Serializer> EnumSerializers::serializers;
std::map<std::string, EnumSerializers::Deserializer> EnumSerializers::deserializers;
std::map<std::string, EnumSerializers::QSerializer> EnumSerializers::qserializers;
std::map<std::string, EnumSerializers::QDeserializer> EnumSerializers::qdeserializers;

} // namespace qorb::serialization
