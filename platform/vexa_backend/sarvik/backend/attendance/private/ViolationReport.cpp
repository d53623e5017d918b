/*
 * Builds the violations table by testing each user-day's problem bits against a mask made from the
 * report's filter. Rows follow the order of the input's users, and the same list of problem names
 * serves every row, so the names in a cell keep one order.
 */
#include "sarvik/backend/attendance/private/ViolationReport.h"

#include "sarvik/db/WorktimeProblems.h"

#include <QCoreApplication>

namespace sarvik::backend {

using Problem = db::WorktimeProblems;

namespace {

// Pairs a problem bit with its untranslated name; the name is translated only when a row is
// written.
struct ProblemName
{
    Problem problem;
    const char* name;
};

// The problems the engine finds, in the order they are named.
const QList<ProblemName>& problemNames()
{
    // A problem missing here can still bring a row in through the filter, but its name would not
    // appear in that row.
    static const QList<ProblemName> names{
        {Problem::Absent, QT_TRANSLATE_NOOP("WorktimeReport", "Absent")},
        {Problem::NoWorktimeProfile, QT_TRANSLATE_NOOP("WorktimeReport", "No worktime profile")},
        {Problem::NoShift, QT_TRANSLATE_NOOP("WorktimeReport", "No shift")},
        {Problem::LateArrival, QT_TRANSLATE_NOOP("WorktimeReport", "Late arrival")},
        {Problem::EarlyLeave, QT_TRANSLATE_NOOP("WorktimeReport", "Early leave")},
        {Problem::NoValidArrival, QT_TRANSLATE_NOOP("WorktimeReport", "No valid arrival")},
        {Problem::NoValidLeave, QT_TRANSLATE_NOOP("WorktimeReport", "No valid leave")},
        {Problem::UnauthorizedRestDayWork, QT_TRANSLATE_NOOP("WorktimeReport", "Unauthorized rest day work")},
    };
    return names;
}

} // namespace

QList<ReportFileWriter::Table> ViolationReport::tables(const Input& input) const
{
    const auto& tr = input.tr;
    // The chosen problems are joined into one mask: bits 1 and 4 give 5.
    int filter = 0;
    for (const int problem : input.params.violationFilter_)
        filter |= problem;
    // All bits set, so that a day with any problem passes and one with none still fails.
    if (filter == 0)
        filter = ~0;
    ReportFileWriter::Table table{
        tr(QT_TRANSLATE_NOOP("WorktimeReport", "Violations")),
        {tr(QT_TRANSLATE_NOOP("WorktimeReport", "User")), tr(QT_TRANSLATE_NOOP("WorktimeReport", "Day")),
         tr(QT_TRANSLATE_NOOP("WorktimeReport", "Shift")), tr(QT_TRANSLATE_NOOP("WorktimeReport", "First in")),
         tr(QT_TRANSLATE_NOOP("WorktimeReport", "Last out")), tr(QT_TRANSLATE_NOOP("WorktimeReport", "Problems"))},
        {}};
    const auto days = byUser(input.days);
    for (const int user : input.users) {
        for (const auto& day : days.value(user)) {
            if ((day.problems & filter) == 0)
                continue;
            QStringList named;
            // Names every problem of the day, not just the filtered ones. With a mask of 5, a day
            // with bits 2 and 4 passes through 4 and has both named.
            for (const auto& [problem, name] : problemNames()) {
                if (day.problems & int(problem))
                    named << tr(name);
            }
            table.rows << QVariantList{
                input.names.value(user),         day.date, day.shift, moment(day.firstIn), moment(day.lastOut),
                named.join(QStringLiteral(", "))};
        }
    }
    // Without violations there is no table at all, rather than one with headings only.
    if (table.rows.isEmpty())
        return {};
    return {table};
}

} // namespace sarvik::backend
