/*
 * Defines the JSON form of a set of entity changes: a data set, the deleted entities and the
 * relation changes, with DataSetJson.h included for the data set member.
 */
#include "serialization/DataSetJson.h"
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/FilterEntityChanges.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto filterEntityChangesFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, dataset_), SARVIK_JSON_FIELD(r, deletedEntities_),
                     SARVIK_JSON_FIELD(r, relationChanges_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::FilterEntityChanges, filterEntityChangesFields)
