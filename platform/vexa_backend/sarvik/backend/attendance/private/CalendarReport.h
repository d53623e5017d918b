#pragma once

#include "sarvik/backend/attendance/private/WorktimeReportFamily.h"

namespace sarvik::backend {

// A user's period as a calendar: a row per week, a column per weekday, each
// cell the day's date and the cell columns chosen (worktime and balance
// change without a choice), one per line as "header: value". The detail
// columns chosen make a second table of the user's days below the calendar.
// A user whose days hold nothing has no calendar.
class CalendarReport : public WorktimeReportFamily
{
public:
    bool perUser() const override { return true; }
    QList<ReportFileWriter::Table> tables(const Input& input) const override;
};

} // namespace sarvik::backend
