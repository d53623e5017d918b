#include "reports/ReportIcons.h"

namespace sarvik::client {

// Written without a slash after the colon, as plug-ins know them.
const QString ReportIcons::Attendance = QStringLiteral(":images/common-icons/attendance.png");
const QString ReportIcons::Shift = QStringLiteral(":images/common-icons/shift.png");
const QString ReportIcons::Worktime = QStringLiteral(":images/common-icons/worktime.png");

} // namespace sarvik::client
