/*
 * Supplies preprocessor lists that let one piece of baseline code visit the members of a record
 * one after another. The header declares no type and emits nothing by itself: whoever expands a
 * list passes a macro as X, and that macro decides whether a member becomes a write, a read or
 * something else. The lists form a tree, in which the aggregated record's BreakMap, OptEvent and
 * WorktimeMeta entries hold the records that the three shorter lists spell out. Names keep their
 * trailing underscore, which keyOf strips to get the JSON key. As X receives plain tokens, a macro
 * that ignores the type column needs no declaration of names such as IntMap.
 */
#pragma once

// The members of the aggregated worktime record and of the records it nests,
// in the order they are written, for the hand-written baseline. X(type, name):
// the type column only documents (IntMap = QMap<int, int>, BreakMap =
// QMap<int, BreaktimeData>, OptInt and OptEvent the optionals).

#define PORVANE_BREAKTIME_DATA_MEMBERS(X)                                                                              \
    X(int, breaktimeId_)                                                                                               \
    X(int, breaktime_)                                                                                                 \
    X(bool, isPaidBreak_)                                                                                              \
    X(int, paidBreaktime_)                                                                                             \
    X(int, unauthorizedBreaktime_)                                                                                     \
    X(int, authorizedBreaktime_)

// The list puts nothing between its entries, so X has to bring its own semicolon, comma or
// operator. With X(type, name) defined as "+ 1", this list expands to + 1 + 1 + 1 + 1, which is 4.
// The record reaches this data through an optional, so code walking the outer list has to settle
// whether an event is present before it expands this one; held() gives a null pointer when there
// is none. timestamp_ is a date-time and needs the text form from dateTimeText, while the other
// entries are a plain number and strings.
#define PORVANE_DAILY_LAST_EVENT_MEMBERS(X)                                                                            \
    X(int, activityCode_)                                                                                              \
    X(QString, activityName_)                                                                                          \
    X(QDateTime, timestamp_)                                                                                           \
    X(QString, location_)

// Unlike the last event, this record sits in the aggregated one by value, so it is present even
// when its strings are empty. Every line of a list but the last must end in a backslash: to append
// a member, give the present last line one too, or the new entry falls outside the macro. A //
// comment inside a list would swallow the entries after it, because lines are joined before
// comments are removed.
#define PORVANE_WORKTIME_META_MEMBERS(X)                                                                               \
    X(bool, successful_)                                                                                               \
    X(QString, errorMessage_)                                                                                          \
    X(QString, pipelineStep_)

// The type column must stay free of bare commas: QMap<int, int> written here would reach X as two
// arguments, while IntMap counts as one. Moving an entry changes the document the baseline writes,
// even though the record itself stays the same. paidBreaktime_ and unauthorizedBreaktime_ also
// occur in the breaktime list, but there they belong to the nested objects under breaktimeByType_,
// so the keys do not collide. Entries marked OptInt or OptEvent may hold no value, and X has to
// treat them apart from an int that is 0; the overloads of held() make that distinction.
#define PORVANE_AGGREGATED_WORKTIME_MEMBERS(X)                                                                         \
    X(QString, userName_)                                                                                              \
    X(QDate, date_)                                                                                                    \
    X(QDateTime, arrival_)                                                                                             \
    X(QDateTime, leave_)                                                                                               \
    X(QDateTime, firstActivity_)                                                                                       \
    X(QDateTime, lastActivity_)                                                                                        \
    X(int, attendance_)                                                                                                \
    X(int, arrivalLeaveDifference_)                                                                                    \
    X(int, profileId_)                                                                                                 \
    X(int, shiftId_)                                                                                                   \
    X(sarvik::db::ShiftDetectionMethods, shiftDetection_)                                                              \
    X(int, lastDayShiftId_)                                                                                            \
    X(int, nextDayShiftId_)                                                                                            \
    X(QString, profileName_)                                                                                           \
    X(QString, shiftName_)                                                                                             \
    X(QString, shiftCode_)                                                                                             \
    X(QString, normalTime_)                                                                                            \
    X(int, worktime_)                                                                                                  \
    X(int, restoreWorktime_)                                                                                           \
    X(int, overtime_)                                                                                                  \
    X(int, breaktime_)                                                                                                 \
    X(int, fixBreaktime_)                                                                                              \
    X(int, paidBreaktime_)                                                                                             \
    X(int, otherBreaktimes_)                                                                                           \
    X(int, lateArrival_)                                                                                               \
    X(int, earlyLeave_)                                                                                                \
    X(int, unaccountedActivities_)                                                                                     \
    X(int, unaccountedOvertime_)                                                                                       \
    X(int, unauthorizedBreaktime_)                                                                                     \
    X(int, paidUnauthorizedBreaktime_)                                                                                 \
    X(int, mandatoryViolation_)                                                                                        \
    X(int, overtimeViolation_)                                                                                         \
    X(int, notEnoughWork_)                                                                                             \
    X(QDateTime, overtimeStart_)                                                                                       \
    X(IntMap, overtimeByType_)                                                                                         \
    X(IntMap, restoreOvertimeByType_)                                                                                  \
    X(IntMap, allowanceByType_)                                                                                        \
    X(BreakMap, breaktimeByType_)                                                                                      \
    X(IntMap, activityByType_)                                                                                         \
    X(bool, isAbsent_)                                                                                                 \
    X(bool, isRestDay_)                                                                                                \
    X(int, dayTypeId_)                                                                                                 \
    X(int, dayOffTypeId_)                                                                                              \
    X(int, restTime_)                                                                                                  \
    X(int, dayOffTime_)                                                                                                \
    X(bool, shouldAcceptRestDay_)                                                                                      \
    X(QString, warnings_)                                                                                              \
    X(OptInt, balance_)                                                                                                \
    X(int, balanceDelta_)                                                                                              \
    X(OptInt, allocatedTime_)                                                                                          \
    X(OptInt, performedTime_)                                                                                          \
    X(OptInt, remainingTime_)                                                                                          \
    X(OptInt, rollingUnaccountedTime_)                                                                                 \
    X(OptInt, totalWorktimeInInterval_)                                                                                \
    X(OptInt, totalUnaccountedInInterval_)                                                                             \
    X(OptInt, balanceDeltaInInterval_)                                                                                 \
    X(int, expectedWork_)                                                                                              \
    X(sarvik::db::WorktimeProblemSeverities, highestSeverityProblem_)                                                  \
    X(sarvik::db::WorktimeProblems, problems_)                                                                         \
    X(QString, icon_)                                                                                                  \
    X(QDate, periodicControlIntervalStart_)                                                                            \
    X(QDate, periodicControlIntervalEnd_)                                                                              \
    X(IntMap, correctionRestoreMap_)                                                                                   \
    X(OptEvent, dailyLastEvent_)                                                                                       \
    X(bool, isDayUnclosed_)                                                                                            \
    X(WorktimeMeta, meta_)                                                                                             \
    X(int, timeSpentOutside_)                                                                                          \
    X(IntMap, activityCountByType_)                                                                                    \
    X(BalanceStatus, balanceStatus_)                                                                                   \
    X(int, userId_)                                                                                                    \
    X(IntMap, brenoaWorktimeByLines_)                                                                                  \
    X(IntMap, brenoaWorktimeByCostCenters_)                                                                            \
    X(IntMap, brenoaWage_)                                                                                             \
    X(QString, violationInfo_)                                                                                         \
    X(IntMap, zentopWorktimeByProjectIds_)
