#pragma once

#include "sarvik/backend/WorktimeReportFamily.h"

namespace sarvik::backend {

// The days off of the types asked (all without a choice): a row per day
// off in a table per user, or, summed, a row per user and type with the
// days and the credit in one table.
class DayOffReport : public WorktimeReportFamily
{
public:
    explicit DayOffReport(bool summed) : _summed(summed) {}

    bool perUser() const override { return !_summed; }
    QList<ReportFileWriter::Table> tables(const Input& input) const override;

private:
    bool _summed;
};

} // namespace sarvik::backend
