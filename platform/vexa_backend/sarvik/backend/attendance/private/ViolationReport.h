#pragma once

#include "sarvik/backend/attendance/private/WorktimeReportFamily.h"

namespace sarvik::backend {

// A row per user-day with one of the problems of the violation filter (any
// problem when the filter is empty), the problems named; one table.
class ViolationReport : public WorktimeReportFamily
{
public:
    bool perUser() const override { return false; }
    QList<ReportFileWriter::Table> tables(const Input& input) const override;
};

} // namespace sarvik::backend
