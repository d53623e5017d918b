#pragma once

#include <QMetaType>

namespace sarvik::common {

// A period relative to today; Absolute means fixed dates.
enum class RelativeIntervals : int {
    Absolute = 0,
    Yesterday = 1,
    Today = 2,
    ThisMonth = 3,
    LastMonth = 4,
    Last30Days = 5,
    Next30Days = 6,
    NextMonth = 7,
    ThisYear = 8,
    LastYear = 9,
    NextYear = 10,
    Last7Days = 11,
    Next7Days = 12,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::RelativeIntervals)
