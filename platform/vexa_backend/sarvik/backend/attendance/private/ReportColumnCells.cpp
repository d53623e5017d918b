/*
 * Turns the engine's user-days into table cells, one per chosen column type. Both dayCell and
 * sumCell try the same two classifiers first: minutesOf for columns that hold a time and flagOf
 * for yes-or-no columns. An empty optional means the column is not of that kind, so the next step
 * is tried, and the last switch handles text, dates and the running balance. A column type added
 * to one of the classifiers therefore gets its day cell and its sum together.
 */
#include "sarvik/backend/attendance/private/ReportColumnCells.h"

#include "sarvik/backend/attendance/private/WorktimeReportFamily.h"
#include "sarvik/db/WorktimeProblems.h"

#include <optional>

namespace sarvik::backend {

using Day = WorktimeReportEngine::Day;
using Type = common::ReportColumnTypes;

namespace {

// The minutes a time column holds for the day.
std::optional<int> minutesOf(Type type, const Day& day)
{
    switch (type) {
    case Type::Attendance:
        return day.inside;
    case Type::ArrivalLeaveDifference:
        // The difference is in milliseconds, and dividing by 60000 drops the started minute:
        // 08:00:00 to 16:30:59 gives 510. A day without an arrival or without a later leaving
        // counts 0, not empty, so it still adds up as a time.
        return day.firstIn != Day::None && day.lastOut > day.firstIn ? int((day.lastOut - day.firstIn) / 60000) : 0;
    case Type::Worktime:
        return day.worked;
    case Type::LateArrival:
        return day.late;
    case Type::EarlyLeave:
        return day.earlyLeave;
    case Type::BalanceDelta:
        return day.balance;
    case Type::Overtime:
        return day.overtime;
    case Type::DayOffTime:
        return day.dayOffCredit;
    case Type::Breaks:
        return day.breaks;
    case Type::FixBreak:
        return day.fixedBreak;
    default:
        return std::nullopt;
    }
}

// Whether a yes-or-no column holds for the day.
std::optional<bool> flagOf(Type type, const Day& day)
{
    switch (type) {
    case Type::IsAbsent:
        // The problems are a bit set, so a day can be absent and carry other problems at once.
        return (day.problems & int(db::WorktimeProblems::Absent)) != 0;
    case Type::IsRestDay:
        return day.restDay;
    default:
        return std::nullopt;
    }
}

} // namespace

QString ReportColumnCells::header(const common::ReportColumn& column)
{
    return column.getHeaderName(common::ReportColumn::HeaderStyle::Normal, false);
}

QVariant ReportColumnCells::dayCell(const common::ReportColumn& column, const Day& day, const QString& user,
                                    int balance)
{
    const Type type = column.columnType_;
    // The optional is tested, not the number, so zero minutes still fill the cell. The balance
    // argument plays no part in BalanceDelta, which shows day.balance.
    if (const auto minutes = minutesOf(type, day))
        return type == Type::BalanceDelta ? WorktimeReportFamily::signedDuration(*minutes)
                                          : WorktimeReportFamily::duration(*minutes);
    if (const auto flag = flagOf(type, day))
        return *flag ? 1 : 0;
    switch (type) {
    case Type::Username:
        return user;
    case Type::Date:
        return day.date;
    case Type::Profile:
        return day.profile;
    case Type::Shift:
        return day.shift;
    case Type::Arrival:
    case Type::FirstActivity:
        return WorktimeReportFamily::moment(day.firstIn);
    case Type::Leave:
    case Type::LastActivity:
        return WorktimeReportFamily::moment(day.lastOut);
    case Type::Balance:
        return WorktimeReportFamily::signedDuration(balance);
    default:
        return QString();
    }
}

QVariant ReportColumnCells::sumCell(const common::ReportColumn& column, const QList<Day>& days, const QString& user)
{
    const Type type = column.columnType_;
    int minutes = 0, count = 0, balance = 0;
    bool time = false, flag = false;
    for (const Day& day : days) {
        const auto dayMinutes = minutesOf(type, day);
        const auto dayFlag = flagOf(type, day);
        time = time || dayMinutes.has_value();
        flag = flag || dayFlag.has_value();
        minutes += dayMinutes.value_or(0);
        count += dayFlag.value_or(false) ? 1 : 0;
        balance += day.balance;
    }
    // The two marks are set inside the loop, so without days a time or flag column falls through
    // to the empty string, while Balance still gives a signed zero.
    if (time)
        return type == Type::BalanceDelta ? WorktimeReportFamily::signedDuration(minutes)
                                          : WorktimeReportFamily::duration(minutes);
    if (flag)
        return count;
    switch (type) {
    case Type::Username:
        return user;
    case Type::Profile:
        return days.isEmpty() ? QString() : days.first().profile;
    case Type::Balance:
        return WorktimeReportFamily::signedDuration(balance);
    default:
        return QString();
    }
}

} // namespace sarvik::backend
