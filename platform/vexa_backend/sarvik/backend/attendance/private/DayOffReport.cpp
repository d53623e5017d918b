/*
 * Reports days off in one of two forms, chosen by _summed: a single table for all users with days,
 * credit and intervals per type, or a table per user listing the days with their status. The list
 * merges the days off found in the day figures with the separately supplied requests, while the
 * summary counts the day figures alone. Empty results give no table in either form.
 */
#include "sarvik/backend/attendance/private/DayOffReport.h"

#include "sarvik/db/AttendanceRequestStatus.h"

#include <QCoreApplication>
#include <QMap>

#include <algorithm>

namespace sarvik::backend {

using Day = WorktimeReportEngine::Day;
using Requested = WorktimeReportEngine::RequestedDayOff;

namespace {

// One line of the list, the common form for a day off from the day figures and for a requested
// one.
struct Row
{
    QDate date;
    QString type;
    int credit = 0;
    int status = 0;
};

QString statusName(int status, const std::function<QString(const char*)>& tr)
{
    switch (db::AttendanceRequestStatus(status)) {
    case db::AttendanceRequestStatus::Pending:
        return tr(QT_TRANSLATE_NOOP("WorktimeReport", "Pending"));
    case db::AttendanceRequestStatus::Accepted:
        return tr(QT_TRANSLATE_NOOP("WorktimeReport", "Accepted"));
    case db::AttendanceRequestStatus::Declined:
        return tr(QT_TRANSLATE_NOOP("WorktimeReport", "Declined"));
    // Any status other than the three above is shown as assigned.
    default:
        return tr(QT_TRANSLATE_NOOP("WorktimeReport", "Assigned"));
    }
}

// The user's days off of the types and statuses asked, by date.
QList<Row> rowsOf(const QList<Day>& days, const QList<Requested>& requested, const common::WorktimeReportParams& params)
{
    // An empty filter lets everything through; when both are set, a day off must match both its
    // type and one of the statuses.
    const auto wanted = [&](int type, int status) {
        const auto& statuses = params.dayOffStatuses_;
        return (params.dayOffTypeIds_.isEmpty() || params.dayOffTypeIds_.contains(type))
            && (statuses.isEmpty() || std::any_of(statuses.cbegin(), statuses.cend(), [status](auto asked) {
                    return int(asked) == status;
                }));
    };
    QList<Row> rows;
    QHash<QDate, int> expected;
    for (const Day& day : days) {
        // Kept for all days, not only days off, because a request further down may fall on an
        // ordinary day and need its expected time.
        expected.insert(day.date, day.expected);
        if (day.dayOff && wanted(day.dayOffTypeId, day.dayOffStatus))
            rows << Row{day.date, day.dayOffType, day.dayOffCredit, day.dayOffStatus};
    }
    for (const Requested& day : requested) {
        // A request without an accounted amount is credited with the expected time of its day:
        // accounted 0 on a day expecting 480 gives 480. A date not among the user's days gives 0.
        if (wanted(day.typeId, day.status))
            rows << Row{day.date, day.type, day.accounted > 0 ? day.accounted : expected.value(day.date), day.status};
    }
    // The stable sort keeps the insertion order within a date, so a day off from the day figures
    // stays ahead of a request for the same date.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.date < b.date; });
    return rows;
}

// Runs of days off by type, among the days off that hold.
QMap<QString, int> intervalsOf(const QList<Day>& days, const QList<int>& types, bool unite)
{
    QMap<QString, int> intervals;
    // State of the run carried from day to day. A change of type starts a new run even without a
    // gap: types A, A, B, A give two intervals for A and one for B.
    bool inRun = false;
    QString run;
    for (const Day& day : days) {
        if (day.dayOff && (types.isEmpty() || types.contains(day.dayOffTypeId))) {
            if (!inRun || run != day.dayOffType)
                ++intervals[day.dayOffType];
            inRun = true;
            run = day.dayOffType;
        } else if (!(unite && day.restDay && !day.dayOff)) {
            // Any other day ends the run, including a day off of a type not asked for. Only with
            // unite does a plain rest day leave it open: Friday and Monday off around a free
            // weekend make one interval, but two without unite.
            inRun = false;
        }
    }
    return intervals;
}

} // namespace

QList<ReportFileWriter::Table> DayOffReport::tables(const Input& input) const
{
    const auto& tr = input.tr;
    const auto days = byUser(input.days);
    QHash<int, QList<Requested>> requested;
    // Grouped once up front, so the loop over users need not search all requests for each of them.
    for (const auto& day : input.requestedDaysOff)
        requested[day.userId] << day;
    const QString user = tr(QT_TRANSLATE_NOOP("WorktimeReport", "User"));
    const QString type = tr(QT_TRANSLATE_NOOP("WorktimeReport", "Day off type"));
    const QString credit = tr(QT_TRANSLATE_NOOP("WorktimeReport", "Credit"));
    ReportFileWriter::Table summary{tr(QT_TRANSLATE_NOOP("WorktimeReport", "Days off")),
                                    {user, type, tr(QT_TRANSLATE_NOOP("WorktimeReport", "Days")), credit,
                                     tr(QT_TRANSLATE_NOOP("WorktimeReport", "Intervals"))},
                                    {}};
    QList<ReportFileWriter::Table> tables;
    for (const int id : input.users) {
        const QString name = input.names.value(id);
        if (_summed) {
            QMap<QString, std::pair<int, int>> sums; // days and credit by type
            for (const Day& day : days.value(id)) {
                // The same type filter as in intervalsOf, so that each type summed here also has
                // its interval count.
                if (!day.dayOff
                    || (!input.params.dayOffTypeIds_.isEmpty()
                        && !input.params.dayOffTypeIds_.contains(day.dayOffTypeId)))
                    continue;
                auto& [count, minutes] = sums[day.dayOffType];
                ++count;
                minutes += day.dayOffCredit;
            }
            const auto intervals =
                intervalsOf(days.value(id), input.params.dayOffTypeIds_, input.params.dayOffSummaryUniteLines_);
            // The map is ordered by key, so a user's rows come sorted by type name.
            for (auto it = sums.begin(); it != sums.end(); ++it)
                summary.rows << QVariantList{name, it.key(), it.value().first, duration(it.value().second),
                                             intervals.value(it.key())};
            continue;
        }
        ReportFileWriter::Table table{name,
                                      {user, tr(QT_TRANSLATE_NOOP("WorktimeReport", "Day")), type, credit,
                                       tr(QT_TRANSLATE_NOOP("WorktimeReport", "Status"))},
                                      {}};
        for (const Row& row : rowsOf(days.value(id), requested.value(id), input.params))
            table.rows << QVariantList{name, row.date, row.type, duration(row.credit), statusName(row.status, tr)};
        if (!table.rows.isEmpty())
            tables << table;
    }
    // In summed form the loop has filled only the shared summary, and the per-user list is empty.
    if (_summed)
        return summary.rows.isEmpty() ? QList<ReportFileWriter::Table>() : QList<ReportFileWriter::Table>{summary};
    return tables;
}

} // namespace sarvik::backend
