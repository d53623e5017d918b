#pragma once

#include <QFlags>
#include <QMetaType>

namespace sarvik::common {

// The kinds of calendar entries the shift calendar export writes.
enum class WorkShiftExportInclude : int {
    Shift = 1,
    ExtraShift = 2,
    Restday = 4,
};
Q_DECLARE_FLAGS(WorkShiftExportIncludes, WorkShiftExportInclude)

} // namespace sarvik::common

Q_DECLARE_OPERATORS_FOR_FLAGS(sarvik::common::WorkShiftExportIncludes)
Q_DECLARE_METATYPE(sarvik::common::WorkShiftExportIncludes)
