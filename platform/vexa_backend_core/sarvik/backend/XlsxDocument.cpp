/*
 * Turns an in-memory workbook into xlsx bytes through libxlsxwriter, and converts between Qt dates
 * and patterns and their spreadsheet forms. toBytes opens a workbook in a temporary folder, lets a
 * Writer fill in the properties and then the sheets, closes it and reads the finished file back.
 * Reading is handed to XlsxReader. Rows and columns count from 1 in the document and from 0 in the
 * library; Writer::write makes the shift. Failures surface as APIException.
 */
#include "sarvik/backend/XlsxDocument.h"

#include "sarvik/backend/XlsxReader.h"
#include "sarvik/common/APIException.h"

#include <QColor>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

namespace sarvik::backend {

using common::APIException;

namespace {

// Counting from this day gives 1 March 1900 the serial 61, in step with the spreadsheet calendar,
// which also counts a 29 February 1900.
const QDate Epoch(1899, 12, 30);
// Workbooks using the 1904 date system count from here, with this day as serial 0.
const QDate Epoch1904(1904, 1, 1);
constexpr double MillisecondsPerDay = 86400000.0;
constexpr uint8_t TextFormat = 49; // the built-in "@"

[[noreturn]] void cannotWrite(const QString& what, lxw_error error)
{
    throw APIException(
        APIException::ResourceNotAvailable,
        QStringLiteral("Cannot write the workbook (%1): %2").arg(what, QString::fromUtf8(lxw_strerror(error))));
}

// Spreadsheet programs read "_xHHHH_" inside a text as an escaped
// character; a literal one is kept by escaping its underscore.
QString escapedText(QString text)
{
    // The lookahead matches just the underscore, so "_x0041_" becomes "_x005F_x0041_", and in
    // "_x0041_x0042_" the shared middle underscore is still found and escaped too.
    static const QRegularExpression escapeLike(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    return text.replace(escapeLike, QStringLiteral("_x005F_"));
}

// Sheet names may not hold []:*?/\ nor be longer than 31 characters.
QString sheetNameOf(const QString& name, int index)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\[\\]:*?/\\\\]"));
    QString cleaned = QString(name).replace(forbidden, QStringLiteral("_")).left(31).trimmed();
    // Spreadsheets refuse an apostrophe at either end of a sheet name. Stripping comes after the
    // cut to 31 because the cut can leave one at the end: "'Q1/Q2'" ends up as "Q1_Q2".
    while (cleaned.startsWith(QLatin1Char('\'')))
        cleaned.remove(0, 1);
    while (cleaned.endsWith(QLatin1Char('\'')))
        cleaned.chop(1);
    // A name with nothing left falls back to its position, so index 0 gives "Sheet1".
    return cleaned.isEmpty() ? QStringLiteral("Sheet%1").arg(index + 1) : cleaned;
}

// The workbook being written; the library owns every object it hands out.
class Writer
{
public:
    Writer(lxw_workbook* book, const XlsxDocument& document) : _book(book)
    {
        _text = workbook_add_format(book);
        // The text format keeps a spreadsheet from turning an entry such as "007" into a number
        // when the cell is edited.
        format_set_num_format_index(_text, TextFormat);
        _header = workbook_add_format(book);
        format_set_num_format_index(_header, TextFormat);
        format_set_bold(_header);
        const QColor color(document.headerColor);
        if (!document.headerColor.isEmpty() && color.isValid()) {
            // rgb() carries alpha in its top byte; the mask leaves the 0xRRGGBB value the library
            // expects.
            format_set_bg_color(_header, lxw_color_t(color.rgb() & 0xFFFFFF));
            // Lightness runs from 0 to 255 as the mean of the largest and smallest channel:
            // #1F4E79 gives 76 and white text, #DDEBF7 gives 234 and black.
            format_set_font_color(_header, color.lightness() < 140 ? LXW_COLOR_WHITE : LXW_COLOR_BLACK);
        }
        // Both patterns go to the library unchanged, so they must already be in spreadsheet
        // syntax; numberFormatOf converts a Qt pattern to it.
        _dateTime = numberFormat(document.dateTimeFormat);
        _date = numberFormat(document.dateFormat);
    }

    void properties(const XlsxDocument::Properties& properties)
    {
        // The library's struct holds bare char pointers, so these arrays have to live until
        // workbook_set_properties has returned.
        QByteArray title = properties.title.toUtf8(), author = properties.author.toUtf8(),
                   company = properties.company.toUtf8();
        lxw_doc_properties values{};
        values.title = title.data();
        values.author = author.data();
        values.company = company.data();
        const lxw_error error = workbook_set_properties(_book, &values);
        if (error != LXW_NO_ERROR)
            cannotWrite(QStringLiteral("properties"), error);
    }

    void sheet(const XlsxDocument::Sheet& sheet, int index)
    {
        const QByteArray name = sheetNameOf(sheet.name, index).toUtf8();
        lxw_worksheet* worksheet = workbook_add_worksheet(_book, name.constData());
        // The library returns null for a name it rejects, including one already used in the
        // workbook. Two long names that agree in their first 31 characters therefore end here.
        if (!worksheet)
            throw APIException(APIException::InvalidData,
                               QStringLiteral("Cannot add the sheet \"%1\".").arg(sheet.name));
        for (int column = 0; column < sheet.columnWidths.size(); ++column)
            worksheet_set_column(worksheet, lxw_col_t(column), lxw_col_t(column), sheet.columnWidths[column], nullptr);
        // The library takes the first unfrozen row counted from 0, which equals the number of
        // header rows: 1 freezes just the top row.
        if (sheet.headerRows > 0)
            worksheet_freeze_panes(worksheet, lxw_row_t(sheet.headerRows), 0);
        for (auto row = sheet.rows.begin(); row != sheet.rows.end(); ++row) {
            for (auto cell = row.value().begin(); cell != row.value().end(); ++cell)
                write(worksheet, row.key(), cell.key(), cell.value().value, row.key() <= sheet.headerRows);
        }
    }

private:
    lxw_format* numberFormat(const QString& pattern)
    {
        lxw_format* format = workbook_add_format(_book);
        format_set_num_format(format, pattern.toUtf8().constData());
        return format;
    }

    // Picks the cell type from the variant's type. An unset variant or an invalid date writes no
    // cell at all, and the header look applies to the text branch alone.
    void write(lxw_worksheet* sheet, int row, int column, const QVariant& value, bool header)
    {
        const QString name = XlsxDocument::cellName(row, column);
        // Checked before the casts below, because lxw_col_t is narrower than int and a large
        // column would wrap round to a wrong cell.
        if (row < 1 || row > XlsxDocument::MaxRows || column < 1 || column > XlsxDocument::MaxColumns)
            throw APIException(APIException::InvalidData, QStringLiteral("No cell is at %1.").arg(name));
        const lxw_row_t r = lxw_row_t(row - 1);
        const lxw_col_t c = lxw_col_t(column - 1);
        lxw_error error = LXW_NO_ERROR;
        switch (value.userType()) {
        case QMetaType::UnknownType:
            return;
        case QMetaType::Bool:
            error = worksheet_write_boolean(sheet, r, c, value.toBool() ? 1 : 0, nullptr);
            break;
        // Cells store numbers as doubles, so whole numbers are exact up to 2^53.
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            error = number(sheet, r, c, value.toDouble(), nullptr, name);
            break;
        case QMetaType::QDateTime:
            if (value.toDateTime().isValid())
                error = number(sheet, r, c, XlsxDocument::serialOf(value.toDateTime()), _dateTime, name);
            break;
        case QMetaType::QDate:
            if (value.toDate().isValid())
                error = number(sheet, r, c, XlsxDocument::serialOf(value.toDate()), _date, name);
            break;
        // Strings and all remaining types land here. A type without a string conversion yields an
        // empty string and so a blank cell.
        default:
            error = text(sheet, r, c, value.toString(), header ? _header : _text, name);
        }
        if (error != LXW_NO_ERROR)
            cannotWrite(name, error);
    }

    static lxw_error number(lxw_worksheet* sheet, lxw_row_t r, lxw_col_t c, double value, lxw_format* format,
                            const QString& name)
    {
        // A cell has no way to hold NaN or infinity. Date serials pass through this check as well.
        if (!std::isfinite(value))
            throw APIException(APIException::InvalidData,
                               QStringLiteral("The cell %1 cannot hold %2.").arg(name).arg(value));
        return worksheet_write_number(sheet, r, c, value, format);
    }

    static lxw_error text(lxw_worksheet* sheet, lxw_row_t r, lxw_col_t c, const QString& value, lxw_format* format,
                          const QString& name)
    {
        // size() counts UTF-16 units, so a character outside the basic plane counts as two.
        if (value.size() > XlsxDocument::MaxCellText)
            throw APIException(APIException::InvalidData,
                               QStringLiteral("The text for the cell %1 is longer than %2 characters.")
                                   .arg(name)
                                   .arg(XlsxDocument::MaxCellText));
        // A blank cell still carries its format, so an empty header cell keeps its background.
        if (value.isEmpty())
            return worksheet_write_blank(sheet, r, c, format);
        return worksheet_write_string(sheet, r, c, escapedText(value).toUtf8().constData(), format);
    }

    lxw_workbook* _book;
    lxw_format* _text = nullptr;
    lxw_format* _header = nullptr;
    lxw_format* _dateTime = nullptr;
    lxw_format* _date = nullptr;
};

} // namespace

QByteArray XlsxDocument::toBytes() const
{
    // Declared first and so destroyed last: the folder is removed after the file below has been
    // closed.
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("No temporary folder for the workbook."));
    const QString path = folder.filePath(QStringLiteral("workbook.xlsx"));
    QByteArray temporary = QFile::encodeName(folder.path());
    lxw_workbook_options options{};
    // The library's own scratch files go into the same folder and disappear with it.
    options.tmpdir = temporary.data();
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!book)
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("Cannot start the workbook."));
    try {
        Writer writer(book, *this);
        writer.properties(properties);
        for (int i = 0; i < sheets.size(); ++i)
            writer.sheet(sheets[i], i);
    } catch (...) {
        workbook_close(book); // frees it; the half-written file goes with the folder
        throw;
    }
    // Closing is what assembles the file, so it has to precede the read. It also frees the book,
    // even on failure, which is why it stands outside the try block: the handler there would close
    // it a second time.
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR)
        cannotWrite(QStringLiteral("closing"), closed);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("Cannot read the written workbook."));
    return file.readAll();
}

XlsxDocument XlsxDocument::fromBytes(const QByteArray& bytes)
{
    return XlsxReader(bytes).read();
}

QString XlsxDocument::cellName(int row, int column)
{
    QString letters;
    // Letters form a base 26 without a zero, hence the "- 1" in both places. Column 28 gives B,
    // then rest 1 gives A, so row 3 is "AB3"; column 26 stops after Z.
    for (int rest = column; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(QLatin1Char('A').unicode() + (rest - 1) % 26));
    return letters + QString::number(row);
}

// The whole part counts days and the fraction is the local wall-clock time: noon on 1 January 2024
// is 45292.5. Serials are written for the 1900 date system.
double XlsxDocument::serialOf(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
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
    // Without the 1904 system, a serial below 1 is a time of day with no date. Anything outside
    // the range up to the end of 9999 gives an invalid QDateTime.
    if (!std::isfinite(serial) || serial < (date1904 ? 0.0 : 1.0) || serial >= lastDay + 1)
        return {};
    // Rounding to milliseconds comes before the split into day and time, so a serial a hair below
    // midnight moves to the next day instead of giving a time of 24:00. 45292.5 splits into 45292
    // days and 43200000 ms, which is 12:00.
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
            // Quoted text moves into double quotes, an empty pair '' stands for one apostrophe,
            // and a quote left open takes in the rest of the pattern.
            const QString quoted = pattern.mid(i + 1, close < 0 ? -1 : close - i - 1);
            format += quoted.isEmpty() ? QStringLiteral("\\'") : QLatin1Char('"') + quoted + QLatin1Char('"');
            i = close < 0 ? pattern.size() : close + 1;
            continue;
        }
        const auto token = std::find_if(tokens.begin(), tokens.end(),
                                        [&](const auto& t) { return pattern.midRef(i).startsWith(t.first); });
        if (token != tokens.end()) {
            format += token->second;
            i += token->first.size();
        } else {
            const QChar c = pattern.at(i++);
            // Letters without a token, double quotes and backslashes could mean something in a
            // number format, so a backslash makes them literal: "ddTHH" becomes "dd\Thh". Other
            // characters pass unchanged.
            format += c.isLetter() || c == QLatin1Char('"') || c == QLatin1Char('\\') ? QLatin1Char('\\') + QString(c)
                                                                                      : QString(c);
        }
    }
    return format;
}

} // namespace sarvik::backend
