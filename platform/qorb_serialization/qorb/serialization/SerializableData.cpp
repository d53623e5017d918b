#include "qorb/serialization/SerializableData.h"

namespace qorb::serialization {

SerializableData::~SerializableData() = default;

} // namespace qorb::serialization
