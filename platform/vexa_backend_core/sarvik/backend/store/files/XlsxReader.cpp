/*
 * Reads a package by following its relationships: from the root to the workbook part, and from
 * there to the shared texts and the worksheets. The constructor indexes the archive's entries by
 * lower-case name, and part opens one of them as a device that an XML reader pulls from. read must
 * load the shared texts before the first worksheet, because cells refer to them by position. The
 * row and cell counters run on across the sheets, so a reader serves a single read. Problems found
 * here end in refuse, which throws.
 */
#include "sarvik/backend/store/files/XlsxReader.h"

#include "sarvik/backend/store/files/ZipEntryDevice.h"
#include "sarvik/common/APIException.h"

#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace sarvik::backend {

using common::APIException;
using Cell = XlsxDocument::Cell;
using Sheet = XlsxDocument::Sheet;

namespace {

// Already in lower case, so it can be looked up in _entries as it is.
const QString RootRelationships = QStringLiteral("_rels/.rels");

// Being noreturn, it lets a function such as workbookPath end with a refusal instead of a return
// value.
[[noreturn]] void refuse(const QString& reason)
{
    throw APIException(APIException::InvalidData, reason);
}

QString folderOf(const QString& path)
{
    // The slash stays, so a file name can be appended directly: "xl/workbook.xml" gives "xl/". A
    // part at the root gives an empty folder.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

// A relationship's target as a part path; never above the package's root.
QString resolve(const QString& folder, const QString& target)
{
    // Decoded before the split, so an encoded "%2E%2E" or "%2F" counts as a path step like a plain
    // one. From "xl/", the target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", while
    // "/xl/a.xml" starts at the root.
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    const QString path = decoded.startsWith(QLatin1Char('/')) ? decoded.mid(1) : folder + decoded;
    QStringList parts;
    for (const QString& part : path.split(QLatin1Char('/'))) {
        // Dropping empty and "." steps makes "xl//./a.xml" equal to "xl/a.xml", the form in which
        // entries are looked up.
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (parts.isEmpty())
                refuse(QStringLiteral("The document refers to \"%1\", outside the document.").arg(target));
            parts.removeLast();
        } else {
            parts << part;
        }
    }
    return parts.join(QLatin1Char('/'));
}

// Moves to the part's root element; a document type declaration is refused,
// so no entity of one is ever expanded.
void openRoot(QXmlStreamReader& xml, const QString& path)
{
    // Leaves the reader on the root's start tag, so the caller's next readNextStartElement gives
    // the root's first child. Comments and processing instructions ahead of the root are passed
    // over.
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
        if (xml.tokenType() == QXmlStreamReader::DTD)
            refuse(QStringLiteral("The part \"%1\" declares a document type, which a workbook never does.").arg(path));
    }
    // A part that ends without any element is refused here too.
    if (xml.hasError() || xml.tokenType() != QXmlStreamReader::StartElement)
        refuse(QStringLiteral("The part \"%1\" is not well-formed XML: %2").arg(path, xml.errorString()));
}

void closeRoot(const QXmlStreamReader& xml, const QString& path)
{
    // readNextStartElement returns false at an end tag and at an error alike. Without this check
    // after the loop, a sheet cut off in the middle would pass as a shorter one.
    if (xml.hasError())
        refuse(QStringLiteral("The part \"%1\" is not well-formed XML: %2").arg(path, xml.errorString()));
}

// An attribute in the relationships namespace (r:id), whichever prefix it has.
QString relationshipId(const QXmlStreamReader& xml)
{
    for (const QXmlStreamAttribute& attribute : xml.attributes()) {
        // The namespace only has to be there, its address is not compared, so documents naming
        // different relationship namespaces are read alike. A plain "id" without a prefix does not
        // count.
        if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty())
            return attribute.value().toString();
    }
    return QString();
}

// "_xHHHH_" stands for the character HHHH.
QString unescaped(const QString& text)
{
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    // Spares texts without an escape the pattern match.
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    int last = 0;
    // One pass, and decoded characters are not looked at again: "_x005F_x0041_" becomes "_x0041_",
    // not "A". This undoes what the writer's escapedText does.
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        out += text.midRef(last, match.capturedStart() - last);
        out += QChar(match.capturedRef(1).toUShort(nullptr, 16));
        last = match.capturedEnd();
    }
    return out + text.midRef(last);
}

// The text of a string item (<si> or <is>): plain or in runs; phonetic hints left out.
QString stringItem(QXmlStreamReader& xml)
{
    // Called on the item's start tag and returns on its end tag, which the callers' loops depend
    // on.
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("t")) {
            // readElementText raises an XML error if it meets a child element, and closeRoot then
            // refuses the part.
            text += xml.readElementText();
        } else if (xml.name() == QLatin1String("r")) {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("t"))
                    text += xml.readElementText();
                else
                    xml.skipCurrentElement();
            }
        } else {
            // Phonetic runs hold <t> elements of their own; unless skipped whole, the loop would
            // step inside them.
            xml.skipCurrentElement();
        }
    }
    // Decoded after joining, so an escape divided between two runs is still recognised.
    return unescaped(text);
}

// (row, column) of a reference such as "B12"; read for every cell, so
// without a pattern match.
std::optional<QPair<int, int>> parseReference(const QStringRef& reference)
{
    const auto within = [&reference](int at, char low, char high) {
        return at < reference.size() && reference.at(at).unicode() >= low && reference.at(at).unicode() <= high;
    };
    int at = 0;
    int column = 0;
    // Letters are digits of base 26 from A = 1: "AB" gives 1 * 26 + 2 = 28. A fourth letter is
    // read only so that the length check below can refuse it.
    for (; at < 4 && within(at, 'A', 'Z'); ++at)
        column = column * 26 + (reference.at(at).unicode() - 'A' + 1);
    const int letters = at;
    int row = 0;
    // Stopping at eight digits keeps row within an int however long the reference is.
    for (; at - letters < 8 && within(at, '0', '9'); ++at)
        row = row * 10 + (reference.at(at).unicode() - '0');
    const int digits = at - letters;
    // The order matters: reference.at(letters) is reached only once a digit is known to be there.
    // Lower-case letters, "$B$12" and rows with a leading zero are refused.
    if (at != reference.size() || letters < 1 || letters > 3 || digits < 1 || digits > 7
        || reference.at(letters) == QLatin1Char('0'))
        return std::nullopt;
    // Three letters reach "ZZZ", column 18278, and seven digits reach 9,999,999, so the length
    // check alone is not enough. The last column allowed is "XFD", 16384.
    if (column > XlsxDocument::MaxColumns || row > XlsxDocument::MaxRows)
        return std::nullopt;
    return qMakePair(row, column);
}

[[noreturn]] void refuseRows()
{
    refuse(QStringLiteral("The document has more than %1 rows.").arg(XlsxDocument::ReadRowLimit));
}

[[noreturn]] void refuseCells()
{
    refuse(QStringLiteral("The document has more than %1 cells.").arg(XlsxDocument::ReadCellLimit));
}

int rowNumber(const QXmlStreamReader& xml, int previous)
{
    const QStringRef given = xml.attributes().value(QLatin1String("r"));
    // A row may leave out its number and then follows the one before it; the first becomes row 1.
    if (given.isEmpty())
        return previous + 1;
    bool ok = false;
    const int row = given.toInt(&ok);
    if (!ok || row < 1 || row > XlsxDocument::MaxRows)
        refuse(QStringLiteral("The sheet has a row numbered \"%1\".").arg(given.toString()));
    return row;
}

} // namespace

XlsxReader::XlsxReader(const QByteArray& bytes) : _archive(bytes)
{
    for (const ZipEntryChecker::Entry& entry : ZipEntryChecker::entries(bytes, ZipEntryChecker::Limits())) {
        const QString key = entry.name.toLower();
        // Part names ignore case, so "xl/Workbook.xml" and "xl/workbook.xml" are the same part,
        // and a lookup could not tell which was meant.
        if (_entries.contains(key))
            refuse(QStringLiteral("The document holds the part \"%1\" twice.").arg(entry.name));
        _entries.insert(key, entry);
    }
}

XlsxReader::~XlsxReader() = default;

XlsxDocument XlsxReader::read()
{
    XlsxDocument document;
    const QString book = workbookPath();
    // Also sets document.date1904; it stays false when the workbook has no such setting.
    const QList<SheetEntry> entries = workbook(book, document.date1904);
    const auto links = relationships(book);
    for (const Relationship& link : links) {
        // Only the end of the type is compared, as the namespace before it may differ. A workbook
        // without shared texts leaves _shared empty, and a cell that refers to one is then
        // refused.
        if (link.type.endsWith(QLatin1String("/sharedStrings")))
            _shared = sharedStrings(link.target);
    }
    for (const SheetEntry& entry : entries) {
        if (!links.contains(entry.relationship))
            refuse(QStringLiteral("The sheet \"%1\" has no part in the document.").arg(entry.name));
        const Relationship& link = links[entry.relationship];
        // Sheets of another kind, such as chart sheets, are passed over without an error, which is
        // why the list can still be empty below.
        if (link.type.endsWith(QLatin1String("/worksheet")))
            document.sheets << worksheet(link.target, entry.name);
    }
    if (document.sheets.isEmpty())
        refuse(QStringLiteral("The document holds no worksheet."));
    return document;
}

std::unique_ptr<QIODevice> XlsxReader::part(const QString& path) const
{
    const auto found = _entries.constFind(path.toLower());
    if (found == _entries.constEnd())
        refuse(QStringLiteral("The document lacks the part \"%1\".").arg(path));
    // The XML reader does not own the device. Callers therefore declare the device first, so that
    // it is destroyed after the reader.
    return std::make_unique<ZipEntryDevice>(_archive, found->dataOffset, found->packedSize, found->deflated);
}

QHash<QString, XlsxReader::Relationship> XlsxReader::relationships(const QString& partPath) const
{
    const QString folder = folderOf(partPath);
    // The relationships of "xl/workbook.xml" are in "xl/_rels/workbook.xml.rels"; an empty
    // partPath stands for the package itself.
    const QString path = partPath.isEmpty()
        ? RootRelationships
        : folder + QStringLiteral("_rels/") + partPath.mid(folder.size()) + QStringLiteral(".rels");
    QHash<QString, Relationship> found;
    // A part without relationships need not have this file, so its absence gives an empty result,
    // not a refusal.
    if (!_entries.contains(path.toLower()))
        return found;
    const auto device = part(path);
    QXmlStreamReader xml(device.get());
    openRoot(xml, path);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Relationship")) {
            const auto attributes = xml.attributes();
            // External targets name no part of this document.
            if (attributes.value(QLatin1String("TargetMode")) != QLatin1String("External"))
                found.insert(attributes.value(QLatin1String("Id")).toString(),
                             {attributes.value(QLatin1String("Type")).toString(),
                              resolve(folder, attributes.value(QLatin1String("Target")).toString())});
        }
        // Moves on to the element's end tag. Otherwise the next readNextStartElement would meet
        // that tag, return false and end the loop after the first relationship.
        xml.skipCurrentElement();
    }
    closeRoot(xml, path);
    return found;
}

QString XlsxReader::workbookPath() const
{
    if (!_entries.contains(RootRelationships))
        refuse(QStringLiteral("The file is not a spreadsheet document: it lacks \"%1\".").arg(RootRelationships));
    // An empty path asks for the package's own relationships, whose targets are resolved from the
    // root.
    for (const Relationship& link : relationships(QString())) {
        if (link.type.endsWith(QLatin1String("/officeDocument")))
            return link.target;
    }
    refuse(QStringLiteral("The document names no workbook."));
}

QList<XlsxReader::SheetEntry> XlsxReader::workbook(const QString& path, bool& date1904) const
{
    QList<SheetEntry> sheets;
    const auto device = part(path);
    QXmlStreamReader xml(device.get());
    openRoot(xml, path);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("workbookPr")) {
            const QStringRef flag = xml.attributes().value(QLatin1String("date1904"));
            // Both spellings of an XML boolean are accepted; anything else means the 1900 count.
            date1904 = flag == QLatin1String("1") || flag == QLatin1String("true");
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("sheets")) {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("sheet"))
                    sheets << SheetEntry{xml.attributes().value(QLatin1String("name")).toString(), relationshipId(xml)};
                xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    closeRoot(xml, path);
    return sheets;
}

QStringList XlsxReader::sharedStrings(const QString& path) const
{
    QStringList texts;
    const auto device = part(path);
    QXmlStreamReader xml(device.get());
    openRoot(xml, path);
    while (xml.readNextStartElement()) {
        // Cells refer to a text by its position among the <si> elements. Other elements take no
        // position, while an empty <si> must still add an empty text, or the later ones would
        // shift.
        if (xml.name() != QLatin1String("si"))
            xml.skipCurrentElement();
        else if (texts.size() == XlsxDocument::ReadCellLimit)
            refuse(QStringLiteral("The document has more than %1 shared texts.").arg(XlsxDocument::ReadCellLimit));
        else
            texts << stringItem(xml);
    }
    closeRoot(xml, path);
    return texts;
}

Sheet XlsxReader::worksheet(const QString& path, const QString& name)
{
    Sheet sheet;
    sheet.name = name;
    const auto device = part(path);
    QXmlStreamReader xml(device.get());
    openRoot(xml, path);
    while (xml.readNextStartElement()) {
        // Column widths, frozen panes and the like are not read, so those fields of the sheet keep
        // their defaults.
        if (xml.name() == QLatin1String("sheetData"))
            readRows(xml, sheet);
        else
            xml.skipCurrentElement();
    }
    closeRoot(xml, path);
    return sheet;
}

void XlsxReader::readRows(QXmlStreamReader& xml, Sheet& sheet)
{
    int row = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("row")) {
            xml.skipCurrentElement();
            continue;
        }
        row = rowNumber(xml, row);
        // The number is limited as well as the count, so a lone row numbered 200000 is refused
        // although it is the first.
        if (++_rows > XlsxDocument::ReadRowLimit || row > XlsxDocument::ReadRowLimit)
            refuseRows();
        // Starts again for each row, so a first cell without a reference lands in column 1.
        int column = 0;
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("c")) {
                xml.skipCurrentElement();
                continue;
            }
            if (++_cells > XlsxDocument::ReadCellLimit)
                refuseCells();
            const QStringRef reference = xml.attributes().value(QLatin1String("r"));
            // A cell without a reference follows the one before it: after C4 comes D4. Going past
            // the last column this way is caught by the check below, which also refuses a
            // reference to another row.
            const auto position =
                reference.isEmpty() ? std::optional<QPair<int, int>>({row, column + 1}) : parseReference(reference);
            if (!position || position->first != row || position->second > XlsxDocument::MaxColumns)
                refuse(QStringLiteral("The sheet \"%1\" has a cell at \"%2\" in row %3.")
                           .arg(sheet.name, reference.toString())
                           .arg(row));
            column = position->second;
            // Runs for empty cells too, since it moves the reader to the cell's end tag.
            const Cell cell = readCell(xml, row, column);
            // A cell with neither value nor formula is not stored, though it has been counted. A
            // position given twice keeps the cell stored last.
            if (cell.value.isValid() || cell.formula)
                sheet.rows[row][column] = cell;
        }
    }
}

Cell XlsxReader::readCell(QXmlStreamReader& xml, int row, int column) const
{
    const auto cellName = [row, column] { return XlsxDocument::cellName(row, column); };
    // Copied before the children are read, since the attributes belong to the current start tag
    // only.
    const QString type = xml.attributes().value(QLatin1String("t")).toString();
    // Optional, so that a missing <v> (an empty cell) differs from an empty one, which is an empty
    // text for "str" and a refusal for a number.
    std::optional<QString> value;
    std::optional<QString> inlineText;
    Cell cell;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("v")) {
            value = xml.readElementText();
        } else if (xml.name() == QLatin1String("is")) {
            inlineText = stringItem(xml);
        } else if (xml.name() == QLatin1String("f")) {
            cell.formula = true;
            cell.formulaText = xml.readElementText();
        } else {
            xml.skipCurrentElement();
        }
    }
    // An inline text comes from <is> alone; a <v> beside it is ignored.
    if (type == QLatin1String("inlineStr")) {
        if (inlineText)
            cell.value = *inlineText;
        return cell;
    }
    // Typical of cells that have only a style. A formula without a stored result also returns
    // here, still marked as a formula.
    if (!value)
        return cell;
    bool ok = true;
    if (type == QLatin1String("s")) {
        const int index = value->toInt(&ok);
        if (!ok || index < 0 || index >= _shared.size())
            refuse(QStringLiteral("The cell %1 refers to a text the document lacks.").arg(cellName()));
        cell.value = _shared.at(index);
    } else if (type == QLatin1String("str") || type == QLatin1String("d")) {
        // Type "d" is a date written out as text, and it stays text; it is not turned into a
        // QDateTime.
        cell.value = unescaped(*value);
    } else if (type == QLatin1String("e")) {
        cell.error = true;
        cell.value = *value;
    } else if (type == QLatin1String("b")) {
        ok = *value == QLatin1String("0") || *value == QLatin1String("1");
        cell.value = *value == QLatin1String("1");
    } else if (type.isEmpty() || type == QLatin1String("n")) {
        const double number = value->trimmed().toDouble(&ok);
        ok = ok && std::isfinite(number);
        cell.value = number;
    } else {
        refuse(QStringLiteral("The cell %1 is of the unknown type \"%2\".").arg(cellName(), type));
    }
    if (!ok)
        refuse(QStringLiteral("The cell %1 does not hold the value its type says.").arg(cellName()));
    return cell;
}

} // namespace sarvik::backend
