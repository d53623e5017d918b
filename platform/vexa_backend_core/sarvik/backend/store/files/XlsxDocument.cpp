/*
 * Turns a workbook into bytes and back, and holds the conversions that both directions rely on.
 * toBytes walks the sheets through an XlsxStreamWriter and fromBytes hands the bytes to an
 * XlsxReader, so the package format itself is handled elsewhere. Dates travel as day serials,
 * whose whole part counts days and whose fraction is the time of day; serialOf and dateTimeOf undo
 * each other only while they count from the same epoch.
 */
#include "sarvik/backend/store/files/XlsxDocument.h"

#include "sarvik/backend/store/files/XlsxReader.h"
#include "sarvik/backend/store/files/XlsxStreamWriter.h"
#include "sarvik/common/APIException.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace sarvik::backend {

using common::APIException;

namespace {

// Serial 61 is 1900-03-01 from this epoch. Spreadsheets also count a 29 February 1900 that never
// was, so serials below 60 come out a day earlier here than they show. The 1904 epoch lies 1462
// days later.
const QDate Epoch(1899, 12, 30);
const QDate Epoch1904(1904, 1, 1);
constexpr double MillisecondsPerDay = 86400000.0;

} // namespace

QByteArray XlsxDocument::toBytes() const
{
    // Cells may come in any order here, so the rows are kept until the end.
    XlsxStreamWriter writer(*this, false);
    for (const Sheet& sheet : sheets) {
        writer.addSheet(sheet.name, sheet.columnWidths, sheet.headerRows);
        for (auto row = sheet.rows.begin(); row != sheet.rows.end(); ++row) {
            // Only the value goes on: a cell read with a formula is written back as the plain
            // value it had, without the formula.
            for (auto cell = row.value().begin(); cell != row.value().end(); ++cell)
                writer.write(row.key(), cell.key(), cell.value().value);
        }
    }
    return writer.finish();
}

XlsxDocument XlsxDocument::fromBytes(const QByteArray& bytes)
{
    return XlsxReader(bytes).read();
}

QString XlsxDocument::cellName(int row, int column)
{
    QString letters;
    // Bijective base 26, as there is no zero digit, hence the "- 1" in both places. Column 28
    // gives 27 % 26 = 1, "B", then rest 27 / 26 = 1 gives "A" in front: "AB".
    for (int rest = column; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(QLatin1Char('A').unicode() + (rest - 1) % 26));
    return letters + QString::number(row);
}

double XlsxDocument::serialOf(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    // The fraction comes from the local clock time, so 06:00 is 21,600,000 / 86,400,000 = 0.25
    // whatever daylight saving does that day.
    return double(Epoch.daysTo(local.date())) + local.time().msecsSinceStartOfDay() / MillisecondsPerDay;
}

double XlsxDocument::serialOf(const QDate& date)
{
    return double(Epoch.daysTo(date));
}

QDateTime XlsxDocument::dateTimeOf(double serial, bool date1904)
{
    const QDate epoch = date1904 ? Epoch1904 : Epoch;
    const double lastDay = double(epoch.daysTo(QDate(9999, 12, 31)));
    // Must come before llround, whose result is unspecified for NaN and for numbers too large. The
    // upper bound lets through the times of 9999-12-31 itself.
    if (!std::isfinite(serial) || serial < (date1904 ? 0.0 : 1.0) || serial >= lastDay + 1)
        return {};
    // Rounding to whole milliseconds before the split lets a time just under midnight carry into
    // the next day. 45000.75 gives 45000 days and 64,800,000 ms, so 2023-03-15 18:00.
    const qint64 milliseconds = std::llround(serial * MillisecondsPerDay);
    const qint64 days = milliseconds / qint64(MillisecondsPerDay);
    const int rest = int(milliseconds % qint64(MillisecondsPerDay));
    return QDateTime(epoch.addDays(days), QTime::fromMSecsSinceStartOfDay(rest), Qt::LocalTime);
}

QString XlsxDocument::numberFormatOf(const QString& pattern)
{
    // Qt's letters mapped to the spreadsheet's; the spreadsheet tells minutes
    // from months by their neighbours (after hours, before seconds).
    static const QList<QPair<QString, QString>> tokens{
        {QStringLiteral("yyyy"), QStringLiteral("yyyy")}, {QStringLiteral("yy"), QStringLiteral("yy")},
        {QStringLiteral("MMMM"), QStringLiteral("mmmm")}, {QStringLiteral("MMM"), QStringLiteral("mmm")},
        {QStringLiteral("MM"), QStringLiteral("mm")},     {QStringLiteral("M"), QStringLiteral("m")},
        {QStringLiteral("dddd"), QStringLiteral("dddd")}, {QStringLiteral("ddd"), QStringLiteral("ddd")},
        {QStringLiteral("dd"), QStringLiteral("dd")},     {QStringLiteral("d"), QStringLiteral("d")},
        {QStringLiteral("HH"), QStringLiteral("hh")},     {QStringLiteral("hh"), QStringLiteral("hh")},
        {QStringLiteral("H"), QStringLiteral("h")},       {QStringLiteral("h"), QStringLiteral("h")},
        {QStringLiteral("mm"), QStringLiteral("mm")},     {QStringLiteral("m"), QStringLiteral("m")},
        {QStringLiteral("ss"), QStringLiteral("ss")},     {QStringLiteral("s"), QStringLiteral("s")},
        {QStringLiteral("zzz"), QStringLiteral("000")},   {QStringLiteral("z"), QStringLiteral("0")},
        {QStringLiteral("AP"), QStringLiteral("AM/PM")},  {QStringLiteral("ap"), QStringLiteral("am/pm")},
        {QStringLiteral("A"), QStringLiteral("AM/PM")},   {QStringLiteral("a"), QStringLiteral("am/pm")},
    };
    QString format;
    for (int i = 0; i < pattern.size();) {
        if (pattern.at(i) == QLatin1Char('\'')) {
            const int close = pattern.indexOf(QLatin1Char('\''), i + 1);
            const QString quoted = pattern.mid(i + 1, close < 0 ? -1 : close - i - 1);
            // Two quotes in a row stand for one apostrophe. An unclosed quote takes the rest of
            // the pattern as literal text.
            format += quoted.isEmpty() ? QStringLiteral("\\'") : QLatin1Char('"') + quoted + QLatin1Char('"');
            i = close < 0 ? pattern.size() : close + 1;
            continue;
        }
        // The first match wins, so longer tokens must stand before their own prefixes; with "M"
        // ahead of "MMMM" a month name would become four separate months.
        const auto token = std::find_if(tokens.begin(), tokens.end(),
                                        [&](const auto& t) { return pattern.midRef(i).startsWith(t.first); });
        if (token != tokens.end()) {
            format += token->second;
            i += token->first.size();
        } else {
            const QChar c = pattern.at(i++);
            // Letters that are no token are escaped, or the spreadsheet might read them as codes:
            // "ddTHH" becomes "dd\Thh".
            format += c.isLetter() || c == QLatin1Char('"') || c == QLatin1Char('\\') ? QLatin1Char('\\') + QString(c)
                                                                                      : QString(c);
        }
    }
    return format;
}

} // namespace sarvik::backend
