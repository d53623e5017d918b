/*
 * Defines the colours as red, green and blue values from 0 to 255. They are built during static
 * initialisation, so another file's static initialisers cannot count on them being ready.
 */
#include "sarvik/common/ReportColors.h"

namespace sarvik::common {

const QColor ReportColors::Workhours(110, 190, 90);
const QColor ReportColors::Overtime(240, 160, 40);
const QColor ReportColors::Breaktime(120, 170, 230);
const QColor ReportColors::PaidBreaktime(80, 130, 210);
const QColor ReportColors::MandatoryViolation(220, 60, 60);
const QColor ReportColors::UnaccountedActivities(170, 170, 170);
const QColor ReportColors::UnaccountedOvertime(200, 150, 90);
const QColor ReportColors::UnauthorizedBreak(190, 80, 160);
const QColor ReportColors::Hidden(235, 235, 235);
const QColor ReportColors::Edited(255, 245, 190);

} // namespace sarvik::common
