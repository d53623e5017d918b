// Spreadsheets written and read back, and archives that must not be read:
// no database.
#include "XlsxPackages.h"

#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/backend/store/files/ZipEntryChecker.h"
#include "sarvik/common/APIException.h"

#include <QRegularExpression>
#include <QtTest>

using sarvik::backend::XlsxDocument;
using sarvik::backend::ZipEntryChecker;
using sarvik::common::APIException;
using namespace xlsxpackages;

namespace {

// Puts the values down the first column, as rows and columns count from 1: cells[0] goes to A1 and
// cells[1] to A2. An empty list gives a sheet without cells.
XlsxDocument oneSheet(const QList<QVariant>& cells)
{
    XlsxDocument document;
    XlsxDocument::Sheet sheet;
    sheet.name = QStringLiteral("Data");
    for (int i = 0; i < cells.size(); ++i)
        sheet.set(i + 1, 1, cells[i]);
    document.sheets << sheet;
    return document;
}

// count copies of an element, one after the other.
QByteArray repeated(const QByteArray& element, int count)
{
    // Reserved up front, since the limit tests ask for up to a million copies and more: a million
    // times "<row/>" is 6,000,000 bytes.
    QByteArray all;
    all.reserve(element.size() * count);
    for (int i = 0; i < count; ++i)
        all += element;
    return all;
}

// A workbook whose two sheets have the given rows.
QByteArray twoSheetsOf(const QByteArray& first, const QByteArray& second)
{
    // Single-line literals: moc reads this file.
    const QByteArray book = R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                            R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
                            R"(<sheet name="One" sheetId="1" r:id="rId1"/><sheet name="Two" sheetId="2" r:id="rId3"/>)"
                            R"(</sheets></workbook>)";
    // The second sheet's link goes in before the closing tag. Its rId3 must be the id the workbook
    // gives for sheet "Two", or the sheet could not be found.
    QByteArray links = workbookRelationships();
    links.replace("</Relationships>",
                  R"(<Relationship Id="rId3" Target="worksheets/sheet2.xml" )"
                  R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"/>)"
                  R"(</Relationships>)");
    // The list of shared texts is empty, so the rows given here must not have cells of type "s".
    return zipOf({{QStringLiteral("_rels/.rels"), Relationships},
                  {QStringLiteral("xl/workbook.xml"), book},
                  {QStringLiteral("xl/_rels/workbook.xml.rels"), links},
                  {QStringLiteral("xl/worksheets/sheet1.xml"), sheetOf(first)},
                  {QStringLiteral("xl/worksheets/sheet2.xml"), sheetOf(second)},
                  {QStringLiteral("xl/sharedStrings.xml"), sharedStringsOf({})}});
}

// What reading fails with; empty when it does not fail.
QString refusal(const std::function<void()>& read)
{
    // Only an APIException counts as a refusal; any other exception passes through and fails the
    // test. Since an empty result means success, a refusal shows only if it has a text.
    try {
        read();
    } catch (const APIException& error) {
        return error.getInfo();
    }
    return {};
}

} // namespace

// The tests share no state: each builds its own bytes in memory, either through the writer or part
// by part to get packages the writer would not produce.
class tst_XlsxDocument : public QObject
{
    Q_OBJECT

private slots:
    void cellsComeBackAsWritten_data();
    void cellsComeBackAsWritten();
    void formulaLikeTextIsWrittenAsText();
    void unwritableValuesAreRefused();
    void daySerials_data();
    void daySerials();
    void numberFormats_data();
    void numberFormats();
    void cellsOfOtherProgramsAreRead();
    void hostilePackagesAreRefused_data();
    void hostilePackagesAreRefused();
    void limitsAreCheckedOnTheUnpackedSize();
    void readingStopsAtTheLimits_data();
    void readingStopsAtTheLimits();
};

void tst_XlsxDocument::cellsComeBackAsWritten_data()
{
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("read");
    // For values that must come back exactly as they were written; the rows with a different
    // result are spelled out further down.
    const auto same = [](const char* name, const QVariant& value) { QTest::newRow(name) << value << value; };
    same("plain text", QStringLiteral("Kovács Éva"));
    // Texts that begin with =, +, - or @ have to stay texts: "-5" comes back as a string, not as
    // the number -5.
    same("formula text", QStringLiteral("=HYPERLINK(\"http://x\",\"y\")"));
    same("plus", QStringLiteral("+36 1 234"));
    same("minus", QStringLiteral("-5"));
    same("at sign", QStringLiteral("@SUM(A1)"));
    same("blanks kept", QStringLiteral("  padded  "));
    same("line break and tab", QStringLiteral("a\nb\tc"));
    same("markup", QStringLiteral("<b>&amp;</b>"));
    // In the file format _xHHHH_ stands for a character by its code. Unless the writer escapes the
    // underscore, this text would come back as "A stays".
    same("escape look-alike", QStringLiteral("_x0041_ stays"));
    // XML cannot hold the bell character directly, so it needs such an escape, next to a text that
    // already looks like one.
    same("control character", QStringLiteral("bell\a and _x005F_"));
    same("leading zeros", QStringLiteral("00361"));
    // The limit itself is still allowed; one character more is refused in
    // unwritableValuesAreRefused.
    same("longest text", QString(XlsxDocument::MaxCellText, QLatin1Char('w')));
    same("number", 42.0);
    same("fraction", -3.25);
    same("true", true);
    same("false", false);
    // A cell has just one kind of number, so the integer 7 comes back as the double 7.0.
    QTest::newRow("integer as number") << QVariant(7) << QVariant(7.0);
    // The expected serial is computed by serialOf itself, so this row checks only that the cell
    // keeps it. Whether serials are right is left to daySerials.
    const QDateTime time(QDate(2025, 3, 30), QTime(2, 30, 15, 250), Qt::LocalTime);
    QTest::newRow("date-time as serial") << QVariant(time) << QVariant(XlsxDocument::serialOf(time));
    QTest::newRow("date as serial") << QVariant(QDate(1987, 6, 5))
                                    << QVariant(XlsxDocument::serialOf(QDate(1987, 6, 5)));
    // An empty text leaves no cell behind, and reading that place gives an invalid value.
    QTest::newRow("empty text is no cell") << QVariant(QString()) << QVariant();
}

void tst_XlsxDocument::cellsComeBackAsWritten()
{
    QFETCH(QVariant, written);
    QFETCH(QVariant, read);
    // The value under test is in A2, below a fixed text in A1, so that the sheet has content even
    // when the value writes no cell.
    const auto document = XlsxDocument::fromBytes(oneSheet({QStringLiteral("first"), written}).toBytes());
    QCOMPARE(document.sheets.size(), 1);
    QCOMPARE(document.sheets[0].name, QStringLiteral("Data"));
    QCOMPARE(document.sheets[0].cell(1, 1).value, QVariant(QStringLiteral("first")));
    const auto cell = document.sheets[0].cell(2, 1);
    // A serial such as 45746.1 keeps about 11 decimals in 16 digits. The tolerance of 1e-9 days is
    // still finer than a millisecond, which is about 1.2e-8 days.
    if (read.userType() == QMetaType::Double) // written with 16 digits
        QVERIFY2(qAbs(cell.value.toDouble() - read.toDouble()) < 1e-9, qPrintable(cell.value.toString()));
    else
        QCOMPARE(cell.value, read);
    QVERIFY(!cell.formula);
}

// A text cell (not a formula), in the text number format (49), so that
// editing it in a spreadsheet program keeps it a text.
void tst_XlsxDocument::formulaLikeTextIsWrittenAsText()
{
    const QByteArray bytes = oneSheet({QStringLiteral("=1+1"), QStringLiteral("@cmd")}).toBytes();
    const QString sheet = QString::fromUtf8(part(bytes, QStringLiteral("xl/worksheets/sheet1.xml")));
    QVERIFY(!sheet.contains(QLatin1String("<f>")));
    // Matches only cells that have a style and the shared text type. A cell written in another way
    // is not matched at all, which the count at the end then reveals.
    const QRegularExpression cells(QStringLiteral("<c r=\"A[12]\" s=\"(\\d+)\" t=\"s\">"));
    auto matches = cells.globalMatch(sheet);
    int found = 0;
    const QString styles = QString::fromUtf8(part(bytes, QStringLiteral("xl/styles.xml")));
    // Starts at cellXfs because the named styles before it also consist of xf elements, which
    // would shift the numbering.
    const QString cellStyles = styles.mid(styles.indexOf(QLatin1String("<cellXfs")));
    const QStringList xfs = cellStyles.split(QStringLiteral("<xf "));
    while (matches.hasNext()) {
        const int style = matches.next().captured(1).toInt();
        // The first piece of the split is what precedes the first xf, so style 0 is at index 1. A
        // style number past the end gives an empty text and fails the check.
        QVERIFY2(xfs.value(style + 1).contains(QLatin1String("numFmtId=\"49\"")), qPrintable(xfs.value(style + 1)));
        ++found;
    }
    QCOMPARE(found, 2);
}

void tst_XlsxDocument::unwritableValuesAreRefused()
{
    // One character over the limit. The message has to name the cell, so that a user can find the
    // value.
    QVERIFY(refusal([] {
                oneSheet({QString(XlsxDocument::MaxCellText + 1, QLatin1Char('w'))}).toBytes();
            }).contains(QLatin1String("A1")));
    // Not a number has no written form in a number cell.
    QVERIFY(refusal([] { oneSheet({std::nan("")}).toBytes(); }).contains(QLatin1String("A1")));
    XlsxDocument outside = oneSheet({});
    // set accepts a column past the last one; it is toBytes that refuses it.
    outside.sheets[0].set(1, XlsxDocument::MaxColumns + 1, QStringLiteral("x"));
    QVERIFY(!refusal([&outside] { outside.toBytes(); }).isEmpty());
}

void tst_XlsxDocument::daySerials_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<double>("serial");
    QTest::addColumn<bool>("date1904");
    // Serials count days, with the time as a fraction: noon adds 0.5. The 1904 system starts 1462
    // days later, so the same day is 45292 - 1462 = 43830 there.
    QTest::newRow("new year 2024") << QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::LocalTime) << 45292.0 << false;
    QTest::newRow("noon") << QDateTime(QDate(2024, 1, 1), QTime(12, 0), Qt::LocalTime) << 45292.5 << false;
    QTest::newRow("1904 system") << QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::LocalTime) << 43830.0 << true;
    // The last millisecond of a day must not be rounded into the next day, in either direction.
    QTest::newRow("milliseconds survive")
        << QDateTime(QDate(2031, 12, 31), QTime(23, 59, 59, 999), Qt::LocalTime)
        << XlsxDocument::serialOf(QDateTime(QDate(2031, 12, 31), QTime(23, 59, 59, 999), Qt::LocalTime)) << false;
    // Serials outside the calendar give an invalid time, not an exception. The last day of 9999 is
    // 2958465, so 3000000 lies past it.
    QTest::newRow("before 1900 is no date") << QDateTime() << -1.0 << false;
    QTest::newRow("after 9999 is no date") << QDateTime() << 3000000.0 << false;
}

void tst_XlsxDocument::daySerials()
{
    QFETCH(QDateTime, time);
    QFETCH(double, serial);
    QFETCH(bool, date1904);
    QCOMPARE(XlsxDocument::dateTimeOf(serial, date1904), time);
    // The way back is tested only for valid times in the 1900 system: serialOf is not told of
    // another system and would give 45292 for the 1904 row, not 43830.
    if (time.isValid() && !date1904)
        QCOMPARE(XlsxDocument::serialOf(time), serial);
}

void tst_XlsxDocument::numberFormats_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("format");
    // Qt writes months as MM and minutes as mm, while a spreadsheet uses mm for both and tells
    // them apart by the hours or seconds beside them.
    QTest::newRow("program default") << "yyyy.MM.dd. hh:mm:ss"
                                     << "yyyy.mm.dd. hh:mm:ss";
    QTest::newRow("24-hour clock") << "dd/MM/yyyy HH:mm"
                                   << "dd/mm/yyyy hh:mm";
    // Single quotes become double ones. AP must turn into AM/PM, as that is what makes a
    // spreadsheet show twelve hours.
    QTest::newRow("quoted words, twelve hours") << "d MMM yyyy 'at' h:mm AP"
                                                << "d mmm yyyy \"at\" h:mm AM/PM";
    // T is no pattern letter and so gets a backslash to be shown as it is; the milliseconds zzz
    // become 000.
    QTest::newRow("stray letter, milliseconds") << "yyyy-MM-ddTHH:mm:ss.zzz"
                                                << "yyyy-mm-dd\\Thh:mm:ss.000";
}

void tst_XlsxDocument::numberFormats()
{
    QFETCH(QString, pattern);
    QFETCH(QString, format);
    QCOMPARE(XlsxDocument::numberFormatOf(pattern), format);
}

// Inline and rich texts, formulas with cached values, errors and the
// references other programs leave out.
void tst_XlsxDocument::cellsOfOtherProgramsAreRead()
{
    // The first row leaves out B1. The second row and its cells have no references, so their
    // places follow from the order: row 2, then A2, B2 and C2.
    const QByteArray rows =
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>inline</t></is></c>)"
        R"(<c r="C1" t="s"><v>1</v></c></row>)"
        R"(<row><c><f>1+1</f><v>2</v></c><c t="e"><v>#N/A</v></c><c t="str"><f>"a"</f><v>a</v></c></row>)";
    // Closes the first shared text and opens a second, which C1 refers to by index 1. Its runs
    // "ri" and "ch" join to "rich", and the phonetic "x" must be left out.
    const QByteArray richText = R"(</t></si><si><r><t>ri</t></r><r><rPr/><t>ch</t></r><rPh><t>x</t></rPh><t>)";
    const QByteArray package = packageOf(rows, {"rich" + richText});
    const auto document = XlsxDocument::fromBytes(package);
    const auto& sheet = document.sheets.value(0);
    QCOMPARE(sheet.cell(1, 1).value, QVariant(QStringLiteral("inline")));
    QCOMPARE(sheet.cell(1, 3).value, QVariant(QStringLiteral("rich")));
    QVERIFY(sheet.cell(2, 1).formula);
    // The formula is kept without a leading equals sign, and the value beside it is the stored
    // result, as nothing is calculated on reading.
    QCOMPARE(sheet.cell(2, 1).formulaText, QStringLiteral("1+1"));
    QCOMPARE(sheet.cell(2, 1).value, QVariant(2.0));
    QVERIFY(sheet.cell(2, 2).error);
    QVERIFY(sheet.cell(2, 3).formula);
    QCOMPARE(sheet.cell(2, 3).formulaText, QStringLiteral("\"a\""));
    // B1 is not in the file, and asking for it gives an invalid value.
    QVERIFY(!sheet.cell(1, 2).value.isValid());
    // Parts stored rather than deflated read the same.
    const auto stored = XlsxDocument::fromBytes(zipOf(partsOf(package), QZipWriter::NeverCompress)).sheets.value(0);
    QCOMPARE(stored.cell(1, 1).value, sheet.cell(1, 1).value);
    QCOMPARE(stored.cell(1, 3).value, sheet.cell(1, 3).value);
    QCOMPARE(stored.cell(2, 1).value, sheet.cell(2, 1).value);
}

void tst_XlsxDocument::hostilePackagesAreRefused_data()
{
    QTest::addColumn<QByteArray>("package");
    QTest::addColumn<QString>("reason");
    // A valid package with one cell, which rows below change in one respect, so that the refusal
    // can be traced to that change.
    const QByteArray good = packageOf(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)", {"Id"});
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    const QString rels = QStringLiteral("xl/_rels/workbook.xml.rels");
    QTest::newRow("not a zip") << QByteArray("Id;First name\n1;Eve\n") << "not a zip archive";
    // A zip archive has its directory at the end, so the first half alone cannot be opened.
    QTest::newRow("cut short") << good.left(good.size() / 2) << "not a zip archive";
    // The new name has the 24 characters of the old one, which is why its last letter is missing.
    // The 15-character names in the next rows match theirs as well, so the archive's offsets stay
    // right.
    QTest::newRow("member above the folder")
        << renamed(good, sheet, "../../../../../etc/passw") << "leaves the archive's folder";
    QTest::newRow("absolute member") << renamed(good, "xl/workbook.xml", "/l/workbook.xml") << "absolute path";
    QTest::newRow("drive member") << renamed(good, "xl/workbook.xml", "C:/workbook.xml") << "absolute path";
    QTest::newRow("backslash member") << renamed(good, "xl/workbook.xml", "xl\\..\\books.xml") << "not allowed";
    QTest::newRow("link member") << withSymLink(good, "xl/media/link", "/etc/passwd") << "is a link";
    // With two members of one name, it would depend on the reader which of them counts.
    QTest::newRow("member twice") << zipOf(partsOf(good) << qMakePair(sheet, sheetOf(""))) << "twice";
    QTest::newRow("size understated") << withDeclaredSize(good, sheet, 10) << "not the size it declares";
    QTest::newRow("encrypted") << withFlags(good, sheet, 1) << "encrypted";
    QByteArray cut = zipOf(partsOf(good), QZipWriter::AlwaysCompress);
    const auto headers = headersOf(cut, sheet);
    // The packed size is at byte 20 of the directory entry and at byte 18 of the member's own
    // header. Both are halved, so that they agree and the damage shows only on unpacking.
    const quint32 packed = qFromLittleEndian<quint32>(cut.constData() + headers.first + 20);
    put32(cut, headers.first + 20, packed / 2);
    put32(cut, headers.second + 18, packed / 2);
    QTest::newRow("packed data cut short") << cut << "is damaged";
    QTest::newRow("no package relationships") << withoutPart(good, "_rels/.rels") << "lacks";
    QTest::newRow("missing sheet") << withoutPart(good, sheet) << "lacks the part";
    QTest::newRow("no sheet at all") << withPart(good, "xl/workbook.xml", R"(<workbook><sheets/></workbook>)")
                                     << "holds no worksheet";
    // The member names are fine here; it is the workbook's link that climbs out, so link targets
    // need a check of their own.
    QTest::newRow("sheet outside the document")
        << withPart(good, rels, workbookRelationships("../../../etc/passwd")) << "outside the document";
    // Expanded, the text would be just 4 x 10 = 40 letters. The package is refused for declaring a
    // document type, whatever the size.
    QTest::newRow("entity expansion") << withPart(
        good, sheet,
        R"(<?xml version="1.0"?><!DOCTYPE w [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;">]>)"
        R"(<worksheet><sheetData><row><c t="inlineStr"><is><t>&b;</t></is></c></row></sheetData></worksheet>)")
                                      << "declares a document type";
    QTest::newRow("not well-formed") << withPart(good, sheet, sheetOf("<row><c>")) << "not well-formed";
    // The package has one shared text, so index 5 points past the end.
    QTest::newRow("missing shared text") << withPart(good, sheet, sheetOf(R"(<row><c t="s"><v>5</v></c></row>)"))
                                         << "refers to a text";
    // XFE is column 16385, one past the last column XFD.
    QTest::newRow("cell outside the sheet")
        << withPart(good, sheet, sheetOf(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)")) << "has a cell at";
    // The cell's reference says row 2 while it stands in row 1.
    QTest::newRow("cell in another row") << withPart(good, sheet, sheetOf(R"(<row r="1"><c r="A2"><v>1</v></c></row>)"))
                                         << "has a cell at";
    // The second character is the letter O, not a zero.
    QTest::newRow("number that is none") << withPart(good, sheet, sheetOf(R"(<row><c><v>1O</v></c></row>)"))
                                         << "does not hold the value";
    QTest::newRow("unknown cell type") << withPart(good, sheet, sheetOf(R"(<row><c t="x"><v>1</v></c></row>)"))
                                       << "unknown type";
}

void tst_XlsxDocument::hostilePackagesAreRefused()
{
    QFETCH(QByteArray, package);
    QFETCH(QString, reason);
    const QString refused = refusal([&package] { XlsxDocument::fromBytes(package); });
    // If the package were read after all, refused would be empty and could not contain the reason,
    // so the row would fail.
    QVERIFY2(refused.contains(reason), qPrintable(refused));
}

// The sizes an archive declares are not trusted: a small archive that
// unpacks to a huge entry is stopped while it is measured.
void tst_XlsxDocument::limitsAreCheckedOnTheUnpackedSize()
{
    const QByteArray bomb =
        zipOf({{QStringLiteral("big.xml"), QByteArray(8 * 1024 * 1024, ' ')}}, QZipWriter::AlwaysCompress);
    // Makes sure the archive really is small: 8 MiB of blanks must pack to less than 64 KiB.
    QVERIFY(bomb.size() < 64 * 1024);
    ZipEntryChecker::Limits limits;
    limits.entryBytes = 1024 * 1024;
    QVERIFY(refusal([&] { ZipEntryChecker::check(bomb, limits); }).contains(QLatin1String("larger than")));
    // By its declared 100 bytes this entry would pass the limit of 1 MiB, yet the same refusal is
    // expected.
    const QByteArray lying = withDeclaredSize(bomb, QStringLiteral("big.xml"), 100);
    QVERIFY(refusal([&] { ZipEntryChecker::check(lying, limits); }).contains(QLatin1String("larger than")));
    // Back to the default limits first, otherwise the entry limit of 1 MiB would strike before the
    // total is reached. Each entry of 8 MiB fits into 12 MiB, but the two together make 16.
    limits = {};
    limits.totalBytes = 12 * 1024 * 1024;
    const QByteArray two = zipOf({{QStringLiteral("a"), QByteArray(8 * 1024 * 1024, ' ')},
                                  {QStringLiteral("b"), QByteArray(8 * 1024 * 1024, ' ')}},
                                 QZipWriter::AlwaysCompress);
    QVERIFY(refusal([&] { ZipEntryChecker::check(two, limits); }).contains(QLatin1String("unpacks to more than")));
    // The same archive passes with the default limits, and the result lists its entries.
    QCOMPARE(ZipEntryChecker::check(bomb), QStringList{QStringLiteral("big.xml")});
}

void tst_XlsxDocument::readingStopsAtTheLimits_data()
{
    QTest::addColumn<QByteArray>("package");
    QTest::addColumn<int>("cells"); // read, in the first sheet
    QTest::addColumn<QString>("reason"); // empty: read
    constexpr int Rows = XlsxDocument::ReadRowLimit;
    constexpr int Cells = XlsxDocument::ReadCellLimit;
    // Without a row number, so copies of it count as rows 1, 2, 3 and so on.
    const QByteArray row = "<row><c><v>1</v></c></row>";
    const QString rows = QStringLiteral("more than %1 rows").arg(Rows);
    const QString cells = QStringLiteral("more than %1 cells").arg(Cells);
    // The limits are inclusive: exactly this many rows are read, and one more is refused.
    QTest::newRow("rows at the limit") << packageOf(repeated(row, Rows)) << Rows << "";
    QTest::newRow("one row over") << packageOf(repeated(row, Rows + 1)) << 0 << rows;
    QTest::newRow("a million empty rows") << packageOf(repeated("<row/>", 1000000)) << 0 << rows;
    // There are just two rows, so it is the number of the second that goes past the limit.
    QTest::newRow("one row numbered past the limit")
        << packageOf(R"(<row r="1"><c><v>1</v></c></row><row r="100001"/>)") << 0 << rows;
    QTest::newRow("one row a million down")
        << packageOf(R"(<row r="1000000"><c r="A1000000"><v>1</v></c></row>)") << 0 << rows;
    // The highest row number is 7, but each row element counts, even when it repeats a number.
    QTest::newRow("one row number again and again") << packageOf(repeated(R"(<row r="7"/>)", Rows + 1)) << 0 << rows;
    // Each sheet alone is within the limit. Together they have Rows / 2 + Rows / 2 + 1 rows, one
    // too many.
    QTest::newRow("rows of two sheets together")
        << twoSheetsOf(repeated(row, Rows / 2), repeated(row, Rows / 2 + 1)) << 0 << rows;
    // Wide rows, so that the cells run out long before the rows; without
    // references, so that the sheet stays within the archive's entry limit.
    const int columns = 250;
    // Gives exactly the permitted cells only while that limit is a multiple of 250; otherwise the
    // division would drop some and the extra cell below would still fit.
    const QByteArray full = repeated("<row>" + repeated("<c><v>1</v></c>", columns) + "</row>", Cells / columns);
    QTest::newRow("cells at the limit") << packageOf(full) << Cells << "";
    QTest::newRow("one cell over") << packageOf(full + R"(<row><c><v>1</v></c></row>)") << 0 << cells;
    // All these cells are A1, so a sheet would keep no more than one. They are counted as they are
    // read, not as they are kept.
    QTest::newRow("one cell again and again")
        << packageOf("<row r=\"1\">" + repeated(R"(<c r="A1"><v>1</v></c>)", Cells + 1) + "</row>") << 0 << cells;
    // Each copy ends one shared text and begins the next, so as many copies as the limit leave one
    // more text open at the end: limit + 1 in all.
    QTest::newRow("shared texts past the cell limit")
        << packageOf(R"(<row><c t="s"><v>0</v></c></row>)", QList<QByteArray>() << repeated("a</t></si><si><t>", Cells))
        << 0 << QStringLiteral("more than %1 shared texts").arg(Cells);
}

// Rows and cells are counted as the sheets stream in, in the whole workbook;
// the first one past a limit stops the reading.
void tst_XlsxDocument::readingStopsAtTheLimits()
{
    QFETCH(QByteArray, package);
    QFETCH(int, cells);
    QFETCH(QString, reason);
    XlsxDocument document;
    const QString refused = refusal([&] { document = XlsxDocument::fromBytes(package); });
    // A row without a reason must be read with no refusal at all; the others need a message that
    // contains the reason.
    QVERIFY2(reason.isEmpty() ? refused.isEmpty() : refused.contains(reason), qPrintable(refused));
    // After a refusal there is no document to count, so the 0 in those rows is never compared.
    if (!reason.isEmpty())
        return;
    // Adds up the cells over the rows of the first sheet, to show that a sheet right at the limit
    // is read in full and not cut short.
    int read = 0;
    for (const auto& row : document.sheets.value(0).rows)
        read += row.size();
    QCOMPARE(read, cells);
}

// Runs without a graphical application, as nothing here needs a display.
QTEST_GUILESS_MAIN(tst_XlsxDocument)
#include "tst_XlsxDocument.moc"
