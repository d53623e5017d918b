#pragma once

#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/FileResult.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QPainter;
class QPdfWriter;

namespace sarvik::backend {

// Writes the tables of a report as one file: a workbook with a sheet per
// table, a CSV text (UTF-8, the tables one after another with an empty line
// between them; ";" separates the fields where the decimal point is a
// comma, "," elsewhere) or a PDF document with each table on pages of its
// own. Dates and moments use the formats' date pattern in CSV and PDF and
// in the workbook's number formats; other values are written as they come.
// A CSV text that a spreadsheet would run as a formula starts with "'".
class ReportFileWriter
{
public:
    enum class Format { Xlsx, Csv, Pdf };

    struct Table
    {
        QString name;
        QStringList headers;
        QList<QVariantList> rows;
    };

    // The file named "<baseName><extension>". Throws APIException
    // (ResourceNotAvailable) when the file cannot be made.
    static common::FileResult write(Format format, const QString& baseName, const QString& title,
                                    const QList<Table>& tables, const common::ExportFormats& formats);
    static QString extensionOf(Format format);

private:
    static QByteArray xlsx(const QString& title, const QList<Table>& tables, const common::ExportFormats& formats);
    static QByteArray csv(const QList<Table>& tables, const common::ExportFormats& formats);
    static QByteArray pdf(const QString& title, const QList<Table>& tables, const common::ExportFormats& formats);
    // The lines of one table (its headers first) on pages of their own.
    static void drawTable(QPainter& painter, QPdfWriter& writer, const QString& name, const QList<QStringList>& lines);
    static QString text(const QVariant& value, const common::ExportFormats& formats);
};

} // namespace sarvik::backend
