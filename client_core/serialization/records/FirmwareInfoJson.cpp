/*
 * Defines the JSON form of firmware information, the same list as for TerminalFirmwareInfo except
 * that the type is held in acuType_ instead of terminalType_.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/FirmwareInfo.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto firmwareInfoFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, acuType_), SARVIK_JSON_FIELD(r, majorHwVer_), SARVIK_JSON_FIELD(r, version_),
                     SARVIK_JSON_FIELD(r, resourceFiles_), SARVIK_JSON_FIELD(r, capabilities_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::FirmwareInfo, firmwareInfoFields)
