#pragma once

#include "vexa_backend_core_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace sarvik::backend {

// A workbook of plain sheets of values, written as an xlsx file and read
// back from one. Texts are always written as text cells in the text number
// format, so that a spreadsheet program never runs one that looks like a
// formula ("=...", "+...", "-...", "@..."), not even after editing it.
// Reading checks the archive first (ZipEntryChecker), streams each part
// from it and fails with APIException(InvalidData) and a reason for
// anything it cannot take as a workbook, among them one past the read
// limits; formulas are not computed, their cells are only marked.
class VEXA_BACKEND_CORE_EXPORT XlsxDocument
{
public:
    static constexpr int MaxCellText = 32767;
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;
    // What fromBytes reads of a whole workbook, counted while the sheets
    // stream in, before a hostile one fills memory: 100,000 rows is many
    // times the people of a large installation and a tenth of what a
    // spreadsheet may hold. Every row element counts, empty or not, and so
    // does a row's number. A users' sheet of that many rows in all its 29
    // columns has 2.9 million cells, under the cell limit; shared texts
    // count against it too, since each stands for at least one cell.
    static constexpr int ReadRowLimit = 100000;
    static constexpr int ReadCellLimit = 3000000;

    struct Cell
    {
        // Read: QString, double or bool. Written also: integers, QDateTime
        // (in the date-time format) and QDate (in the date format).
        // Invalid: empty.
        QVariant value;
        bool formula = false; // read: the document computes the value
        QString formulaText; // read: the formula as written, empty for one sharing another cell's
        bool error = false; // read: an error value such as "#N/A", kept as text
    };

    struct Sheet
    {
        QString name;
        // By 1-based row, then 1-based column; absent cells are empty.
        QMap<int, QMap<int, Cell>> rows;
        // Written: rows 1..headerRows are bold on the header colour and
        // stay in view while scrolling.
        int headerRows = 0;
        QList<double> columnWidths; // written, in characters, from column 1

        void set(int row, int column, const QVariant& value) { rows[row][column].value = value; }
        Cell cell(int row, int column) const { return rows.value(row).value(column); }
    };

    struct Properties
    {
        QString title;
        QString author;
        QString company;
    };

    QList<Sheet> sheets;
    Properties properties;
    QString headerColor; // "#rrggbb"; none when empty or not a colour
    // Number formats of the spreadsheet program (see numberFormatOf).
    QString dateTimeFormat = QStringLiteral("yyyy.mm.dd. hh:mm:ss");
    QString dateFormat = QStringLiteral("yyyy.mm.dd.");
    bool date1904 = false; // read: day serials count from 1904

    // Throws APIException: InvalidData for a value no cell can hold (named
    // by its cell), ResourceNotAvailable when the file cannot be made.
    QByteArray toBytes() const;
    static XlsxDocument fromBytes(const QByteArray& bytes);

    // "B12" for row 12, column 2.
    static QString cellName(int row, int column);
    // Day serials in local time, as spreadsheets count them from 1899-12-30.
    static double serialOf(const QDateTime& time);
    static double serialOf(const QDate& date);
    // Invalid for a serial outside years 1900..9999.
    static QDateTime dateTimeOf(double serial, bool date1904 = false);
    // A spreadsheet number format showing what the Qt date-time pattern
    // shows ("yyyy.MM.dd. HH:mm" gives "yyyy.mm.dd. hh:mm").
    static QString numberFormatOf(const QString& pattern);
};

} // namespace sarvik::backend
