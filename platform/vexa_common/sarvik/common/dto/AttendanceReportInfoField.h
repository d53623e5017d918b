#pragma once

#include <QMetaType>

namespace sarvik::common {

// The information fields an attendance report can show in its heading.
enum class AttendanceReportInfoField : int {
    Month = 0,
    Company = 1,
    Employee = 2,
    TaxNumber = 3,
    Department = 4,
    JobTitle = 5,
    RegistartionNumber = 6,
    Location = 7,
    WorktimeProfile = 8,
    ReportName = 9,
    StartingBalance = 10,
    EndBalance = 11,
    CompletedDays = 12,
    WorkedAssignedHours = 13,
    OvertimeSummary = 14,
    HolidaysOnWorkday = 15,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::AttendanceReportInfoField)
