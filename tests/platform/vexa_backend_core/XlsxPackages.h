/*
 * Packs named byte arrays into a zip in memory, unpacks them again, and patches header fields of a
 * finished zip. Replacing, removing or linking a part unpacks the package with partsOf and packs
 * it anew. The other changes find an entry's two headers through headersOf and overwrite bytes in
 * place, so packed data and offsets stay put. Repacking writes new headers, so patched sizes and
 * flags must come last.
 */
#pragma once

// Small xlsx packages built part by part, and the byte surgery that makes
// them hostile: for the tests of reading spreadsheets. Needs Qt5::GuiPrivate.

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QtEndian>
#include <QtGui/private/qzipreader_p.h>
#include <QtGui/private/qzipwriter_p.h>

namespace xlsxpackages {

using Parts = QList<QPair<QString, QByteArray>>;

inline QByteArray zipOf(const Parts& parts, QZipWriter::CompressionPolicy policy = QZipWriter::AutoCompress)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QZipWriter writer(&buffer);
    writer.setCompressionPolicy(policy);
    for (const auto& part : parts)
        writer.addFile(part.first, part.second);
    // Closing writes the central directory, by which a reader finds the entries, so the bytes are
    // taken only afterwards.
    writer.close();
    return buffer.data();
}

// The parts of a package, in its order.
inline Parts partsOf(const QByteArray& package)
{
    QBuffer buffer;
    buffer.setData(package);
    buffer.open(QIODevice::ReadOnly);
    QZipReader reader(&buffer);
    Parts parts;
    for (const auto& info : reader.fileInfoList())
        parts << qMakePair(info.filePath, reader.fileData(info.filePath));
    return parts;
}

inline QByteArray part(const QByteArray& package, const QString& name)
{
    for (const auto& p : partsOf(package)) {
        if (p.first == name)
            return p.second;
    }
    return {};
}

// The package with one part replaced (or added), or removed for a null value.
inline QByteArray withPart(const QByteArray& package, const QString& name, const QByteArray& data)
{
    Parts parts;
    bool replaced = false;
    for (const auto& p : partsOf(package)) {
        if (p.first != name) {
            parts << p;
        } else if (!data.isNull()) {
            // A replaced part keeps its place in the order; a new one goes to the end. An empty
            // but non-null array still writes a part, one of no bytes.
            parts << qMakePair(name, data);
            replaced = true;
        }
    }
    if (!replaced && !data.isNull())
        parts << qMakePair(name, data);
    return zipOf(parts);
}

inline QByteArray withoutPart(const QByteArray& package, const QString& name)
{
    return withPart(package, name, QByteArray());
}

// Offsets of the central directory record and the local header of an entry.
inline QPair<int, int> headersOf(const QByteArray& zip, const QString& name)
{
    const QByteArray wanted = name.toUtf8();
    // The signature can turn up by chance inside packed data, so a hit counts only when the name
    // 46 bytes after it matches. The name's length is at 28, the local header's offset at 42.
    for (int at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4)) {
        const quint16 length = qFromLittleEndian<quint16>(zip.constData() + at + 28);
        if (zip.mid(at + 46, length) == wanted)
            return {at, int(qFromLittleEndian<quint32>(zip.constData() + at + 42))};
    }
    return {-1, -1};
}

// Overwrites four bytes, lowest first as zip stores numbers: 258 becomes 02 01 00 00. All four
// must lie inside the array.
inline void put32(QByteArray& bytes, int at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

inline void put16(QByteArray& bytes, int at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// Declares an unpacked size the entry does not have.
inline QByteArray withDeclaredSize(QByteArray zip, const QString& name, quint32 size)
{
    // The name must be an entry of the zip. The unpacked size stands in both headers, and both get
    // the same value, so a reader meets it whichever one it uses.
    const auto at = headersOf(zip, name);
    put32(zip, at.first + 24, size);
    put32(zip, at.second + 22, size);
    return zip;
}

// The value replaces the whole flags field in both headers; bits set before are not kept.
inline QByteArray withFlags(QByteArray zip, const QString& name, quint16 flags)
{
    const auto at = headersOf(zip, name);
    put16(zip, at.first + 8, flags);
    put16(zip, at.second + 6, flags);
    return zip;
}

// Renames an entry in place (the new name has the old one's length).
inline QByteArray renamed(QByteArray zip, const QString& from, const QString& to)
{
    const QByteArray name = to.toUtf8();
    // Counted in UTF-8 bytes, not characters: only then do the stored name length and all later
    // offsets still hold.
    Q_ASSERT(name.size() == from.toUtf8().size());
    const auto at = headersOf(zip, from);
    zip.replace(at.first + 46, name.size(), name);
    zip.replace(at.second + 30, name.size(), name);
    return zip;
}

inline QByteArray withSymLink(const QByteArray& package, const QString& name, const QString& target)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QZipWriter writer(&buffer);
    for (const auto& p : partsOf(package))
        writer.addFile(p.first, p.second);
    writer.addSymLink(name, target);
    writer.close();
    return buffer.data();
}

// The text starts right at the opening parenthesis because an XML declaration may stand only at
// the very beginning.
const QByteArray Relationships = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>)";

const QByteArray Workbook = R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="Users" sheetId="1" r:id="rId1"/></sheets></workbook>)";

// The target is relative to the workbook's folder, so the default leads to
// xl/worksheets/sheet1.xml. Workbook refers to its sheet by rId1.
inline QByteArray workbookRelationships(const QByteArray& sheetTarget = "worksheets/sheet1.xml")
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target=")"
        + sheetTarget + R"("/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>
</Relationships>)";
}

inline QByteArray sheetOf(const QByteArray& rows)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
        + rows + "</sheetData></worksheet>";
}

// A cell names a text by its position, counted from 0, so order matters and doubles are kept.
// Texts go in as raw XML, already escaped where needed.
inline QByteArray sharedStringsOf(const QList<QByteArray>& texts)
{
    QByteArray items;
    for (const QByteArray& text : texts)
        items += "<si><t>" + text + "</t></si>";
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        + items + "</sst>";
}

// A package as a spreadsheet program would make it, with the given sheet rows.
inline QByteArray packageOf(const QByteArray& rows, const QList<QByteArray>& shared = {})
{
    // Part names and the targets in the relationship texts must agree; renaming one here means
    // changing the other.
    return zipOf({{QStringLiteral("_rels/.rels"), Relationships},
                  {QStringLiteral("xl/workbook.xml"), Workbook},
                  {QStringLiteral("xl/_rels/workbook.xml.rels"), workbookRelationships()},
                  {QStringLiteral("xl/worksheets/sheet1.xml"), sheetOf(rows)},
                  {QStringLiteral("xl/sharedStrings.xml"), sharedStringsOf(shared)}});
}

} // namespace xlsxpackages
