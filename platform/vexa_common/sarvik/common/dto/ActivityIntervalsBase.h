#pragma once

#include "sarvik/common/dto/ActivityInterval.h"
#include "sarvik/common/dto/DailyLastEvent.h"
#include "sarvik/common/dto/WorktimeMeta.h"

#include <QDate>
#include <QDateTime>
#include <QList>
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

// One user's calculated day: its profile and shift, arrival and leave, the
// day's totals, its classified intervals and the calculation's outcome.
struct ActivityIntervalsBase
{
    QString userName_;
    QDate date_;
    int profileId_ = 0;
    int shiftId_ = 0;
    db::ShiftDetectionMethods shiftDetection_{};
    int lastDayShiftId_ = 0;
    int nextDayShiftId_ = 0;
    QDateTime arrival_; // null when none
    QDateTime leave_; // null when none
    QString icon_;
    QString profileName_;
    QString shiftName_;
    QString shiftCode_;
    QString normalTime_;
    bool isRestDay_ = false;
    int dayTypeId_ = 0;
    int dayOffTypeId_ = 0;
    bool shouldAcceptRestDay_ = false;
    bool isAbsent_ = false;
    int worktime_ = 0; // minutes
    int attendance_ = 0;
    int arrivalLeaveDifference_ = 0; // minutes
    QDateTime overtimeStart_;
    QString warnings_;
    QList<ActivityInterval> intervals_;
    std::optional<DailyLastEvent> dailyLastEvent_;
    bool isDayUnclosed_ = false;
    db::WorktimeProblemSeverities highestSeverityProblem_{};
    db::WorktimeProblems problems_{}; // a set of bits
    WorktimeMeta meta_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

private:
    auto tied() const
    {
        return std::tie(userName_, date_, profileId_, shiftId_, shiftDetection_, lastDayShiftId_, nextDayShiftId_,
                        arrival_, leave_, icon_, profileName_, shiftName_, shiftCode_, normalTime_, isRestDay_,
                        dayTypeId_, dayOffTypeId_, shouldAcceptRestDay_, isAbsent_, worktime_, attendance_,
                        arrivalLeaveDifference_, overtimeStart_, warnings_, intervals_, dailyLastEvent_, isDayUnclosed_,
                        highestSeverityProblem_, problems_, meta_);
    }

public:
    bool operator==(const ActivityIntervalsBase& other) const { return tied() == other.tied(); }
    bool operator!=(const ActivityIntervalsBase& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ActivityIntervalsBase)
