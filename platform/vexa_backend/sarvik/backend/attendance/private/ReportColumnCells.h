#pragma once

#include "sarvik/backend/attendance/private/WorktimeReportEngine.h"
#include "sarvik/common/dto/ReportColumn.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace sarvik::backend {

// The cells of the report columns an operator chose, from the engine's
// user-days: user name, date, profile, shift, arrival and first activity
// (first in), leave and last activity (last out), attendance (time inside),
// time between arrival and leave, worktime (worked), late arrival, early
// leave, balance change (the day's balance), balance (the period's so far),
// overtime, day off time, breaks (time out between in and out), fixed break
// (time inside within the shift's break timeline), absent and rest day. Summed over days, the times
// add up, absent and rest days are counted and the balance is the last
// one. Other columns stay empty.
class ReportColumnCells
{
public:
    static QString header(const common::ReportColumn& column);
    // balance: the period's balance up to and including the day.
    static QVariant dayCell(const common::ReportColumn& column, const WorktimeReportEngine::Day& day,
                            const QString& user, int balance);
    static QVariant sumCell(const common::ReportColumn& column, const QList<WorktimeReportEngine::Day>& days,
                            const QString& user);
};

} // namespace sarvik::backend
