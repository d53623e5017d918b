#pragma once

#include <QMetaType>

namespace sarvik::common {

// The parts of the worktime data a request asks for; a set of bits.
enum class WorktimeDataFormat : int {
    None = 0,
    Intervals = 1,
    Aggregated = 2,
    Detailed = 4,
    Balance = 8,
    Common = 16,
    ShiftOnly = 32,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::WorktimeDataFormat)
