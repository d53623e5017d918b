#pragma once

#include "sarvik/backend/attendance/private/WorktimeReportFamily.h"

namespace sarvik::backend {

// The days off of the types asked (all without a choice): a row per day
// off in a table per user, or, summed, a row per user and type with the
// days, the credit and the intervals in one table.
//
// The report lists the days off of the statuses asked (assigned, accepted,
// pending, declined; all of them without a choice), each with its status; a
// day off not granted is credited what it would be. The summary counts the
// days off that hold. An interval is a run of days off of one type; with
// the intervals united, rest days alone between two runs make them one.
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
