/*
 * Defines the JSON form of an LPR result, which joins the plate and file name with the LPR id and
 * channel, a timestamp and a sequence value.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/LPRResult.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto lPRResultFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, lprId_), SARVIK_JSON_FIELD(r, lprChannel_),
                     SARVIK_JSON_FIELD(r, licensePlate_), SARVIK_JSON_FIELD(r, filename_),
                     SARVIK_JSON_FIELD(r, timestamp_), SARVIK_JSON_FIELD(r, sequence_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::LPRResult, lPRResultFields)
