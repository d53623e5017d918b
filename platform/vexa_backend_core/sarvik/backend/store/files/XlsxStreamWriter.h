#pragma once

#include "vexa_backend_core_export.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace sarvik::backend {

class XlsxDocument;

// Writes a workbook cell by cell as the values come, so that a sheet of a
// million rows never sits in memory: with constant memory each row goes to
// disk once the next one starts, so rows must come in order and the cells of
// a row from left to right. Values and formats are those of XlsxDocument.
class VEXA_BACKEND_CORE_EXPORT XlsxStreamWriter
{
public:
    // The document's properties, colours and number formats; its sheets are
    // not read. Throws APIException(ResourceNotAvailable) when the workbook
    // cannot be started.
    explicit XlsxStreamWriter(const XlsxDocument& settings, bool constantMemory = true);
    ~XlsxStreamWriter();
    XlsxStreamWriter(const XlsxStreamWriter&) = delete;
    XlsxStreamWriter& operator=(const XlsxStreamWriter&) = delete;

    // Starts the next sheet; rows 1..headerRows are written as headers.
    void addSheet(const QString& name, const QList<double>& columnWidths, int headerRows);
    // 1-based, into the last sheet. Throws as XlsxDocument::toBytes does.
    void write(int row, int column, const QVariant& value);
    void writeRow(int row, const QVariantList& values);
    // Closes the workbook and returns its bytes; nothing can be written after.
    QByteArray finish();

private:
    class Book;
    std::unique_ptr<Book> _book;
};

} // namespace sarvik::backend
