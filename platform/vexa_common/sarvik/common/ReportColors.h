#pragma once

#include "vexa_common_export.h"

#include <QColor>

namespace sarvik::common {

// The colours that mark kinds of worktime in reports, timelines and
// calendars, one per kind wherever it is drawn.
class VEXA_COMMON_EXPORT ReportColors
{
public:
    static const QColor Workhours;
    static const QColor Overtime;
    static const QColor Breaktime;
    static const QColor PaidBreaktime;
    static const QColor MandatoryViolation;
    static const QColor UnaccountedActivities;
    static const QColor UnaccountedOvertime;
    static const QColor UnauthorizedBreak;
    // Intervals outside the shift or hidden from the report.
    static const QColor Hidden;
    // Rows an operator changed by hand.
    static const QColor Edited;
};

} // namespace sarvik::common
