// The parameters of a worktime report or payroll export, with the report
// columns and the relative period they carry.
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/WorktimeReportParamsBase.h"
#include "sarvik/db/AttendanceRequestStatus.h"

// A data set travels in its own payload form, defined beside it.
#include "serialization/DataSetJson.h"

namespace {

using namespace sarvik::client::core::serialization;

// The relative period is a record with one member, so it forms a nested object of its own and not
// a bare value among the parameters.
template <class Record>
auto relativeIntervalFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, interval_));
}

// A column is described by its type, and the header, data, level and workday mask that go with it
// travel in the same record.
template <class Record>
auto reportColumnFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, columnType_), SARVIK_JSON_FIELD(r, additionalData_),
                     SARVIK_JSON_FIELD(r, reportLevel_), SARVIK_JSON_FIELD(r, customHeader_),
                     SARVIK_JSON_FIELD(r, workdayMask_));
}

// Builds the list in two steps: the plain members first, then the pending data set, inserted at a
// fixed position.
template <class Record>
auto worktimeReportParamsFields(Record& r)
{
    // Kept in a variable because an entry is inserted below by position. Counted from 0, endTime_
    // is 8, requiredReportLevel_ is 9 and relativeTimeInterval_ is 10, so an insert at 10 puts the
    // pending data set at 10 and moves the relative period to 11. Adding or removing an entry
    // among the first ten means changing that offset as well.
    auto fields = fieldList(
        SARVIK_JSON_FIELD(r, reportType_), SARVIK_JSON_FIELD(r, skipCacheUpdate_), SARVIK_JSON_FIELD(r, userIds_),
        SARVIK_JSON_FIELD(r, departmentIds_), SARVIK_JSON_FIELD(r, reportColumns_), SARVIK_JSON_FIELD(r, startDate_),
        SARVIK_JSON_FIELD(r, startTime_), SARVIK_JSON_FIELD(r, endDate_), SARVIK_JSON_FIELD(r, endTime_),
        SARVIK_JSON_FIELD(r, requiredReportLevel_), SARVIK_JSON_FIELD(r, relativeTimeInterval_),
        SARVIK_JSON_FIELD(r, includeSummary_), SARVIK_JSON_FIELD(r, ignoreUnclosedDayRestrictions_),
        SARVIK_JSON_FIELD(r, documentCount_), SARVIK_JSON_FIELD(r, debugLevel_),
        SARVIK_JSON_FIELD(r, pipelineDebugLevel_), SARVIK_JSON_FIELD(r, validationLevel_),
        SARVIK_JSON_FIELD(r, nexonHandling_), SARVIK_JSON_FIELD(r, nexonQuotationMarks_),
        SARVIK_JSON_FIELD(r, nexonGenerateFutureData_), SARVIK_JSON_FIELD(r, dayOffTypeIds_),
        SARVIK_JSON_FIELD(r, dayOffStatuses_), SARVIK_JSON_FIELD(r, dayOffSummaryUniteLines_),
        SARVIK_JSON_FIELD(r, periodId_), SARVIK_JSON_FIELD(r, profileId_), SARVIK_JSON_FIELD(r, violationFilter_),
        SARVIK_JSON_FIELD(r, calendarCellColumns_), SARVIK_JSON_FIELD(r, calendarDetailColumns_),
        SARVIK_JSON_FIELD(r, logaDeleteEvents_), SARVIK_JSON_FIELD(r, logaSimplified_),
        SARVIK_JSON_FIELD(r, userIdentifier_), SARVIK_JSON_FIELD(r, kulcsDaysOffOnly_),
        SARVIK_JSON_FIELD(r, kulcsFilesToExport_), SARVIK_JSON_FIELD(r, isSinglePage_));
    // Between the required report level and the relative period.
    fields.insert(fields.begin() + 10, SARVIK_JSON_FIELD(r, pendingDataSet_));
    // The list now holds 35 entries, the 34 from above and the inserted one.
    return fields;
}

} // namespace

SARVIK_JSON_RECORD(sarvik::common::RelativeIntervalBase, relativeIntervalFields)
SARVIK_JSON_RECORD(sarvik::common::ReportColumnBase, reportColumnFields)
SARVIK_JSON_RECORD(sarvik::common::WorktimeReportParamsBase, worktimeReportParamsFields)
