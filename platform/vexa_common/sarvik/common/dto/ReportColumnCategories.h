#pragma once

#include <QMetaType>

namespace sarvik::common {

// The headings under which worktime report columns are offered.
enum class ReportColumnCategories : int {
    Root = 0,
    AttendanceBasics = 1,
    Overtime = 2,
    ActivityCode = 3,
    ActivityCodeCount = 4,
    Violation = 5,
    Break = 6,
    Raw = 7,
    RestDay = 8,
    UserData = 9,
    Accepted = 10,
    Attendance = 11,
    DayOffType = 12,
    Balance = 13,
    Allowance = 14,
    Dramell = 15,
    Brenoa = 16,
    WorktimeInShift = 17,
    WorktimeProfile = 18,
    Kivrana = 19,
    BreaktimesByActivityCode = 20,
    BreaktimeActivityCode = 21,
    OvertimeSchedule = 22,
    Doltemo = 23,
    Zentop = 24,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ReportColumnCategories)
