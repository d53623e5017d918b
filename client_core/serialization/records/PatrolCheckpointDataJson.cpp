/*
 * Defines the JSON form of one patrol checkpoint: the reader by id and name, the timestamp and
 * state, and the time limit next to the time it took.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/PatrolCheckpointData.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto patrolCheckpointDataFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, timestamp_), SARVIK_JSON_FIELD(r, readerId_),
                     SARVIK_JSON_FIELD(r, readerName_), SARVIK_JSON_FIELD(r, state_), SARVIK_JSON_FIELD(r, timeLimit_),
                     SARVIK_JSON_FIELD(r, timeItTook_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::PatrolCheckpointData, patrolCheckpointDataFields)
