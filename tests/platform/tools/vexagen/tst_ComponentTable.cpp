// The component table: the checked-in example's output, and broken rows.
#include "ComponentGenerator.h"
#include "ComponentTable.h"
#include "FileWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

using namespace vexagen;

class ComponentTableTest : public QObject
{
    Q_OBJECT

private slots:
    void generatesTheExpectedFiles();
    void refusesBrokenRows_data();
    void refusesBrokenRows();
};

namespace {

// The macro has to be defined as a string literal, since QStringLiteral takes nothing else.
const QString exampleDir = QStringLiteral(VEXAGEN_COMPONENTS_DIR);

// Paths are relative so that two trees can be compared, and sorted because QDirIterator promises
// no order. A directory that does not exist gives an empty list.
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
    // The marker keeps a file that cannot be opened apart from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

void ComponentTableTest::generatesTheExpectedFiles()
{
    ComponentTable table;
    QVERIFY2(table.parseFile(exampleDir + QStringLiteral("/example.table")), qPrintable(table.errors().join('\n')));
    QTemporaryDir out;
    FileWriter writer(out.path());
    QVERIFY(ComponentGenerator(table.components(), QStringLiteral("example.table"), writer).run());

    const QString expectedDir = exampleDir + QStringLiteral("/expected");
    const QStringList expected = filesBelow(expectedDir);
    // Comparing the lists first catches files that are missing or too many; the loop below then
    // only has to compare contents.
    QCOMPARE(filesBelow(out.path()), expected);
    for (const QString& file : expected)
        QCOMPARE(contentOf(out.filePath(file)), contentOf(expectedDir + '/' + file));

    // A second run writes nothing: the output is stable.
    FileWriter again(out.path());
    // This writer sees the second run only, so its count cannot include files from the first.
    QVERIFY(ComponentGenerator(table.components(), QStringLiteral("example.table"), again).run());
    QCOMPARE(again.writtenCount(), 0);
}

void ComponentTableTest::refusesBrokenRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    const auto row = [](const char* name, const char* text, const char* error) {
        QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(error);
    };
    row("unknown kind", "component IA window\narguments",
        "t.table:1: unknown kind 'window' (page, tab, dialog or dock)");
    row("duplicate name", "component IA dialog\narguments\n\ncomponent IA tab\narguments",
        "t.table:4: 'IA' already listed at line 1");
    row("row named like a base", "base IB tab\n\ncomponent IB tab\narguments",
        "t.table:3: 'IB' is a hand-written base");
    // The comma stands inside the open '<', and the message quotes the whole tuple, not the part
    // before the comma.
    row("unclosed tuple", "component IA dialog\narguments QMap<QString, QVariant",
        "t.table:2: malformed arguments: unclosed '<' in 'QMap<QString, QVariant'");
    row("empty tuple element", "component IA dialog\narguments int,, bool",
        "t.table:2: malformed arguments: empty type in 'int,, bool'");
    row("stray bracket", "component IA dialog\narguments int>",
        "t.table:2: malformed arguments: unbalanced '>' in 'int>'");
    row("statement in tuple", "component IA dialog\narguments int; void",
        "t.table:2: malformed arguments: unexpected ';' in 'int; void'");
    // A line that is missing has no number, so the error names the line of the component. The same
    // goes for signals without meta.
    row("no arguments", "component IA dialog\ncomment c", "t.table:1: 'IA' has no arguments line");
    row("signals without meta", "component IA dialog\narguments\nsignal done()",
        "t.table:1: 'IA' has signals but no meta");
    // The signal has a return type and a semicolon, and the form name(parameters) has neither.
    row("broken signal", "component IA dialog meta\narguments\nsignal void done();",
        "t.table:3: signal needs name(parameters) or a // comment");
    row("unknown base", "component IA tab INope\narguments", "t.table:1: unknown base 'INope'");
    row("base of another kind", "base IB dock\n\ncomponent IA tab IB\narguments",
        "t.table:3: base 'IB' is a dock, not a tab");
    row("base without meta", "component IB tab\narguments\n\ncomponent IA tab IB meta\narguments",
        "t.table:4: base 'IB' has no meta to derive from");
    row("line outside a row", "# c\nop virtual void f() = 0;", "t.table:2: 'op' line outside a component");
    row("unknown keyword", "component IA dialog\narguments\nmethod f", "t.table:3: unknown keyword 'method'");
    row("bad include", "component IA dialog\narguments\ninclude QString",
        "t.table:3: include needs <path> or \"path\"");
    // The interface names in the other rows start with a capital I, which this one lacks.
    row("bad name", "component AboutPage page", "t.table:1: 'AboutPage' is no interface name");
}

void ComponentTableTest::refusesBrokenRows()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    ComponentTable table;
    table.parseText(text, QStringLiteral("t.table"));
    // Compares the whole list, so a broken row must give exactly one error and no others that
    // follow from it.
    QCOMPARE(table.errors(), QStringList{error});
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(ComponentTableTest)
#include "tst_ComponentTable.moc"
