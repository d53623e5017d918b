#pragma once

#include "sarvik/backend/attendance/private/WorktimeReportFamily.h"

namespace sarvik::backend {

// A row per user-day that holds anything (a passage, expected time, a day
// off, worked time or a problem other than having no profile), a table per
// user; the fixed figures, or the columns chosen. With the summary asked
// for, a last row holds the user's sums over the period.
class DailyFiguresReport : public WorktimeReportFamily
{
public:
    bool perUser() const override { return true; }
    QList<ReportFileWriter::Table> tables(const Input& input) const override;
};

} // namespace sarvik::backend
