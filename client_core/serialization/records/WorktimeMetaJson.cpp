/*
 * Defines the JSON form of the outcome of a worktime calculation: whether it succeeded, the error
 * message and the pipeline step.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/WorktimeMeta.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto worktimeMetaFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, successful_), SARVIK_JSON_FIELD(r, errorMessage_),
                     SARVIK_JSON_FIELD(r, pipelineStep_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::WorktimeMeta, worktimeMetaFields)
