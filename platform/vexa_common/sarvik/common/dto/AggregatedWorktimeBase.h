#pragma once

#include "sarvik/common/dto/BalanceStatus.h"
#include "sarvik/common/dto/BreaktimeData.h"
#include "sarvik/common/dto/DailyLastEvent.h"
#include "sarvik/common/dto/WorktimeMeta.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QMetaType>
#include <QString>

#include <optional>
#include <tuple>

namespace sarvik::db {
enum class ShiftDetectionMethods : int;
enum class WorktimeProblemSeverities : int;
enum class WorktimeProblems : int;
} // namespace sarvik::db

namespace sarvik::common {

// The aggregated worktime of one user and one day: its totals, the same
// totals by type, the day's balance figures and the calculation's outcome.
// The balance figures stay empty until a period's balance is merged in.
struct AggregatedWorktimeBase
{
    QString userName_;
    QDate date_;
    QDateTime arrival_; // null when none
    QDateTime leave_; // null when none
    QDateTime firstActivity_;
    QDateTime lastActivity_;
    int attendance_ = 0;
    int arrivalLeaveDifference_ = 0; // minutes
    int profileId_ = 0;
    int shiftId_ = 0;
    db::ShiftDetectionMethods shiftDetection_{};
    int lastDayShiftId_ = 0;
    int nextDayShiftId_ = 0;
    QString profileName_;
    QString shiftName_;
    QString shiftCode_;
    QString normalTime_;
    int worktime_ = 0; // minutes
    int restoreWorktime_ = 0;
    int overtime_ = 0;
    int breaktime_ = 0;
    int fixBreaktime_ = 0;
    int paidBreaktime_ = 0;
    int otherBreaktimes_ = 0;
    int lateArrival_ = 0;
    int earlyLeave_ = 0;
    int unaccountedActivities_ = 0;
    int unaccountedOvertime_ = 0;
    int unauthorizedBreaktime_ = 0;
    int paidUnauthorizedBreaktime_ = 0;
    int mandatoryViolation_ = 0;
    int overtimeViolation_ = 0;
    int notEnoughWork_ = 0;
    QDateTime overtimeStart_;
    QMap<int, int> overtimeByType_;
    QMap<int, int> restoreOvertimeByType_;
    QMap<int, int> allowanceByType_;
    QMap<int, BreaktimeData> breaktimeByType_;
    QMap<int, int> activityByType_;
    bool isAbsent_ = false;
    bool isRestDay_ = false;
    int dayTypeId_ = 0;
    int dayOffTypeId_ = 0;
    int restTime_ = 0;
    int dayOffTime_ = 0;
    bool shouldAcceptRestDay_ = false;
    QString warnings_;
    std::optional<int> balance_;
    int balanceDelta_ = 0;
    std::optional<int> allocatedTime_;
    std::optional<int> performedTime_;
    std::optional<int> remainingTime_;
    std::optional<int> rollingUnaccountedTime_;
    std::optional<int> totalWorktimeInInterval_;
    std::optional<int> totalUnaccountedInInterval_;
    std::optional<int> balanceDeltaInInterval_;
    int expectedWork_ = 0;
    db::WorktimeProblemSeverities highestSeverityProblem_{};
    db::WorktimeProblems problems_{}; // a set of bits
    QString icon_;
    QDate periodicControlIntervalStart_;
    QDate periodicControlIntervalEnd_;
    QMap<int, int> correctionRestoreMap_;
    std::optional<DailyLastEvent> dailyLastEvent_;
    bool isDayUnclosed_ = false;
    WorktimeMeta meta_;
    int timeSpentOutside_ = 0;
    QMap<int, int> activityCountByType_;
    BalanceStatus balanceStatus_ = BalanceStatus::Pending;
    int userId_ = 0;
    QMap<int, int> brenoaWorktimeByLines_;
    QMap<int, int> brenoaWorktimeByCostCenters_;
    QMap<int, int> brenoaWage_;
    QString violationInfo_;
    QMap<int, int> zentopWorktimeByProjectIds_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

private:
    auto tied() const
    {
        return std::tie(
            userName_, date_, arrival_, leave_, firstActivity_, lastActivity_, attendance_, arrivalLeaveDifference_,
            profileId_, shiftId_, shiftDetection_, lastDayShiftId_, nextDayShiftId_, profileName_, shiftName_,
            shiftCode_, normalTime_, worktime_, restoreWorktime_, overtime_, breaktime_, fixBreaktime_, paidBreaktime_,
            otherBreaktimes_, lateArrival_, earlyLeave_, unaccountedActivities_, unaccountedOvertime_,
            unauthorizedBreaktime_, paidUnauthorizedBreaktime_, mandatoryViolation_, overtimeViolation_, notEnoughWork_,
            overtimeStart_, overtimeByType_, restoreOvertimeByType_, allowanceByType_, breaktimeByType_,
            activityByType_, isAbsent_, isRestDay_, dayTypeId_, dayOffTypeId_, restTime_, dayOffTime_,
            shouldAcceptRestDay_, warnings_, balance_, balanceDelta_, allocatedTime_, performedTime_, remainingTime_,
            rollingUnaccountedTime_, totalWorktimeInInterval_, totalUnaccountedInInterval_, balanceDeltaInInterval_,
            expectedWork_, highestSeverityProblem_, problems_, icon_, periodicControlIntervalStart_,
            periodicControlIntervalEnd_, correctionRestoreMap_, dailyLastEvent_, isDayUnclosed_, meta_,
            timeSpentOutside_, activityCountByType_, balanceStatus_, userId_, brenoaWorktimeByLines_,
            brenoaWorktimeByCostCenters_, brenoaWage_, violationInfo_, zentopWorktimeByProjectIds_);
    }

public:
    bool operator==(const AggregatedWorktimeBase& other) const { return tied() == other.tied(); }
    bool operator!=(const AggregatedWorktimeBase& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::AggregatedWorktimeBase)
