/*
 * Adds up each user's days into one row of a single balance table. The days are grouped by user,
 * summed, and the sums decide whether the user gets a row at all. The row then holds either the
 * fixed columns or the chosen ones, whose cells are worked out from the days again, not from the
 * sums. Rows follow the order of the users in the input.
 */
#include "sarvik/backend/attendance/private/BalanceSummaryReport.h"

#include "sarvik/backend/attendance/private/ReportColumnCells.h"
#include "sarvik/db/WorktimeProblems.h"

#include <QCoreApplication>

namespace sarvik::backend {

namespace {

// The counts are numbers of days, while their partners hold the added amounts.
struct Sums
{
    QString profile;
    int workDays = 0;
    int expected = 0;
    int worked = 0;
    int lateCount = 0;
    int late = 0;
    int earlyCount = 0;
    int early = 0;
    int overtime = 0;
    int dayOff = 0;
    int absent = 0;
    int balance = 0;
    bool anything = false;
};

Sums sumOf(const QList<WorktimeReportEngine::Day>& days)
{
    Sums sums;
    for (const auto& day : days) {
        // The first named profile in the list is shown, so a user who changed profile has just
        // that one in the row.
        if (sums.profile.isEmpty())
            sums.profile = day.profile;
        sums.workDays += day.expected > 0 ? 1 : 0;
        sums.expected += day.expected;
        sums.worked += day.worked;
        // Days late by 10, 0 and 5 give a count of 2 and a sum of 15.
        sums.lateCount += day.late > 0 ? 1 : 0;
        sums.late += day.late;
        sums.earlyCount += day.earlyLeave > 0 ? 1 : 0;
        sums.early += day.earlyLeave;
        sums.overtime += day.overtime;
        sums.dayOff += day.dayOffCredit;
        // The problems are a set of bits, so an absent day counts once whatever other problems it
        // has.
        sums.absent += day.problems & int(db::WorktimeProblems::Absent) ? 1 : 0;
        sums.balance += day.balance;
        // Worked time and balance are compared with zero instead of being above it, so a negative
        // balance keeps the user too. A day off counts even with no credit.
        sums.anything = sums.anything || day.expected > 0 || day.worked != 0 || day.dayOff || day.balance != 0;
    }
    return sums;
}

} // namespace

QList<ReportFileWriter::Table> BalanceSummaryReport::tables(const Input& input) const
{
    const auto& tr = input.tr;
    ReportFileWriter::Table table{
        tr(QT_TRANSLATE_NOOP("WorktimeReport", "Balance")),
        {tr(QT_TRANSLATE_NOOP("WorktimeReport", "User")), tr(QT_TRANSLATE_NOOP("WorktimeReport", "Profile")),
         tr(QT_TRANSLATE_NOOP("WorktimeReport", "Work days")), tr(QT_TRANSLATE_NOOP("WorktimeReport", "Expected")),
         tr(QT_TRANSLATE_NOOP("WorktimeReport", "Worked")), tr(QT_TRANSLATE_NOOP("WorktimeReport", "Late arrivals")),
         tr(QT_TRANSLATE_NOOP("WorktimeReport", "Late arrival")),
         tr(QT_TRANSLATE_NOOP("WorktimeReport", "Early leaves")),
         tr(QT_TRANSLATE_NOOP("WorktimeReport", "Early leave")), tr(QT_TRANSLATE_NOOP("WorktimeReport", "Overtime")),
         tr(QT_TRANSLATE_NOOP("WorktimeReport", "Day off")), tr(QT_TRANSLATE_NOOP("WorktimeReport", "Absent days")),
         tr(QT_TRANSLATE_NOOP("WorktimeReport", "Balance"))},
        {}};
    const auto& chosen = input.params.reportColumns_;
    if (!chosen.isEmpty()) {
        // Headers and cells both run through the chosen columns in the same order, which keeps
        // them aligned.
        table.headers.clear();
        for (const auto& column : chosen)
            table.headers << ReportColumnCells::header(column);
    }
    const auto days = byUser(input.days);
    for (const int user : input.users) {
        const Sums sums = sumOf(days.value(user));
        // Also decides for chosen columns: a user without days, or with nothing in them, gets no
        // row whatever was chosen.
        if (!sums.anything)
            continue;
        if (!chosen.isEmpty()) {
            QVariantList row;
            for (const auto& column : chosen)
                row << ReportColumnCells::sumCell(column, days.value(user), input.names.value(user));
            table.rows << row;
            continue;
        }
        // The values must stay in the order of the thirteen default headers above.
        table.rows << QVariantList{input.names.value(user),     sums.profile,          sums.workDays,
                                   duration(sums.expected),     duration(sums.worked), sums.lateCount,
                                   duration(sums.late),         sums.earlyCount,       duration(sums.early),
                                   duration(sums.overtime),     duration(sums.dayOff), sums.absent,
                                   signedDuration(sums.balance)};
    }
    // Gives no table at all instead of one with headers alone.
    if (table.rows.isEmpty())
        return {};
    return {table};
}

} // namespace sarvik::backend
