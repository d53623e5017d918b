/*
 * Lists each user's days with their worktime figures, one table per user, and closes the table
 * with sums when a summary is asked for. There are two layouts: without chosen columns, fixedRow
 * and totalRow fill a set of fifteen columns; otherwise ReportColumnCells supplies header, day
 * cell and sum cell for each chosen column. Days without data get no row but still enter the
 * running balance and the sums.
 */
#include "sarvik/backend/attendance/private/DailyFiguresReport.h"

#include "sarvik/backend/attendance/private/ReportColumnCells.h"
#include "sarvik/db/WorktimeProblems.h"

#include <QCoreApplication>

namespace sarvik::backend {

using Day = WorktimeReportEngine::Day;

namespace {

// The values stand in the order of the fixed headers in tables(), and totalRow addresses them by
// index. A column added or moved here must be changed in all three places.
QVariantList fixedRow(const Day& day, const QString& user, const std::function<QString(const char*)>& tr)
{
    // The first match wins: a named day off, an unnamed day off, a holiday, a rest day, then a
    // work day. A day off that falls on a holiday therefore shows the day off, and a holiday on a
    // rest day shows the holiday's name.
    const QString type = day.dayOff && !day.dayOffType.isEmpty() ? day.dayOffType
        : day.dayOff                                             ? tr(QT_TRANSLATE_NOOP("WorktimeReport", "Day off"))
        : !day.holiday.isEmpty()                                 ? day.holiday
        : day.restDay                                            ? tr(QT_TRANSLATE_NOOP("WorktimeReport", "Rest day"))
                                                                 : tr(QT_TRANSLATE_NOOP("WorktimeReport", "Work day"));
    return {user,
            day.date,
            day.profile,
            day.shift,
            type,
            WorktimeReportFamily::moment(day.firstIn),
            WorktimeReportFamily::moment(day.lastOut),
            WorktimeReportFamily::duration(day.inside),
            WorktimeReportFamily::duration(day.expected),
            WorktimeReportFamily::duration(day.worked),
            WorktimeReportFamily::duration(day.late),
            WorktimeReportFamily::duration(day.earlyLeave),
            WorktimeReportFamily::duration(day.overtime),
            WorktimeReportFamily::duration(day.dayOffCredit),
            WorktimeReportFamily::signedDuration(day.balance)};
}

// The period's sums below a user's days.
QVariantList totalRow(const QList<Day>& days, const QString& user, const std::function<QString(const char*)>& tr)
{
    // The sums are gathered in a Day so that fixedRow can format them just like a single day.
    Day sum;
    for (const Day& day : days) {
        sum.inside += day.inside;
        sum.expected += day.expected;
        sum.worked += day.worked;
        sum.late += day.late;
        sum.earlyLeave += day.earlyLeave;
        sum.overtime += day.overtime;
        sum.dayOffCredit += day.dayOffCredit;
        sum.balance += day.balance;
    }
    // Built from a Day without a real date, so the day cell is replaced by the total label.
    QVariantList row = fixedRow(sum, user, tr);
    row[1] = tr(QT_TRANSLATE_NOOP("WorktimeReport", "Total"));
    // Blanks columns 2 to 6, profile to last out, which have no sum. Otherwise the type column
    // would show a day type for the total, since fixedRow always picks one.
    for (int column = 2; column < 7; ++column)
        row[column] = QString();
    return row;
}

} // namespace

QList<ReportFileWriter::Table> DailyFiguresReport::tables(const Input& input) const
{
    const auto& tr = input.tr;
    const auto& chosen = input.params.reportColumns_;
    QStringList headers;
    for (const auto& column : chosen)
        headers << ReportColumnCells::header(column);
    // No choice means the fixed layout; the same test on the chosen columns decides below how rows
    // and the summary are built, so headers and cells stay in step.
    if (chosen.isEmpty())
        headers = QStringList{tr(QT_TRANSLATE_NOOP("WorktimeReport", "User")),
                              tr(QT_TRANSLATE_NOOP("WorktimeReport", "Day")),
                              tr(QT_TRANSLATE_NOOP("WorktimeReport", "Profile")),
                              tr(QT_TRANSLATE_NOOP("WorktimeReport", "Shift")),
                              tr(QT_TRANSLATE_NOOP("WorktimeReport", "Day type")),
                              tr(QT_TRANSLATE_NOOP("WorktimeReport", "First in")),
                              tr(QT_TRANSLATE_NOOP("WorktimeReport", "Last out")),
                              tr(QT_TRANSLATE_NOOP("WorktimeReport", "Time inside")),
                              tr(QT_TRANSLATE_NOOP("WorktimeReport", "Expected")),
                              tr(QT_TRANSLATE_NOOP("WorktimeReport", "Worked")),
                              tr(QT_TRANSLATE_NOOP("WorktimeReport", "Late arrival")),
                              tr(QT_TRANSLATE_NOOP("WorktimeReport", "Early leave")),
                              tr(QT_TRANSLATE_NOOP("WorktimeReport", "Overtime")),
                              tr(QT_TRANSLATE_NOOP("WorktimeReport", "Day off")),
                              tr(QT_TRANSLATE_NOOP("WorktimeReport", "Balance"))};
    const auto days = byUser(input.days);
    QList<ReportFileWriter::Table> tables;
    for (const int user : input.users) {
        ReportFileWriter::Table table{input.names.value(user), headers, {}};
        int balance = 0;
        for (const Day& day : days.value(user)) {
            // Must come before the skip: with day balances of 20, -5 and 10, where the second day
            // holds no data, the third row shows 25 and not 30.
            balance += day.balance;
            if (!holdsData(day))
                continue;
            if (chosen.isEmpty()) {
                table.rows << fixedRow(day, table.name, tr);
                continue;
            }
            QVariantList row;
            for (const auto& column : chosen)
                row << ReportColumnCells::dayCell(column, day, table.name, balance);
            table.rows << row;
        }
        // Checked before the summary is added, or a user without any data would get a table with
        // nothing but a total.
        if (table.rows.isEmpty())
            continue;
        if (input.params.includeSummary_ && chosen.isEmpty())
            table.rows << totalRow(days.value(user), table.name, tr);
        if (input.params.includeSummary_ && !chosen.isEmpty()) {
            // Takes the user's full list of days, not just the rows shown, as totalRow does for
            // the fixed layout.
            QVariantList row;
            for (const auto& column : chosen)
                row << ReportColumnCells::sumCell(column, days.value(user), table.name);
            table.rows << row;
        }
        tables << table;
    }
    return tables;
}

} // namespace sarvik::backend
