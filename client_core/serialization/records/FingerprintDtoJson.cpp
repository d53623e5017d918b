/*
 * Defines the JSON form of a fingerprint with an id of its own, which carries both a number and a
 * finger index beside its data.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/FingerprintDto.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto fingerprintDtoFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, id_), SARVIK_JSON_FIELD(r, userId_), SARVIK_JSON_FIELD(r, number_),
                     SARVIK_JSON_FIELD(r, fingerIndex_), SARVIK_JSON_FIELD(r, data_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::FingerprintDto, fingerprintDtoFields)
