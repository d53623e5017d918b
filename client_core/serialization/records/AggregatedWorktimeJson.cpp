// The aggregated day, the balance of a period and a user's use of a
// day-off limit.
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/AggregatedWorktimeBase.h"
#include "sarvik/common/dto/BalanceDataBase.h"
#include "sarvik/common/dto/DayOffLimitInfo.h"
#include "sarvik/db/ShiftDetectionMethods.h"
#include "sarvik/db/WorktimeProblemSeverities.h"
#include "sarvik/db/WorktimeProblems.h"

namespace {

using namespace sarvik::client::core::serialization;

// The record type is deduced from the argument, so one list can be built over a const record as
// well as over a mutable one. Nothing here finds members by itself: a member added to
// AggregatedWorktimeBase stays out of this list until an entry is added for it, and the compiler
// does not point that out.
template <class Record>
auto aggregatedWorktimeFields(Record& r)
{
    // Several figures also appear in balanceDataFields below, though not all under the same name:
    // the unaccounted total of the interval is totalUnaccountedInInterval_ here and
    // totalUnaccountedTimeInInterval_ there. An entry has to name a member of its own record, so
    // check the name before copying one between the lists.
    return fieldList(
        SARVIK_JSON_FIELD(r, userName_), SARVIK_JSON_FIELD(r, date_), SARVIK_JSON_FIELD(r, arrival_),
        SARVIK_JSON_FIELD(r, leave_), SARVIK_JSON_FIELD(r, firstActivity_), SARVIK_JSON_FIELD(r, lastActivity_),
        SARVIK_JSON_FIELD(r, attendance_), SARVIK_JSON_FIELD(r, arrivalLeaveDifference_),
        SARVIK_JSON_FIELD(r, profileId_), SARVIK_JSON_FIELD(r, shiftId_), SARVIK_JSON_FIELD(r, shiftDetection_),
        SARVIK_JSON_FIELD(r, lastDayShiftId_), SARVIK_JSON_FIELD(r, nextDayShiftId_),
        SARVIK_JSON_FIELD(r, profileName_), SARVIK_JSON_FIELD(r, shiftName_), SARVIK_JSON_FIELD(r, shiftCode_),
        SARVIK_JSON_FIELD(r, normalTime_), SARVIK_JSON_FIELD(r, worktime_), SARVIK_JSON_FIELD(r, restoreWorktime_),
        SARVIK_JSON_FIELD(r, overtime_), SARVIK_JSON_FIELD(r, breaktime_), SARVIK_JSON_FIELD(r, fixBreaktime_),
        SARVIK_JSON_FIELD(r, paidBreaktime_), SARVIK_JSON_FIELD(r, otherBreaktimes_),
        SARVIK_JSON_FIELD(r, lateArrival_), SARVIK_JSON_FIELD(r, earlyLeave_),
        SARVIK_JSON_FIELD(r, unaccountedActivities_), SARVIK_JSON_FIELD(r, unaccountedOvertime_),
        SARVIK_JSON_FIELD(r, unauthorizedBreaktime_), SARVIK_JSON_FIELD(r, paidUnauthorizedBreaktime_),
        SARVIK_JSON_FIELD(r, mandatoryViolation_), SARVIK_JSON_FIELD(r, overtimeViolation_),
        SARVIK_JSON_FIELD(r, notEnoughWork_), SARVIK_JSON_FIELD(r, overtimeStart_),
        SARVIK_JSON_FIELD(r, overtimeByType_), SARVIK_JSON_FIELD(r, restoreOvertimeByType_),
        SARVIK_JSON_FIELD(r, allowanceByType_), SARVIK_JSON_FIELD(r, breaktimeByType_),
        SARVIK_JSON_FIELD(r, activityByType_), SARVIK_JSON_FIELD(r, isAbsent_), SARVIK_JSON_FIELD(r, isRestDay_),
        SARVIK_JSON_FIELD(r, dayTypeId_), SARVIK_JSON_FIELD(r, dayOffTypeId_), SARVIK_JSON_FIELD(r, restTime_),
        SARVIK_JSON_FIELD(r, dayOffTime_), SARVIK_JSON_FIELD(r, shouldAcceptRestDay_), SARVIK_JSON_FIELD(r, warnings_),
        SARVIK_JSON_FIELD(r, balance_), SARVIK_JSON_FIELD(r, balanceDelta_), SARVIK_JSON_FIELD(r, allocatedTime_),
        SARVIK_JSON_FIELD(r, performedTime_), SARVIK_JSON_FIELD(r, remainingTime_),
        SARVIK_JSON_FIELD(r, rollingUnaccountedTime_), SARVIK_JSON_FIELD(r, totalWorktimeInInterval_),
        SARVIK_JSON_FIELD(r, totalUnaccountedInInterval_), SARVIK_JSON_FIELD(r, balanceDeltaInInterval_),
        SARVIK_JSON_FIELD(r, expectedWork_), SARVIK_JSON_FIELD(r, highestSeverityProblem_),
        SARVIK_JSON_FIELD(r, problems_), SARVIK_JSON_FIELD(r, icon_),
        SARVIK_JSON_FIELD(r, periodicControlIntervalStart_), SARVIK_JSON_FIELD(r, periodicControlIntervalEnd_),
        SARVIK_JSON_FIELD(r, correctionRestoreMap_), SARVIK_JSON_FIELD(r, dailyLastEvent_),
        SARVIK_JSON_FIELD(r, isDayUnclosed_), SARVIK_JSON_FIELD(r, meta_), SARVIK_JSON_FIELD(r, timeSpentOutside_),
        SARVIK_JSON_FIELD(r, activityCountByType_), SARVIK_JSON_FIELD(r, balanceStatus_), SARVIK_JSON_FIELD(r, userId_),
        SARVIK_JSON_FIELD(r, brenoaWorktimeByLines_), SARVIK_JSON_FIELD(r, brenoaWorktimeByCostCenters_),
        SARVIK_JSON_FIELD(r, brenoaWage_), SARVIK_JSON_FIELD(r, violationInfo_),
        SARVIK_JSON_FIELD(r, zentopWorktimeByProjectIds_));
}

// The balance has its own list although it shares many members with the day, because the two are
// separate types with no common list to build on. A figure added to both records needs an entry in
// both lists.
template <class Record>
auto balanceDataFields(Record& r)
{
    // The period's bounds and the starting and roll-over values appear here and not in the day's
    // list, while balance_, balanceStatus_ and the overtime maps are in both.
    return fieldList(
        SARVIK_JSON_FIELD(r, balance_), SARVIK_JSON_FIELD(r, allocatedTime_), SARVIK_JSON_FIELD(r, performedTime_),
        SARVIK_JSON_FIELD(r, remainingTime_), SARVIK_JSON_FIELD(r, startingBalance_),
        SARVIK_JSON_FIELD(r, rollOverBalance_), SARVIK_JSON_FIELD(r, startingUnaccountedTime_),
        SARVIK_JSON_FIELD(r, rollingUnaccountedTime_), SARVIK_JSON_FIELD(r, rollOverUnaccountedTime_),
        SARVIK_JSON_FIELD(r, totalWorktimeInInterval_), SARVIK_JSON_FIELD(r, totalUnaccountedTimeInInterval_),
        SARVIK_JSON_FIELD(r, balanceDeltaInInterval_), SARVIK_JSON_FIELD(r, periodStart_),
        SARVIK_JSON_FIELD(r, periodEnd_), SARVIK_JSON_FIELD(r, balanceStatus_), SARVIK_JSON_FIELD(r, overtime_),
        SARVIK_JSON_FIELD(r, overtimeByType_), SARVIK_JSON_FIELD(r, restoreOvertimeByType_));
}

// The limit, what is used, what is being registered and what is available go in as separate
// values. None is worked out from the others here, so whoever fills the record has to keep them
// consistent, exceedsLimit_ included.
template <class Record>
auto dayOffLimitInfoFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, userId_), SARVIK_JSON_FIELD(r, dayOffTypeId_), SARVIK_JSON_FIELD(r, year_),
                     SARVIK_JSON_FIELD(r, isHourBased_), SARVIK_JSON_FIELD(r, isUnlimited_),
                     SARVIK_JSON_FIELD(r, exceedsLimit_), SARVIK_JSON_FIELD(r, limit_), SARVIK_JSON_FIELD(r, used_),
                     SARVIK_JSON_FIELD(r, registering_), SARVIK_JSON_FIELD(r, available_),
                     SARVIK_JSON_FIELD(r, daysUsed_), SARVIK_JSON_FIELD(r, affectedDays_));
}

} // namespace

// Ties a record type to its list by the function's name, so these lines have to follow the
// definitions above. They stand outside the unnamed namespace, which keeps the list functions
// private to this source, and so name the types in full.
SARVIK_JSON_RECORD(sarvik::common::AggregatedWorktimeBase, aggregatedWorktimeFields)
SARVIK_JSON_RECORD(sarvik::common::BalanceDataBase, balanceDataFields)
SARVIK_JSON_RECORD(sarvik::common::DayOffLimitInfo, dayOffLimitInfoFields)
