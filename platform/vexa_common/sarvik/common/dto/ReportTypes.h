#pragma once

#include <QMetaType>

namespace sarvik::common {

// Kinds of worktime report and payroll export.
enum class ReportTypes : int {
    None = 0,
    AttendanceRegistry = 1,
    UserMonthlyDetails = 2,
    MultipleUsersMonthlyActivities = 3,
    UserDailyActivities = 4,
    MultipleUsersDailyActivities = 5,
    UserCalendarReport = 6,
    PatrolReport = 7,
    MultipleUsersDetails = 8,
    Assignments = 9,
    NexonTime = 10,
    UserMonthlyActivities = 11,
    MultipleUsersSummary = 12,
    CompactJson = 13,
    Kulcs = 14,
    Novitax = 15,
    Kolvane = 16,
    BalanceReport = 17,
    DayOff = 18,
    ProHuman = 19,
    NexonBer = 20,
    EmployeeList = 21,
    QualitySoft = 22,
    ArmadaBer = 23,
    KolvaneEvent = 24,
    AbacusBer = 25,
    RawActivities = 26,
    Fernquist = 27,
    TruckActivity = 28,
    LogaEventsExport = 29,
    DayOffSummary = 30,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ReportTypes)
