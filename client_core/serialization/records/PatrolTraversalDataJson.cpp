/*
 * Defines the JSON form of one patrol traversal, which links the traversal's id to its route and
 * carries the states of the checkpoints.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/PatrolTraversalData.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto patrolTraversalDataFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, traversalId_), SARVIK_JSON_FIELD(r, routeId_),
                     SARVIK_JSON_FIELD(r, checkpointStates));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::PatrolTraversalData, patrolTraversalDataFields)
