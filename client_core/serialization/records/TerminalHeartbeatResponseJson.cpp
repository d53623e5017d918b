/*
 * Defines the JSON form of the answer to a terminal's heartbeat: a row of separate requests, such
 * as fetching the status, updating the firmware or rebooting, followed by the last event with its
 * metadata and the date. Several requests can be set in one answer.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/TerminalHeartbeatResponse.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto terminalHeartbeatResponseFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, getStatus_), SARVIK_JSON_FIELD(r, getLog_),
                     SARVIK_JSON_FIELD(r, updateFirmware_), SARVIK_JSON_FIELD(r, rebootDevice_),
                     SARVIK_JSON_FIELD(r, resetDatabase_), SARVIK_JSON_FIELD(r, systemPasswordChanged_),
                     SARVIK_JSON_FIELD(r, resetAndUpload_), SARVIK_JSON_FIELD(r, lastEvent_),
                     SARVIK_JSON_FIELD(r, lastEventMetaData_), SARVIK_JSON_FIELD(r, date_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::TerminalHeartbeatResponse, terminalHeartbeatResponseFields)
