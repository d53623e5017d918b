/*
 * Defines the JSON form of a data handling result: a flat set of separate counts, from users,
 * guests and events to logs, cache entries and vehicles, with no total among them, so a reader has
 * to add them up.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/DataHandlingResult.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto dataHandlingResultFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, userCount_), SARVIK_JSON_FIELD(r, guestCount_),
                     SARVIK_JSON_FIELD(r, eventCount_), SARVIK_JSON_FIELD(r, uploadLogCount_),
                     SARVIK_JSON_FIELD(r, worktimeCacheEntryCount_), SARVIK_JSON_FIELD(r, automatedReportLogCount_),
                     SARVIK_JSON_FIELD(r, emailLogCount_), SARVIK_JSON_FIELD(r, vehicleCount_),
                     SARVIK_JSON_FIELD(r, vehicleHistoryCount_));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::DataHandlingResult, dataHandlingResultFields)
