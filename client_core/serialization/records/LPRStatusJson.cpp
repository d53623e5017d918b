/*
 * Defines the JSON form of an LPR status, which reports the control socket and the data socket
 * separately.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/LPRStatus.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto lPRStatusFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, isControlSocketOk_), SARVIK_JSON_FIELD(r, isDataSocketOk_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::LPRStatus, lPRStatusFields)
