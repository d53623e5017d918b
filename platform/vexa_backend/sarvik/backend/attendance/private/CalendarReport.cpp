/*
 * Turns users' evaluated days into tables: a week-by-week calendar and, when detail columns are
 * chosen, a list of days after it. The entry point groups the days by user, settles the cell
 * columns once for everybody and hands each user's days to the two builders. Both take headers and
 * values from ReportColumnCells and keep their own running balance, so they count on the days
 * coming in date order.
 */
#include "sarvik/backend/attendance/private/CalendarReport.h"

#include "sarvik/backend/attendance/private/ReportColumnCells.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>

namespace sarvik::backend {

using Day = WorktimeReportEngine::Day;
using common::ReportColumn;

namespace {

// Monday comes first to match QDate::dayOfWeek(), which gives 1 for Monday up to 7 for Sunday. The
// names are only marked for translation here and translated when the headers are built.
const char* const WeekdayNames[] = {
    QT_TRANSLATE_NOOP("WorktimeReport", "Monday"),    QT_TRANSLATE_NOOP("WorktimeReport", "Tuesday"),
    QT_TRANSLATE_NOOP("WorktimeReport", "Wednesday"), QT_TRANSLATE_NOOP("WorktimeReport", "Thursday"),
    QT_TRANSLATE_NOOP("WorktimeReport", "Friday"),    QT_TRANSLATE_NOOP("WorktimeReport", "Saturday"),
    QT_TRANSLATE_NOOP("WorktimeReport", "Sunday"),
};

QList<ReportColumn> cellColumnsOf(const common::WorktimeReportParams& params)
{
    if (!params.calendarCellColumns_.isEmpty())
        return params.calendarCellColumns_;
    QList<ReportColumn> columns;
    for (const auto type : {common::ReportColumnTypes::Worktime, common::ReportColumnTypes::BalanceDelta}) {
        columns << ReportColumn();
        columns.last().columnType_ = type;
    }
    return columns;
}

QString textOf(const QVariant& value)
{
    // The first line of a cell already gives the date, so a moment is cut to hours and minutes.
    if (value.userType() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("HH:mm"));
    if (value.userType() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    return value.toString();
}

QString cellOf(const Day& day, const QList<ReportColumn>& columns, const QString& user, int balance)
{
    QStringList lines{day.date.toString(Qt::ISODate)};
    for (const auto& column : columns)
        lines << QStringLiteral("%1: %2").arg(ReportColumnCells::header(column),
                                              textOf(ReportColumnCells::dayCell(column, day, user, balance)));
    return lines.join(QLatin1Char('\n'));
}

ReportFileWriter::Table calendarOf(const QList<Day>& days, const QString& user, const QList<ReportColumn>& columns,
                                   const std::function<QString(const char*)>& tr)
{
    ReportFileWriter::Table table{user, {tr(QT_TRANSLATE_NOOP("WorktimeReport", "Week"))}, {}};
    for (const char* name : WeekdayNames)
        table.headers << tr(name);
    // Runs over the user's whole period: day balances of 30, -10 and 0 hand 30, 20 and 20 to the
    // cells.
    int balance = 0;
    int week = -1;
    for (const Day& day : days) {
        balance += day.balance;
        // A new row starts when the ISO week number changes. All eight cells are laid out at once,
        // so weekdays outside the period stay empty and the indexed write below is in range.
        if (table.rows.isEmpty() || day.date.weekNumber() != week) {
            week = day.date.weekNumber();
            table.rows << QVariantList{week,      QString(), QString(), QString(),
                                       QString(), QString(), QString(), QString()};
        }
        // Cell 0 holds the week number, so dayOfWeek() is the column index as it stands: a
        // Wednesday goes to cell 3.
        table.rows.last()[day.date.dayOfWeek()] = cellOf(day, columns, user, balance);
    }
    return table;
}

ReportFileWriter::Table detailsOf(const QList<Day>& days, const QString& user, const QList<ReportColumn>& columns,
                                  const std::function<QString(const char*)>& tr)
{
    ReportFileWriter::Table table{
        QStringLiteral("%1 - %2").arg(user, tr(QT_TRANSLATE_NOOP("WorktimeReport", "Details"))), {}, {}};
    for (const auto& column : columns)
        table.headers << ReportColumnCells::header(column);
    int balance = 0;
    for (const Day& day : days) {
        // Added before the skip, so a day left out of the list still counts in the balance of
        // later rows.
        balance += day.balance;
        if (!WorktimeReportFamily::holdsData(day))
            continue;
        QVariantList row;
        for (const auto& column : columns)
            row << ReportColumnCells::dayCell(column, day, user, balance);
        table.rows << row;
    }
    return table;
}

} // namespace

QList<ReportFileWriter::Table> CalendarReport::tables(const Input& input) const
{
    const auto days = byUser(input.days);
    const QList<ReportColumn> cells = cellColumnsOf(input.params);
    QList<ReportFileWriter::Table> tables;
    for (const int id : input.users) {
        const QList<Day> own = days.value(id);
        // none_of is also true for an empty list, so a user without a single day is left out too.
        if (std::none_of(own.cbegin(), own.cend(), holdsData))
            continue;
        const QString user = input.names.value(id);
        tables << calendarOf(own, user, cells, input.tr);
        if (!input.params.calendarDetailColumns_.isEmpty())
            tables << detailsOf(own, user, input.params.calendarDetailColumns_, input.tr);
    }
    return tables;
}

} // namespace sarvik::backend
