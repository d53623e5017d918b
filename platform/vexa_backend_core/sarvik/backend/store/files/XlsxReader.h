#pragma once

#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/backend/store/files/ZipEntryChecker.h"

#include <QHash>
#include <QStringList>

#include <memory>

class QIODevice;
class QXmlStreamReader;

namespace sarvik::backend {

// Reads an xlsx package for XlsxDocument::fromBytes: the archive is
// checked, then the workbook is found through the package's
// relationships, and its shared texts and worksheets are read in the
// workbook's order, each part unpacked as the XML is read. Parts that
// declare a document type are refused, so no entity is ever expanded;
// reading stops at the first row, cell or shared text past the read
// limits. Every failure is APIException(InvalidData) with the reason.
class XlsxReader
{
public:
    explicit XlsxReader(const QByteArray& bytes);
    ~XlsxReader();
    XlsxReader(const XlsxReader&) = delete;
    XlsxReader& operator=(const XlsxReader&) = delete;

    XlsxDocument read();

private:
    struct Relationship
    {
        QString type;
        QString target; // a part path, resolved
    };
    struct SheetEntry
    {
        QString name;
        QString relationship;
    };

    std::unique_ptr<QIODevice> part(const QString& path) const;
    // By id; the targets resolved against the part's folder.
    QHash<QString, Relationship> relationships(const QString& partPath) const;
    QString workbookPath() const;
    QList<SheetEntry> workbook(const QString& path, bool& date1904) const;
    QStringList sharedStrings(const QString& path) const;
    XlsxDocument::Sheet worksheet(const QString& path, const QString& name);
    void readRows(QXmlStreamReader& xml, XlsxDocument::Sheet& sheet);
    XlsxDocument::Cell readCell(QXmlStreamReader& xml, int row, int column) const;

    QByteArray _archive;
    QHash<QString, ZipEntryChecker::Entry> _entries; // by lower-case name; part names ignore case
    QStringList _shared;
    int _rows = 0; // read so far, in every sheet
    int _cells = 0;
};

} // namespace sarvik::backend
