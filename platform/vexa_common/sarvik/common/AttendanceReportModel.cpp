/*
 * Defines the destructor of the abstract report table model out of line.
 */
#include "sarvik/common/AttendanceReportModel.h"

namespace sarvik::common {

AttendanceReportModel::~AttendanceReportModel() = default;

} // namespace sarvik::common
