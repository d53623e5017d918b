// The report table: the checked-in example's output, and broken rows.
#include "FileWriter.h"
#include "ReportGenerator.h"
#include "ReportTable.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

using namespace vexagen;

class ReportTableTest : public QObject
{
    Q_OBJECT

private slots:
    // The rows for refusesBrokenRows come from the slot with the same name and _data, which Qt
    // Test calls first; this one has no rows and runs once.
    void generatesTheExpectedFiles();
    void refusesBrokenRows_data();
    void refusesBrokenRows();
};

namespace {

const QString exampleDir = QStringLiteral(VEXAGEN_REPORTS_DIR);

// Sorting makes the order independent of the file system, so the lists can be compared directly.
QStringList filesBelow(const QString& dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(dir).relativeFilePath(it.next());
    files.sort();
    return files;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // A missing file shows up as "<missing>" in the failed comparison rather than as empty
    // content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The lines every valid row needs, after the given report line.
QString row(const char* head, const char* more = "")
{
    return QStringLiteral("provider P (parent)\n\n%1\ntype T\nname N\nfilter F\nparam P%2")
        .arg(QLatin1String(head), QLatin1String(more));
}

} // namespace

void ReportTableTest::generatesTheExpectedFiles()
{
    ReportTable table;
    QVERIFY2(table.parseFile(exampleDir + QStringLiteral("/example.table")), qPrintable(table.errors().join('\n')));
    QTemporaryDir out;
    FileWriter writer(out.path());
    QVERIFY(ReportGenerator(table, QStringLiteral("example.table"), writer).run());

    const QString expectedDir = exampleDir + QStringLiteral("/expected");
    const QStringList expected = filesBelow(expectedDir);
    // The directory holds nothing but this run's output, so the list must match exactly.
    QCOMPARE(filesBelow(out.path()), expected);
    for (const QString& file : expected)
        QCOMPARE(contentOf(out.filePath(file)), contentOf(expectedDir + '/' + file));

    // A second run writes nothing, and a row taken out takes its files along.
    FileWriter again(out.path());
    QVERIFY(ReportGenerator(table, QStringLiteral("example.table"), again).run());
    QCOMPARE(again.writtenCount(), 0);
    ReportTable shorter;
    // Keeps the text before the first line that starts with this report, so whatever comes after
    // it is dropped as well.
    shorter.parseText(QString::fromUtf8(contentOf(exampleDir + QStringLiteral("/example.table")))
                          .section(QStringLiteral("\nreport ExamplePlainReportProvider"), 0, 0),
                      QStringLiteral("example.table"));
    // The shortened table must still be valid, or the missing file below could have another cause.
    QVERIFY2(shorter.errors().isEmpty(), qPrintable(shorter.errors().join('\n')));
    FileWriter third(out.path());
    QVERIFY(ReportGenerator(shorter, QStringLiteral("example.table"), third).run());
    // The earlier runs wrote this file into the same directory, so the generator must have removed
    // it. The report that is still listed keeps its file.
    QVERIFY(!QFile::exists(out.filePath(QStringLiteral("reports/ExamplePlainReportProvider.h"))));
    QVERIFY(QFile::exists(out.filePath(QStringLiteral("reports/ExampleWiredReportProvider.h"))));
}

void ReportTableTest::refusesBrokenRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    // Takes the text as a QString because most rows are built with row().
    const auto add = [](const char* name, const QString& text, const char* error) {
        QTest::newRow(name) << text << QString::fromUtf8(error);
    };
    add("line outside a report", QStringLiteral("type T"), "t.table:1: 'type' line outside a report");
    add("bad class name", row("report 1Bad"), "t.table:3: '1Bad' is no class name");
    add("duplicate report", row("report R") + QStringLiteral("\n\nreport R\ntype T\nname N\nfilter F\nparam P"),
        "t.table:9: 'R' already listed at line 3");
    add("duplicate provider", QStringLiteral("provider P (parent)\nprovider P (parent)"),
        "t.table:2: provider 'P' already listed at line 1");
    add("provider without arguments", QStringLiteral("provider P parent"),
        "t.table:1: provider needs a class and (arguments) or member(arguments)");
    // Written out in full, because row() always adds a name line. The error names the report's
    // line, as there is no name line to point at.
    add("missing name", QStringLiteral("provider P (parent)\n\nreport R\ntype T\nfilter F\nparam P"),
        "t.table:3: 'R' has no name line");
    add("no param", QStringLiteral("report R\ntype T\nname N\nfilter F"), "t.table:1: 'R' has no param line");
    add("second type", row("report R", "\ntype U"), "t.table:8: second type line");
    add("unknown keyword", row("report R", "\ncolour red"), "t.table:8: unknown keyword 'colour'");
    add("unknown delivery", row("report R", "\nsave mail"),
        "t.table:8: unknown delivery 'mail' (direct, direct-true, single-page, documents)");
    add("file without a dot", row("report R", "\nfile xlsx Xlsx"), "t.table:8: file needs .extension and a file type");
    // The save line allows a single line, so having both kinds is the only thing wrong. The error
    // concerns two lines and is therefore given at the report.
    add("file and single", row("report R", "\nfile .pdf Pdf\nsingle .xlsx Xlsx\nsave documents"),
        "t.table:3: 'R' has both a file and a single line");
    // Without a save line, the single line has no delivery it can go with.
    add("single without its delivery", row("report R", "\nsingle .xlsx Xlsx"),
        "t.table:3: 'R': a single line goes with save single-page or documents");
    add("undeclared param", row("report R", "\nparam Q"), "t.table:8: no provider line for 'Q'");
    add("param twice", row("report R", "\nparam P"), "t.table:8: 'P' listed twice");
    add("broken condition", row("report R", " when BatchExport"),
        "t.table:7: param needs <Class> [if|unless <Context> [else <Class>]] [first]");
    add("conditional first", row("report R", " if BatchExport first"),
        "t.table:7: only an unconditional param comes first");
    add("singleDocument without single",
        QStringLiteral("provider P follow(parent, singleDocument)\n\nreport R\ntype T\nname N\nfilter F\nparam P"),
        "t.table:7: 'R' needs a single line: 'P' sets singleDocument");
    add("wire to a conditional param",
        QStringLiteral("provider P (parent)\nprovider Q (parent)\n\nreport R\ntype T\nname N\nfilter F\nparam P\n"
                       "param Q if BatchExport\nwire P::changed Q::onChanged current"),
        "t.table:10: wire names 'Q', no unconditional param of the row");
    // A dot stands where the form wants "::".
    add("broken wire", row("report R", "\nwire P.changed Q::onChanged current"),
        "t.table:8: wire needs <Class>::<signal> <Class>::<slot> <getter>");
}

void ReportTableTest::refusesBrokenRows()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    ReportTable table;
    table.parseText(text, QStringLiteral("t.table"));
    // The list must match as a whole, so a second message caused by the first error would fail the
    // row.
    QCOMPARE(table.errors(), QStringList{error});
}

// No GUI is started, as the test works on text and files only.
QTEST_GUILESS_MAIN(ReportTableTest)
#include "tst_ReportTable.moc"
