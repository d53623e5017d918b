#include "serialization/DataSetJson.h"
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/FilterEntityChanges.h"

// A map keyed by a services' enumeration travels under the enumeration's texts; it joins the
// record's members once those texts are part of the build.
#if __has_include("serialization/enums/EnumJson.h")
#include "serialization/enums/EnumJson.h"
#define SARVIK_ENUM_KEYED_MAPS 1
#endif

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto filterEntityChangesFields(Record& r)
{
#ifdef SARVIK_ENUM_KEYED_MAPS
    return fieldList(SARVIK_JSON_FIELD(r, dataset_), SARVIK_JSON_FIELD(r, deletedEntities_),
                     SARVIK_JSON_FIELD(r, relationChanges_));
#else
    return fieldList(SARVIK_JSON_FIELD(r, dataset_), SARVIK_JSON_FIELD(r, deletedEntities_));
#endif
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::FilterEntityChanges, filterEntityChangesFields)
