#pragma once

#include <cereal/archives/json.hpp>

namespace qorb::serialization {

using JsonOutputArchive = cereal::JSONOutputArchive;
using JsonInputArchive = cereal::JSONInputArchive;

} // namespace qorb::serialization
