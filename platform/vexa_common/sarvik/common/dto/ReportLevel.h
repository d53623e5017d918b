#pragma once

#include <QMetaType>

namespace sarvik::common {

// Level of detail a report works on.
enum class ReportLevel : int {
    None = 0,
    Raw = 1,
    Accepted = 2,
    Attendance = 3,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ReportLevel)
