/*
 * Defines the JSON form of the work shift export settings: the shift format, what the export
 * includes and whether guessed shifts are included.
 */
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/WorkShiftExportFormat.h"

namespace {

using namespace sarvik::client::core::serialization;

template <class Record>
auto workShiftExportFormatFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, shiftFormat_), SARVIK_JSON_FIELD(r, exportIncludes_),
                     SARVIK_JSON_FIELD(r, includeGuessedShifts));
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::WorkShiftExportFormat, workShiftExportFormatFields)
