#pragma once

#include <QMetaType>

namespace sarvik::common {

// How a shift is written into a cell of the exported shift calendar.
enum class WorkShiftFormat : int {
    ShiftCode = 0,
    ShiftName = 1,
    NormalTimeLine = 2,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::WorkShiftFormat)
