/*
 * Defines the JSON form of a terminal firmware bundle, which pairs the firmware of the application
 * with that of the extension.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/TerminalFirmwareBundle.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto terminalFirmwareBundleFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, application_), SARVIK_JSON_FIELD(r, extension_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::TerminalFirmwareBundle, terminalFirmwareBundleFields)
