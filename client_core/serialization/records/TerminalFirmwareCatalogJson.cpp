/*
 * Defines the JSON form of a firmware catalog: one version for the whole, then a checksum list and
 * a length for the terminal and another pair for the extension.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/TerminalFirmwareCatalog.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto terminalFirmwareCatalogFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, version_), SARVIK_JSON_FIELD(r, terminalChecksumList_),
                     SARVIK_JSON_FIELD(r, terminalLength_), SARVIK_JSON_FIELD(r, extensionChecksumList_),
                     SARVIK_JSON_FIELD(r, extensionLength_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::TerminalFirmwareCatalog, terminalFirmwareCatalogFields)
