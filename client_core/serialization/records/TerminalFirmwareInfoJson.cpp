/*
 * Defines the JSON form of a terminal's firmware information: its type and major hardware version,
 * the firmware version, the resource files and the capabilities.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/TerminalFirmwareInfo.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto terminalFirmwareInfoFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, terminalType_), SARVIK_JSON_FIELD(r, majorHwVer_),
                     SARVIK_JSON_FIELD(r, version_), SARVIK_JSON_FIELD(r, resourceFiles_),
                     SARVIK_JSON_FIELD(r, capabilities_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::TerminalFirmwareInfo, terminalFirmwareInfoFields)
