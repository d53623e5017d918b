/*
 * Builds the daily figures report as one table per user, with a row for each day that holds data.
 * The days are first grouped by user; then each asked user's days are filtered, given a day type
 * and turned into cells by the duration and moment helpers. Users left without a row get no table,
 * so the result may be shorter than the list of users.
 */
#include "sarvik/backend/DailyFiguresReport.h"

#include "sarvik/db/WorktimeProblems.h"

#include <QCoreApplication>

namespace sarvik::backend {

using Day = WorktimeReportEngine::Day;

namespace {

// A user without a profile who never came has nothing to report.
bool holdsData(const Day& day)
{
    // The mask clears the missing-profile bit, so that problem alone keeps a day out, while any
    // other problem bit lets it in. The balance is tested against 0 and not for being positive, so
    // a day with a balance of -30 counts.
    return day.firstIn != Day::None || day.lastOut != Day::None || day.expected > 0 || day.dayOff || day.worked != 0
        || day.balance != 0 || (day.problems & ~int(db::WorktimeProblems::NoWorktimeProfile)) != 0;
}

} // namespace

QList<ReportFileWriter::Table> DailyFiguresReport::tables(const Input& input) const
{
    const auto& tr = input.tr;
    const QStringList headers{
        tr(QT_TRANSLATE_NOOP("WorktimeReport", "User")),         tr(QT_TRANSLATE_NOOP("WorktimeReport", "Day")),
        tr(QT_TRANSLATE_NOOP("WorktimeReport", "Profile")),      tr(QT_TRANSLATE_NOOP("WorktimeReport", "Shift")),
        tr(QT_TRANSLATE_NOOP("WorktimeReport", "Day type")),     tr(QT_TRANSLATE_NOOP("WorktimeReport", "First in")),
        tr(QT_TRANSLATE_NOOP("WorktimeReport", "Last out")),     tr(QT_TRANSLATE_NOOP("WorktimeReport", "Time inside")),
        tr(QT_TRANSLATE_NOOP("WorktimeReport", "Expected")),     tr(QT_TRANSLATE_NOOP("WorktimeReport", "Worked")),
        tr(QT_TRANSLATE_NOOP("WorktimeReport", "Late arrival")), tr(QT_TRANSLATE_NOOP("WorktimeReport", "Early leave")),
        tr(QT_TRANSLATE_NOOP("WorktimeReport", "Overtime")),     tr(QT_TRANSLATE_NOOP("WorktimeReport", "Day off")),
        tr(QT_TRANSLATE_NOOP("WorktimeReport", "Balance"))};
    const auto days = byUser(input.days);
    QList<ReportFileWriter::Table> tables;
    for (const int user : input.users) {
        ReportFileWriter::Table table{input.names.value(user), headers, {}};
        for (const Day& day : days.value(user)) {
            if (!holdsData(day))
                continue;
            // The first match wins: a named day off, an unnamed one, a holiday, a rest day, then a
            // work day. A day off without a type name that falls on a holiday thus reads "Day
            // off", not the holiday's name.
            const QString type = day.dayOff && !day.dayOffType.isEmpty() ? day.dayOffType
                : day.dayOff             ? tr(QT_TRANSLATE_NOOP("WorktimeReport", "Day off"))
                : !day.holiday.isEmpty() ? day.holiday
                : day.restDay            ? tr(QT_TRANSLATE_NOOP("WorktimeReport", "Rest day"))
                                         : tr(QT_TRANSLATE_NOOP("WorktimeReport", "Work day"));
            // The cells match the headers by position alone, so a column added or moved here must
            // change there too.
            table.rows << QVariantList{table.name,
                                       day.date,
                                       day.profile,
                                       day.shift,
                                       type,
                                       moment(day.firstIn),
                                       moment(day.lastOut),
                                       duration(day.inside),
                                       duration(day.expected),
                                       duration(day.worked),
                                       duration(day.late),
                                       duration(day.earlyLeave),
                                       duration(day.overtime),
                                       duration(day.dayOffCredit),
                                       signedDuration(day.balance)};
        }
        if (!table.rows.isEmpty())
            tables << table;
    }
    return tables;
}

} // namespace sarvik::backend
