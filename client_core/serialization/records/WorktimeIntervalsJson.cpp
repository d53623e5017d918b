// The calculated day, its intervals and activities, its last event and the
// breaktime figures of a break type.
#include "serialization/FieldSerializers.h"

#include "sarvik/common/dto/ActivityIntervalsBase.h"
#include "sarvik/common/dto/BreaktimeData.h"
#include "sarvik/common/dto/DetailedActivitiesBase.h"
#include "sarvik/db/ActivityCategory.h"
#include "sarvik/db/ShiftDetectionMethods.h"
#include "sarvik/db/WorktimeProblemSeverities.h"
#include "sarvik/db/WorktimeProblems.h"

namespace {

using namespace sarvik::client::core::serialization;

// An interval spans start_ to end_, while the detailed activity further down has a single
// timestamp_. The two records share the activity code, reader and terminal members but are listed
// apart, so a change to a shared member has to be made in both lists.
template <class Record>
auto activityIntervalFields(Record& r)
{
    // The names differ from the detailed activity's where the meaning looks the same: category_,
    // customColor_ and message_ here, activityCategory_, activityColor_ and activityMessage_
    // there. The current code and the original one are both listed, so a reader can see that a
    // code was changed.
    return fieldList(
        SARVIK_JSON_FIELD(r, start_), SARVIK_JSON_FIELD(r, end_), SARVIK_JSON_FIELD(r, category_),
        SARVIK_JSON_FIELD(r, customColor_), SARVIK_JSON_FIELD(r, activityCode_), SARVIK_JSON_FIELD(r, activityCodeId_),
        SARVIK_JSON_FIELD(r, isDefaultActivityCode_), SARVIK_JSON_FIELD(r, originalActivityCode_),
        SARVIK_JSON_FIELD(r, originalActivityCodeId_), SARVIK_JSON_FIELD(r, invalidCode_),
        SARVIK_JSON_FIELD(r, overtimeId_), SARVIK_JSON_FIELD(r, customActivityId_), SARVIK_JSON_FIELD(r, readerId_),
        SARVIK_JSON_FIELD(r, readerName_), SARVIK_JSON_FIELD(r, terminalId_), SARVIK_JSON_FIELD(r, terminalName_),
        SARVIK_JSON_FIELD(r, isPaid_), SARVIK_JSON_FIELD(r, isHidden_), SARVIK_JSON_FIELD(r, isCustomActivity_),
        SARVIK_JSON_FIELD(r, message_));
}

// Carries the day's head data once, with the intervals nested in intervals_. The user appears here
// by userName_ alone; there is no user id in this list.
template <class Record>
auto activityIntervalsFields(Record& r)
{
    // Much of this repeats the list for AggregatedWorktimeBase, which is kept in another source.
    // Members such as shiftDetection_, problems_ and meta_ stand in both, so a renamed or added
    // member has to be followed up there too.
    return fieldList(
        SARVIK_JSON_FIELD(r, userName_), SARVIK_JSON_FIELD(r, date_), SARVIK_JSON_FIELD(r, profileId_),
        SARVIK_JSON_FIELD(r, shiftId_), SARVIK_JSON_FIELD(r, shiftDetection_), SARVIK_JSON_FIELD(r, lastDayShiftId_),
        SARVIK_JSON_FIELD(r, nextDayShiftId_), SARVIK_JSON_FIELD(r, arrival_), SARVIK_JSON_FIELD(r, leave_),
        SARVIK_JSON_FIELD(r, icon_), SARVIK_JSON_FIELD(r, profileName_), SARVIK_JSON_FIELD(r, shiftName_),
        SARVIK_JSON_FIELD(r, shiftCode_), SARVIK_JSON_FIELD(r, normalTime_), SARVIK_JSON_FIELD(r, isRestDay_),
        SARVIK_JSON_FIELD(r, dayTypeId_), SARVIK_JSON_FIELD(r, dayOffTypeId_),
        SARVIK_JSON_FIELD(r, shouldAcceptRestDay_), SARVIK_JSON_FIELD(r, isAbsent_), SARVIK_JSON_FIELD(r, worktime_),
        SARVIK_JSON_FIELD(r, attendance_), SARVIK_JSON_FIELD(r, arrivalLeaveDifference_),
        SARVIK_JSON_FIELD(r, overtimeStart_), SARVIK_JSON_FIELD(r, warnings_), SARVIK_JSON_FIELD(r, intervals_),
        SARVIK_JSON_FIELD(r, dailyLastEvent_), SARVIK_JSON_FIELD(r, isDayUnclosed_),
        SARVIK_JSON_FIELD(r, highestSeverityProblem_), SARVIK_JSON_FIELD(r, problems_), SARVIK_JSON_FIELD(r, meta_));
}

// One activity at one moment, with isHidden_, invalidCode_ and isPaid_ as separate flags.
template <class Record>
auto detailedActivityFields(Record& r)
{
    return fieldList(
        SARVIK_JSON_FIELD(r, timestamp_), SARVIK_JSON_FIELD(r, activityCode_), SARVIK_JSON_FIELD(r, activityCodeId_),
        SARVIK_JSON_FIELD(r, isDefaultActivityCode_), SARVIK_JSON_FIELD(r, originalActivityCode_),
        SARVIK_JSON_FIELD(r, originalActivityCodeId_), SARVIK_JSON_FIELD(r, activityCategory_),
        SARVIK_JSON_FIELD(r, activityColor_), SARVIK_JSON_FIELD(r, readerName_), SARVIK_JSON_FIELD(r, readerId_),
        SARVIK_JSON_FIELD(r, terminalName_), SARVIK_JSON_FIELD(r, terminalId_), SARVIK_JSON_FIELD(r, overtimeId_),
        SARVIK_JSON_FIELD(r, activityMessage_), SARVIK_JSON_FIELD(r, customActivityId_),
        SARVIK_JSON_FIELD(r, isHidden_), SARVIK_JSON_FIELD(r, invalidCode_), SARVIK_JSON_FIELD(r, isPaid_));
}

// Hidden activities travel in a list of their own, so a reader that wants every activity has to
// take both lists.
template <class Record>
auto detailedActivitiesFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, activities_), SARVIK_JSON_FIELD(r, hiddenActivities_));
}

// The event carries the activity's name beside its code, so it can be shown without looking the
// code up.
template <class Record>
auto dailyLastEventFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, activityCode_), SARVIK_JSON_FIELD(r, activityName_),
                     SARVIK_JSON_FIELD(r, timestamp_), SARVIK_JSON_FIELD(r, location_));
}

// The figures of one break type, identified by breaktimeId_. The paid, authorized and unauthorized
// parts are listed beside breaktime_ and are not derived from it here.
template <class Record>
auto breaktimeDataFields(Record& r)
{
    return fieldList(SARVIK_JSON_FIELD(r, breaktimeId_), SARVIK_JSON_FIELD(r, breaktime_),
                     SARVIK_JSON_FIELD(r, isPaidBreak_), SARVIK_JSON_FIELD(r, paidBreaktime_),
                     SARVIK_JSON_FIELD(r, unauthorizedBreaktime_), SARVIK_JSON_FIELD(r, authorizedBreaktime_));
}

} // namespace

// The nested records need their own lines as much as the outer ones do, since a list belongs to
// exactly one type. The lines follow the functions they name and stand outside the unnamed
// namespace.
SARVIK_JSON_RECORD(sarvik::common::ActivityIntervalBase, activityIntervalFields)
SARVIK_JSON_RECORD(sarvik::common::ActivityIntervalsBase, activityIntervalsFields)
SARVIK_JSON_RECORD(sarvik::common::DetailedActivityBase, detailedActivityFields)
SARVIK_JSON_RECORD(sarvik::common::DetailedActivitiesBase, detailedActivitiesFields)
SARVIK_JSON_RECORD(sarvik::common::DailyLastEvent, dailyLastEventFields)
SARVIK_JSON_RECORD(sarvik::common::BreaktimeData, breaktimeDataFields)
