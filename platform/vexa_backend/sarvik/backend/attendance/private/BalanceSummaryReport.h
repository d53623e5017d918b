#pragma once

#include "sarvik/backend/attendance/private/WorktimeReportFamily.h"

namespace sarvik::backend {

// A row per user with the period's sums: work days, expected, worked,
// late arrivals and early leaves (count and minutes), overtime, day-off
// credit, absent days and the balance, or the sums of the columns chosen;
// one table. Users whose days hold nothing are left out.
class BalanceSummaryReport : public WorktimeReportFamily
{
public:
    bool perUser() const override { return false; }
    QList<ReportFileWriter::Table> tables(const Input& input) const override;
};

} // namespace sarvik::backend
