/*
 * Defines the JSON form of one firmware slice, whose index travels with its data so that slices
 * can be told apart.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/TerminalFirmwareSlice.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto terminalFirmwareSliceFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, sliceIndex_), SARVIK_JSON_FIELD(r, sliceData_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::TerminalFirmwareSlice, terminalFirmwareSliceFields)
