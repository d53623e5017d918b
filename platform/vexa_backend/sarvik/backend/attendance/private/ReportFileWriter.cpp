/*
 * Renders report tables into the bytes of one file, with write choosing the renderer and labelling
 * the result with name, language and file type. The workbook gets the raw values, while CSV and
 * PDF first turn each value into a string through text, so a change to the date handling there
 * reaches both. Nothing is kept between calls. For a PDF, pdf builds a list of lines whose first
 * entry is the headers, and drawTable relies on that entry for the column count and the repeated
 * headings.
 */
#include "sarvik/backend/attendance/private/ReportFileWriter.h"

#include "sarvik/backend/sheets/UserSheetExport.h"
#include "sarvik/backend/store/files/XlsxStreamWriter.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/dto/XlsxExportTheme.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QVector>

#include <algorithm>

namespace sarvik::backend {

using Format = ReportFileWriter::Format;
using Table = ReportFileWriter::Table;

namespace {

const QString DefaultPattern = QStringLiteral("yyyy-MM-dd HH:mm");

// The order of the two steps matters: the apostrophe goes in first so that it ends up inside the
// quotes. With "," as separator, =SUM(A1,B1) becomes "'=SUM(A1,B1)", a"b becomes "a""b" and -x
// becomes '-x.
QString quotedField(QString field, QChar separator)
{
    static const QString formulaStart = QStringLiteral("=@\t\r");
    static const QString signs = QStringLiteral("+-");
    // A signed figure such as "-01:30" stays as it is.
    const bool signedFigure = field.size() > 1 && signs.contains(field.at(0)) && field.at(1).isDigit();
    if (!field.isEmpty() && (formulaStart.contains(field.at(0)) || (signs.contains(field.at(0)) && !signedFigure)))
        field.prepend(QLatin1Char('\''));
    if (field.contains(separator) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\n'))) {
        field.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}

} // namespace

QString ReportFileWriter::extensionOf(Format format)
{
    switch (format) {
    case Format::Csv:
        return QStringLiteral(".csv");
    case Format::Pdf:
        return QStringLiteral(".pdf");
    case Format::Xlsx:
        break;
    }
    return QStringLiteral(".xlsx");
}

common::FileResult ReportFileWriter::write(Format format, const QString& baseName, const QString& title,
                                           const QList<Table>& tables, const common::ExportFormats& formats)
{
    common::FileResult file;
    file.name_ = baseName + extensionOf(format);
    file.language_ = formats.language;
    switch (format) {
    case Format::Csv:
        file.data_ = csv(tables, formats);
        file.metaData_.insert(QStringLiteral("fileType"), int(common::FileResult::FileType::Csv));
        break;
    case Format::Pdf:
        file.data_ = pdf(title, tables, formats);
        file.metaData_.insert(QStringLiteral("fileType"), int(common::FileResult::FileType::Pdf));
        break;
    case Format::Xlsx:
        file.data_ = xlsx(title, tables, formats);
        file.metaData_.insert(QStringLiteral("fileType"), int(common::FileResult::FileType::Xlsx));
        break;
    }
    return file;
}

// A QDateTime follows the configured pattern, or DefaultPattern when that is empty. A QDate is
// written in ISO form whatever the pattern, and other types take QVariant's own string conversion,
// so an invalid QVariant becomes an empty field.
QString ReportFileWriter::text(const QVariant& value, const common::ExportFormats& formats)
{
    const QString pattern = formats.dateFormat.isEmpty() ? DefaultPattern : formats.dateFormat;
    switch (value.userType()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(pattern);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    default:
        return value.toString();
    }
}

QByteArray ReportFileWriter::xlsx(const QString& title, const QList<Table>& tables,
                                  const common::ExportFormats& formats)
{
    XlsxStreamWriter book(UserSheetExport::documentFor(formats, common::XlsxExportTheme::program(), title));
    for (const Table& table : tables) {
        const QVector<double> widths(table.headers.size(), 16);
        book.addSheet(table.name, QList<double>(widths.cbegin(), widths.cend()), 1);
        book.writeRow(1, QVariantList(table.headers.cbegin(), table.headers.cend()));
        // The headers hold row 1, and the pre-increment below puts the first data row on row 2.
        int line = 1;
        for (const QVariantList& row : table.rows)
            book.writeRow(++line, row);
    }
    return book.finish();
}

QByteArray ReportFileWriter::csv(const QList<Table>& tables, const common::ExportFormats& formats)
{
    const QChar separator = formats.decimalPoint == QLatin1String(",") ? QLatin1Char(';') : QLatin1Char(',');
    QString out;
    for (const Table& table : tables) {
        // The address tells the first table apart. The list is const, so first() does not detach
        // it and the comparison holds.
        if (&table != &tables.first())
            out += QLatin1Char('\n');
        // The headers join the rows as a line so that they get the same quoting. The table's name
        // is not written.
        QList<QVariantList> lines{QVariantList(table.headers.cbegin(), table.headers.cend())};
        lines += table.rows;
        for (const QVariantList& row : lines) {
            QStringList fields;
            for (const QVariant& value : row)
                fields << quotedField(text(value, formats), separator);
            out += fields.join(separator) + QLatin1Char('\n');
        }
    }
    return out.toUtf8();
}

QByteArray ReportFileWriter::pdf(const QString& title, const QList<Table>& tables, const common::ExportFormats& formats)
{
    // Fonts need the graphical session the program runs in.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw common::APIException(common::APIException::ResourceNotAvailable,
                                   QStringLiteral("A PDF document needs the graphical session."));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    // Set before the painter starts, because drawTable measures text and page in device pixels at
    // this resolution.
    writer.setResolution(96);
    QPainter painter(&writer);
    QFont font = painter.font();
    font.setPointSize(7);
    painter.setFont(font);
    for (const Table& table : tables) {
        QList<QStringList> lines{table.headers};
        for (const QVariantList& row : table.rows) {
            QStringList cells;
            for (const QVariant& value : row)
                cells << text(value, formats);
            lines << cells;
        }
        // The painter already begins on a first page, so a break comes only before the later
        // tables.
        if (&table != &tables.first())
            writer.newPage();
        drawTable(painter, writer, table.name, lines);
    }
    // Ending the painter completes the document in the buffer, so this has to come before
    // buffer.data() is read.
    if (!painter.end())
        throw common::APIException(common::APIException::ResourceNotAvailable,
                                   QStringLiteral("The PDF document could not be written."));
    return buffer.data();
}

void ReportFileWriter::drawTable(QPainter& painter, QPdfWriter& writer, const QString& name,
                                 const QList<QStringList>& lines)
{
    const QFontMetrics metrics(painter.font(), &writer);
    const int lineHeight = metrics.height() + 2;
    // Each column as wide as its widest text, narrowed alike when the page is too narrow.
    QVector<int> edges(lines.first().size() + 1, 0);
    for (const QStringList& line : lines) {
        // Cells beyond the header count are ignored, here and in drawLine, since edges has one
        // entry more than there are headers.
        for (int c = 0; c < line.size() && c + 1 < edges.size(); ++c)
            edges[c + 1] = std::max(edges[c + 1], metrics.horizontalAdvance(line.at(c)) + 8);
    }
    // Turns the widths into running edges: widths 100 and 50 give 0, 100, 150, so column c spans
    // edges[c] to edges[c + 1].
    for (int c = 1; c < edges.size(); ++c)
        edges[c] += edges[c - 1];
    // Shrinks but does not enlarge: a table 1500 wide on a page 1000 wide is scaled by 2/3. The
    // floor of 1 avoids a division by zero when there are no columns.
    const double scale = std::min(1.0, double(writer.width()) / std::max(1, edges.last()));
    const auto drawLine = [&](const QStringList& line, int y) {
        for (int c = 0; c < line.size() && c + 1 < edges.size(); ++c)
            painter.drawText(QRect(int(edges[c] * scale), y, int((edges[c + 1] - edges[c]) * scale), lineHeight),
                             Qt::AlignLeft, line.at(c));
    };
    int y = writer.height(); // a new page first
    for (int i = 0; i < lines.size(); ++i) {
        // The start value of y makes this true for the first line, which draws the name without a
        // page break because the caller has already set up the page. Later pages repeat the name
        // and the headers; at i == 0 the line drawn below is the headers itself.
        if (y + lineHeight > writer.height()) {
            if (i > 0)
                writer.newPage();
            painter.drawText(QRect(0, 0, writer.width(), lineHeight), Qt::AlignLeft, name);
            y = lineHeight * 2;
            if (i > 0) {
                drawLine(lines.first(), y);
                y += lineHeight;
            }
        }
        drawLine(lines.at(i), y);
        y += lineHeight;
    }
}

} // namespace sarvik::backend
