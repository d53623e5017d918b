/*
 * Defines the JSON form of an upload status through one field list, which covers its message, its
 * ended and failed flags and its warnings.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/ACUUploadStatus.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto aCUUploadStatusFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, message_), SARVIK_JSON_FIELD(r, isEnded_), SARVIK_JSON_FIELD(r, hasFailure_),
                     SARVIK_JSON_FIELD(r, warnings_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::ACUUploadStatus, aCUUploadStatusFields)
