/*
 * Defines the JSON form of a terminal firmware, whose length and version travel beside the data,
 * together with the deleteData_ member.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/TerminalFirmware.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto terminalFirmwareFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, data_), SARVIK_JSON_FIELD(r, length_), SARVIK_JSON_FIELD(r, version_),
                     SARVIK_JSON_FIELD(r, deleteData_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::TerminalFirmware, terminalFirmwareFields)
