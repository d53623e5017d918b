/*
 * Writes a workbook through libxlsxwriter into a temporary file and returns that file's bytes.
 * XlsxStreamWriter passes its calls to a Book, which owns the folder and the open workbook, and
 * the Book's Writer turns values into cells by way of the function table that xlsx() loads. Calls
 * must come in order: addSheet, then the cells of that sheet, then the next sheet, and finish
 * last. The Writer remembers the current sheet and its header row count, so a cell goes to the
 * sheet added most recently.
 */
#include "sarvik/backend/store/files/XlsxStreamWriter.h"

#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/LibraryFunction.h"

#include <QColor>
#include <QFile>
#include <QLibrary>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cmath>
#include <stdexcept>
#include <utility>

namespace sarvik::backend {

using common::APIException;

namespace {

// libxlsxwriter, and libminizip and libcrypto under it, load with the first
// workbook, not at every start of the program.
struct XlsxLibrary
{
    // The types come from the library's header through decltype, which does not link against it. A
    // function added here also needs its resolve line in xlsx(), or its pointer stays null.
    decltype(&::format_set_bg_color) format_set_bg_color = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::format_set_font_color) format_set_font_color = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;
    decltype(&::format_set_num_format_index) format_set_num_format_index = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::workbook_new_opt) workbook_new_opt = nullptr;
    decltype(&::workbook_set_properties) workbook_set_properties = nullptr;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
    decltype(&::worksheet_write_blank) worksheet_write_blank = nullptr;
    decltype(&::worksheet_write_boolean) worksheet_write_boolean = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
};

const XlsxLibrary& xlsx()
{
    // Runs once, on first use. If it throws, the static stays uninitialised and the next call
    // tries again. Destroying the QLibrary object does not unload the library, so the pointers
    // remain valid.
    static const XlsxLibrary loaded = [] {
        QLibrary library(QStringLiteral(PORVANE_XLSXWRITER_LIBRARY));
        XlsxLibrary found;
        bool complete = true;
        const auto resolve = [&](auto& function, const char* name) {
            // The call stands left of &&, so later functions are still resolved after one has
            // failed.
            complete = common::resolveFunction(library, name, function) && complete;
        };
        resolve(found.format_set_bg_color, "format_set_bg_color");
        resolve(found.format_set_bold, "format_set_bold");
        resolve(found.format_set_font_color, "format_set_font_color");
        resolve(found.format_set_num_format, "format_set_num_format");
        resolve(found.format_set_num_format_index, "format_set_num_format_index");
        resolve(found.lxw_strerror, "lxw_strerror");
        resolve(found.workbook_add_format, "workbook_add_format");
        resolve(found.workbook_add_worksheet, "workbook_add_worksheet");
        resolve(found.workbook_close, "workbook_close");
        resolve(found.workbook_new_opt, "workbook_new_opt");
        resolve(found.workbook_set_properties, "workbook_set_properties");
        resolve(found.worksheet_freeze_panes, "worksheet_freeze_panes");
        resolve(found.worksheet_set_column, "worksheet_set_column");
        resolve(found.worksheet_write_blank, "worksheet_write_blank");
        resolve(found.worksheet_write_boolean, "worksheet_write_boolean");
        resolve(found.worksheet_write_number, "worksheet_write_number");
        resolve(found.worksheet_write_string, "worksheet_write_string");
        if (!complete)
            throw APIException(APIException::ResourceNotAvailable,
                               QStringLiteral("Cannot load the spreadsheet library: %1").arg(library.errorString()));
        return found;
    }();
    return loaded;
}

constexpr uint8_t TextFormat = 49; // the built-in "@"

[[noreturn]] void cannotWrite(const QString& what, lxw_error error)
{
    throw APIException(
        APIException::ResourceNotAvailable,
        QStringLiteral("Cannot write the workbook (%1): %2").arg(what, QString::fromUtf8(xlsx().lxw_strerror(error))));
}

// Spreadsheet programs read "_xHHHH_" inside a text as an escaped
// character; a literal one is kept by escaping its underscore.
QString escapedText(QString text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    // The lookahead leaves the rest of the escape unconsumed, so an underscore shared by two of
    // them is found as well: "_x0041_x0042_" becomes "_x005F_x0041_x005F_x0042_", which reads back
    // as it was.
    static const QRegularExpression escapeLike(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    return text.replace(escapeLike, QStringLiteral("_x005F_"));
}

// Sheet names may not hold []:*?/\ nor be longer than 31 characters.
QString sheetNameOf(const QString& name, int index)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\[\\]:*?/\\\\]"));
    // The steps after the cut only shorten the name, so it stays within 31 characters. Leading and
    // trailing apostrophes go because spreadsheet programs refuse them.
    QString cleaned = QString(name).replace(forbidden, QStringLiteral("_")).left(31).trimmed();
    while (cleaned.startsWith(QLatin1Char('\'')))
        cleaned.remove(0, 1);
    while (cleaned.endsWith(QLatin1Char('\'')))
        cleaned.chop(1);
    // Reached for a blank name or one of apostrophes alone; the third sheet is then "Sheet3".
    return cleaned.isEmpty() ? QStringLiteral("Sheet%1").arg(index + 1) : cleaned;
}

// The workbook being written; the library owns every object it hands out.
class Writer
{
public:
    Writer(lxw_workbook* book, const XlsxDocument& document) : _book(book)
    {
        _text = xlsx().workbook_add_format(book);
        xlsx().format_set_num_format_index(_text, TextFormat);
        _header = xlsx().workbook_add_format(book);
        // Header cells have the text format too, so a heading that begins with "=" also stays text
        // when edited.
        xlsx().format_set_num_format_index(_header, TextFormat);
        xlsx().format_set_bold(_header);
        const QColor color(document.headerColor);
        if (!document.headerColor.isEmpty() && color.isValid()) {
            // rgb() carries the alpha in its top byte, while the library expects 0xRRGGBB.
            xlsx().format_set_bg_color(_header, lxw_color_t(color.rgb() & 0xFFFFFF));
            // Lightness runs from 0 to 255: "#1f4e79" is about 76 and gets white text, "#dddddd"
            // is 221 and gets black.
            xlsx().format_set_font_color(_header, color.lightness() < 140 ? LXW_COLOR_WHITE : LXW_COLOR_BLACK);
        }
        _dateTime = numberFormat(document.dateTimeFormat);
        _date = numberFormat(document.dateFormat);
    }

    void properties(const XlsxDocument::Properties& properties)
    {
        // Named variables, because the library's structure holds bare pointers into them until the
        // call below returns.
        QByteArray title = properties.title.toUtf8(), author = properties.author.toUtf8(),
                   company = properties.company.toUtf8();
        lxw_doc_properties values{};
        values.title = title.data();
        values.author = author.data();
        values.company = company.data();
        const lxw_error error = xlsx().workbook_set_properties(_book, &values);
        if (error != LXW_NO_ERROR)
            cannotWrite(QStringLiteral("properties"), error);
    }

    void sheet(const QString& name, const QList<double>& columnWidths, int headerRows)
    {
        // Cleaned first and made unique second, since two different names can become equal by
        // cleaning: "a/b" and "a:b" both give "a_b".
        const QByteArray text = uniqueName(sheetNameOf(name, _sheets)).toUtf8();
        lxw_worksheet* worksheet = xlsx().workbook_add_worksheet(_book, text.constData());
        if (!worksheet)
            throw APIException(APIException::InvalidData, QStringLiteral("Cannot add the sheet \"%1\".").arg(name));
        ++_sheets;
        // The library counts columns from 0, so the first width belongs to column 1 of the
        // document.
        for (int column = 0; column < columnWidths.size(); ++column)
            xlsx().worksheet_set_column(worksheet, lxw_col_t(column), lxw_col_t(column), columnWidths[column], nullptr);
        if (headerRows > 0)
            xlsx().worksheet_freeze_panes(worksheet, lxw_row_t(headerRows), 0);
        // From here on cells go to this sheet; an earlier one cannot be reached again.
        _sheet = worksheet;
        _headerRows = headerRows;
    }

    void cell(int row, int column, const QVariant& value)
    {
        if (!_sheet)
            throw std::logic_error("A cell was written before its sheet.");
        write(_sheet, row, column, value, row <= _headerRows);
    }

private:
    // Sheets must differ in name whatever the case: two people of one name
    // get a sheet each.
    QString uniqueName(const QString& name)
    {
        QString candidate = name;
        for (int n = 2; _names.contains(candidate.toLower()); ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            // The name is cut to make room for the number: 27 characters and " (2)" make 31. The
            // suffix goes on the original name each time, so numbers do not pile up.
            candidate = name.left(31 - suffix.size()) + suffix;
        }
        _names << candidate.toLower();
        return candidate;
    }

    lxw_format* numberFormat(const QString& pattern)
    {
        // The pattern is a spreadsheet number format, not a Qt one; XlsxDocument::numberFormatOf
        // converts the latter.
        lxw_format* format = xlsx().workbook_add_format(_book);
        xlsx().format_set_num_format(format, pattern.toUtf8().constData());
        return format;
    }

    void write(lxw_worksheet* sheet, int row, int column, const QVariant& value, bool header)
    {
        // Built before the range check, so that a refusal can name the position.
        const QString name = XlsxDocument::cellName(row, column);
        if (row < 1 || row > XlsxDocument::MaxRows || column < 1 || column > XlsxDocument::MaxColumns)
            throw APIException(APIException::InvalidData, QStringLiteral("No cell is at %1.").arg(name));
        const lxw_row_t r = lxw_row_t(row - 1);
        const lxw_col_t c = lxw_col_t(column - 1);
        lxw_error error = LXW_NO_ERROR;
        switch (value.userType()) {
        // An invalid QVariant writes nothing, and the cell stays absent.
        case QMetaType::UnknownType:
            return;
        case QMetaType::Bool:
            error = xlsx().worksheet_write_boolean(sheet, r, c, value.toBool() ? 1 : 0, nullptr);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            // Spreadsheets hold numbers as doubles, so integers beyond 2^53 lose digits:
            // 9007199254740993 is written as 9007199254740992.
            error = number(sheet, r, c, value.toDouble(), nullptr, name);
            break;
        case QMetaType::QDateTime:
            // An invalid date leaves the cell out instead of writing a meaningless serial.
            if (value.toDateTime().isValid())
                error = number(sheet, r, c, XlsxDocument::serialOf(value.toDateTime()), _dateTime, name);
            break;
        case QMetaType::QDate:
            if (value.toDate().isValid())
                error = number(sheet, r, c, XlsxDocument::serialOf(value.toDate()), _date, name);
            break;
        default:
            // Whatever has no case above is written as its text. The header format is applied only
            // here, so numbers and dates in header rows are not bold.
            error = text(sheet, r, c, value.toString(), header ? _header : _text, name);
        }
        if (error != LXW_NO_ERROR)
            cannotWrite(name, error);
    }

    static lxw_error number(lxw_worksheet* sheet, lxw_row_t r, lxw_col_t c, double value, lxw_format* format,
                            const QString& name)
    {
        // A workbook cell has no number for infinity or NaN.
        if (!std::isfinite(value))
            throw APIException(APIException::InvalidData,
                               QStringLiteral("The cell %1 cannot hold %2.").arg(name).arg(value));
        return xlsx().worksheet_write_number(sheet, r, c, value, format);
    }

    static lxw_error text(lxw_worksheet* sheet, lxw_row_t r, lxw_col_t c, const QString& value, lxw_format* format,
                          const QString& name)
    {
        // size() counts UTF-16 units, so a character such as an emoji counts as two.
        if (value.size() > XlsxDocument::MaxCellText)
            throw APIException(APIException::InvalidData,
                               QStringLiteral("The text for the cell %1 is longer than %2 characters.")
                                   .arg(name)
                                   .arg(XlsxDocument::MaxCellText));
        // The blank cell keeps the text format, so something typed into it later, such as "=1+1",
        // stays text.
        if (value.isEmpty())
            return xlsx().worksheet_write_blank(sheet, r, c, format);
        return xlsx().worksheet_write_string(sheet, r, c, escapedText(value).toUtf8().constData(), format);
    }

    lxw_workbook* _book;
    lxw_worksheet* _sheet = nullptr;
    int _sheets = 0;
    // In lower case, for the comparison in uniqueName.
    QSet<QString> _names;
    int _headerRows = 0;
    lxw_format* _text = nullptr;
    lxw_format* _header = nullptr;
    lxw_format* _dateTime = nullptr;
    lxw_format* _date = nullptr;
};

} // namespace

// The workbook's file lives in a temporary folder of its own until finish
// reads it; the library owns every object it hands out.
class XlsxStreamWriter::Book
{
public:
    Book(const XlsxDocument& settings, bool constantMemory)
    {
        if (!_folder.isValid())
            throw APIException(APIException::ResourceNotAvailable,
                               QStringLiteral("No temporary folder for the workbook."));
        _path = _folder.filePath(QStringLiteral("workbook.xlsx"));
        QByteArray temporary = QFile::encodeName(_folder.path());
        lxw_workbook_options options{};
        // The library's own temporary files go into the same folder and are removed with it.
        options.tmpdir = temporary.data();
        // In this mode the library keeps just the current row in memory, so rows must be written
        // in rising order.
        options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
        _book = xlsx().workbook_new_opt(QFile::encodeName(_path).constData(), &options);
        if (!_book)
            throw APIException(APIException::ResourceNotAvailable, QStringLiteral("Cannot start the workbook."));
        _writer = std::make_unique<Writer>(_book, settings);
        _writer->properties(settings.properties);
    }
    ~Book()
    {
        // The writer's formats and sheets belong to the workbook and are freed with it, so the
        // writer goes first.
        _writer.reset();
        if (_book)
            xlsx().workbook_close(_book); // frees it; the half-written file goes with the folder
    }

    std::unique_ptr<Writer> _writer;
    lxw_workbook* _book = nullptr;
    // Removes the folder when destroyed, which happens after the destructor's body has closed the
    // workbook.
    QTemporaryDir _folder;
    QString _path;
};

XlsxStreamWriter::XlsxStreamWriter(const XlsxDocument& settings, bool constantMemory)
    : _book(std::make_unique<Book>(settings, constantMemory))
{
}

XlsxStreamWriter::~XlsxStreamWriter() = default;

void XlsxStreamWriter::addSheet(const QString& name, const QList<double>& columnWidths, int headerRows)
{
    _book->_writer->sheet(name, columnWidths, headerRows);
}

void XlsxStreamWriter::write(int row, int column, const QVariant& value)
{
    _book->_writer->cell(row, column, value);
}

void XlsxStreamWriter::writeRow(int row, const QVariantList& values)
{
    // The first value goes to column 1; an invalid one leaves a gap and the following values keep
    // their columns.
    for (int c = 0; c < values.size(); ++c)
        _book->_writer->cell(row, c + 1, values[c]);
}

QByteArray XlsxStreamWriter::finish()
{
    // Nothing can be written from here on, as the calls above go through this writer.
    _book->_writer.reset();
    // Cleared before closing, because workbook_close frees the workbook even when it fails, and
    // ~Book would otherwise close it a second time.
    lxw_workbook* book = std::exchange(_book->_book, nullptr);
    // The library puts the file together only now, so a full disk, for example, may show up here
    // and not at the cells.
    const lxw_error closed = xlsx().workbook_close(book);
    if (closed != LXW_NO_ERROR)
        cannotWrite(QStringLiteral("closing"), closed);
    QFile file(_book->_path);
    if (!file.open(QIODevice::ReadOnly))
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("Cannot read the written workbook."));
    // Read whole into memory, since the file disappears with the Book's folder.
    return file.readAll();
}

} // namespace sarvik::backend
