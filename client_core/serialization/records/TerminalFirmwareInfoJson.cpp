#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/TerminalFirmwareInfo.h"

// A map keyed by a services' enumeration travels under the enumeration's texts; it joins the
// record's members once those texts are part of the build.
#if __has_include("serialization/enums/EnumJson.h")
#include "serialization/enums/EnumJson.h"
#define SARVIK_ENUM_KEYED_MAPS 1
#endif

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto terminalFirmwareInfoFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, terminalType_), SARVIK_JSON_FIELD(r, majorHwVer_),
                     SARVIK_JSON_FIELD(r, version_),
#ifdef SARVIK_ENUM_KEYED_MAPS
                     SARVIK_JSON_FIELD(r, resourceFiles_),
#endif
                     SARVIK_JSON_FIELD(r, capabilities_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::TerminalFirmwareInfo, terminalFirmwareInfoFields)
