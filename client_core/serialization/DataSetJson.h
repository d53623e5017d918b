#pragma once

#include "porvane_client_core_export.h"

#include <memory>

namespace cereal {
class JSONOutputArchive;
class JSONInputArchive;
} // namespace cereal

namespace sarvik::common {

class DataSet;
class RelationWithKeys;

// cereal finds these through the argument types. A data set pointer travels in cereal's
// polymorphic pointer frame around the data set's payload (token, entities by type,
// relation changes by type); a relation change is one object of its own. Readers take the
// members in any order and skip members they do not know.
PORVANE_CLIENT_CORE_EXPORT void save(cereal::JSONOutputArchive& ar, const std::shared_ptr<DataSet>& dataSet);
PORVANE_CLIENT_CORE_EXPORT void load(cereal::JSONInputArchive& ar, std::shared_ptr<DataSet>& dataSet);
PORVANE_CLIENT_CORE_EXPORT void save(cereal::JSONOutputArchive& ar, const RelationWithKeys& change);
PORVANE_CLIENT_CORE_EXPORT void load(cereal::JSONInputArchive& ar, RelationWithKeys& change);

} // namespace sarvik::common
