/*
 * Picks the report family that serves a report type and holds the helpers families share for
 * sorting and formatting the engine's days. The caller owns the object it gets, and a null result
 * means that no family serves the type, which the export turns into an error.
 */
#include "sarvik/backend/attendance/private/WorktimeReportFamily.h"

#include "sarvik/backend/attendance/private/BalanceSummaryReport.h"
#include "sarvik/backend/attendance/private/CalendarReport.h"
#include "sarvik/backend/attendance/private/DailyFiguresReport.h"
#include "sarvik/backend/attendance/private/DayOffReport.h"
#include "sarvik/backend/attendance/private/ViolationReport.h"
#include "sarvik/db/WorktimeProblems.h"

namespace sarvik::backend {

using common::ReportTypes;

std::unique_ptr<WorktimeReportFamily> WorktimeReportFamily::of(ReportTypes type)
{
    switch (type) {
    // Named here because they lie outside what the daily figures serve; the default branch would
    // otherwise let them through.
    case ReportTypes::PatrolReport:
    case ReportTypes::TruckActivity:
        return nullptr;
    case ReportTypes::MultipleUsersMonthlyActivities:
        return std::make_unique<ViolationReport>();
    case ReportTypes::MultipleUsersSummary:
    case ReportTypes::BalanceReport:
        return std::make_unique<BalanceSummaryReport>();
    case ReportTypes::DayOff:
        return std::make_unique<DayOffReport>(false);
    case ReportTypes::DayOffSummary:
        return std::make_unique<DayOffReport>(true);
    case ReportTypes::UserCalendarReport:
        return std::make_unique<CalendarReport>();
    default:
        break;
    }
    // Refuses numbers that are no report type. A type added after DayOffSummary stays refused
    // until this bound moves.
    if (int(type) < 0 || int(type) > int(ReportTypes::DayOffSummary))
        return nullptr;
    return std::make_unique<DailyFiguresReport>();
}

bool WorktimeReportFamily::holdsData(const WorktimeReportEngine::Day& day)
{
    using Day = WorktimeReportEngine::Day;
    // A missing profile alone is not data, so its bit is masked out: a day with only that problem
    // is left empty, while one that is also Absent counts.
    return day.firstIn != Day::None || day.lastOut != Day::None || day.expected > 0 || day.dayOff || day.worked != 0
        || day.balance != 0 || (day.problems & ~int(db::WorktimeProblems::NoWorktimeProfile)) != 0;
}

QHash<int, QList<WorktimeReportEngine::Day>> WorktimeReportFamily::byUser(const QList<WorktimeReportEngine::Day>& days)
{
    // Each user's days keep their order, but the hash has none of its own, and a user without days
    // has no entry.
    QHash<int, QList<WorktimeReportEngine::Day>> users;
    for (const auto& day : days)
        users[day.userId] << day;
    return users;
}

QString WorktimeReportFamily::duration(int minutes)
{
    return common::WorktimeHelper::minutesToString(minutes, true);
}

QVariant WorktimeReportFamily::moment(qint64 msecs)
{
    // No passage gives an empty text, not a date at the epoch.
    if (msecs == WorktimeReportEngine::Day::None)
        return QString();
    return QDateTime::fromMSecsSinceEpoch(msecs);
}

QString WorktimeReportFamily::signedDuration(int minutes)
{
    return common::WorktimeHelper::minutesToString(minutes);
}

} // namespace sarvik::backend
