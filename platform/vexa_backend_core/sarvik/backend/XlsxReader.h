#pragma once

#include "sarvik/backend/XlsxDocument.h"

#include <QBuffer>
#include <QHash>
#include <QStringList>

#include <memory>

class QXmlStreamReader;
class QZipReader;

namespace sarvik::backend {

// Reads an xlsx package for XlsxDocument::fromBytes: the archive is
// checked, then the workbook is found through the package's
// relationships, and its shared texts and worksheets are read in the
// workbook's order. Parts that declare a document type are refused, so no
// entity is ever expanded. Every failure is APIException(InvalidData) with
// the reason.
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

    QByteArray part(const QString& path) const;
    // By id; the targets resolved against the part's folder.
    QHash<QString, Relationship> relationships(const QString& partPath) const;
    QString workbookPath() const;
    QList<SheetEntry> workbook(const QString& path, bool& date1904) const;
    QStringList sharedStrings(const QString& path) const;
    XlsxDocument::Sheet worksheet(const QString& path, const QString& name) const;
    void readRows(QXmlStreamReader& xml, XlsxDocument::Sheet& sheet) const;
    XlsxDocument::Cell readCell(QXmlStreamReader& xml, const QString& cellName) const;

    QBuffer _buffer;
    std::unique_ptr<QZipReader> _zip;
    QHash<QString, QString> _entries; // lower-case name -> name; part names ignore case
    QStringList _shared;
};

} // namespace sarvik::backend
