/*
 * Defines the JSON form of fingerprint data, where a result value accompanies the data, the user's
 * id and the finger number.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/FingerprintData.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto fingerprintDataFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, result_), SARVIK_JSON_FIELD(r, data_), SARVIK_JSON_FIELD(r, userId_),
                     SARVIK_JSON_FIELD(r, fingerNum_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::FingerprintData, fingerprintDataFields)
