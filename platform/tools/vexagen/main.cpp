/*
 * Runs one generator per call, chosen by --mode, and returns 0 on success or 1 on failure. The
 * components and reports modes need only their table and finish early. The other modes read the
 * schema files, resolve them together and check the names, and start a generator only when that
 * left no errors. The stamp file is touched last, after the generator has succeeded, so a failed
 * run leaves it as it was.
 */
#include "ApiParser.h"
#include "ComponentGenerator.h"
#include "ComponentTable.h"
#include "FileWriter.h"
#include "ModelGenerator.h"
#include "JsonGenerator.h"
#include "ModelIndex.h"
#include "ReportGenerator.h"
#include "ReportTable.h"
#include "SchemaParser.h"
#include "ServiceGenerator.h"
#include "TypeCatalog.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QTextStream>

#include <cstdio>

using namespace vexagen;

namespace {

// Turns the path below the root into the domain name: "sales/orders.schema" loses its 7-character
// suffix and becomes "sales_orders". The path must end in that suffix, since the cut goes by
// length alone.
QString domainOf(const QDir& root, const QString& path)
{
    QString relative = root.relativeFilePath(path);
    relative.chop(int(qstrlen(".schema")));
    return relative.replace(QLatin1Char('/'), QLatin1Char('_'));
}

QStringList filesBelow(const QString& dir, const QString& pattern)
{
    QStringList files;
    QDirIterator it(QDir(dir).absolutePath(), {pattern}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // The iterator promises no order. Sorting makes the files, and with them the error messages,
    // come in the same order on each run.
    files.sort();
    return files;
}

// Service code: the schema and the hand-written headers name the types.
bool generateServices(const QCommandLineParser& cli, const Schema& schema, FileWriter& writer, QStringList* errors)
{
    // The catalog has to be complete before parser.resolve, which looks up the types of the
    // descriptions in it.
    TypeCatalog types;
    types.addSchema(schema);
    for (const QString& root : cli.values(QStringLiteral("headers")))
        types.addHeaderRoot(root);
    ApiParser parser;
    for (const QString& file : filesBelow(cli.value(QStringLiteral("api")), QStringLiteral("*.api")))
        parser.parseFile(file);
    // False has two meanings for the caller: with errors filled the descriptions are at fault,
    // with errors empty the generator failed and the reason is in the writer.
    if (!parser.resolve(types)) {
        *errors = parser.errors();
        return false;
    }
    // ServiceGenerator keeps references to its arguments, so it is built and run in one expression
    // while they are alive.
    return ServiceGenerator(parser.services(), types, writer, cli.value(QStringLiteral("chunks")).toInt()).run();
}

// Returns 1 so that callers can pass the result straight on as the exit status; two schema errors
// end in the line "2 schema error(s)".
int reportErrors(QTextStream& err, const QStringList& errors, const char* what)
{
    for (const QString& e : errors)
        err << e << '\n';
    err << errors.size() << ' ' << what << " error(s)\n";
    return 1;
}

// The files of a table's rows: the component interfaces and their signal
// objects, or the built-in report providers.
template <typename Table, typename Generator>
int generateFromTable(const QCommandLineParser& cli, QTextStream& err, const char* what)
{
    // Table has to offer parseFile and errors, Generator a constructor taking the table, the bare
    // file name and the writer, plus run. The stamp is left to main, which handles it for both
    // instantiations.
    const QString path = cli.value(QStringLiteral("table"));
    Table table;
    if (!table.parseFile(path))
        return reportErrors(err, table.errors(), what);
    FileWriter writer(cli.value(QStringLiteral("out")));
    if (!Generator(table, QFileInfo(path).fileName(), writer).run()) {
        err << writer.error() << '\n';
        return 1;
    }
    return 0;
}

bool touch(const QString& stamp, QTextStream& err)
{
    // The stamp is optional, so without one there is nothing to do and the run still counts as
    // successful.
    if (stamp.isEmpty())
        return true;
    QFile file(stamp);
    // Opening is enough: it creates the file or empties an existing one, and the destructor closes
    // it.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return true;
    err << "cannot write " << stamp << '\n';
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Generates the entity model from schema files."));
    cli.addHelpOption();
    cli.addOption(
        {QStringLiteral("schema"), QStringLiteral("Folder searched recursively for *.schema."), QStringLiteral("dir")});
    cli.addOption({QStringLiteral("out"), QStringLiteral("Output folder."), QStringLiteral("dir")});
    cli.addOption({QStringLiteral("mode"), QStringLiteral("model, json, api, components or reports."),
                   QStringLiteral("mode"), QStringLiteral("model")});
    cli.addOption({QStringLiteral("chunks"), QStringLiteral("Number of JSON or service sources."), QStringLiteral("n"),
                   QStringLiteral("4")});
    cli.addOption({QStringLiteral("api"), QStringLiteral("Folder searched recursively for *.api (mode api)."),
                   QStringLiteral("dir")});
    cli.addOption({QStringLiteral("headers"),
                   QStringLiteral("Root of hand-written headers the services use (mode api; repeatable)."),
                   QStringLiteral("dir")});
    cli.addOption({QStringLiteral("table"),
                   QStringLiteral("The component or report table (modes components, reports)."),
                   QStringLiteral("file")});
    cli.addOption(
        {QStringLiteral("stamp"), QStringLiteral("File touched after a successful run."), QStringLiteral("file")});
    // Ends the process itself on --help or an unknown option, so the code below sees only options
    // declared above.
    cli.process(app);

    QTextStream err(stderr);
    const QString mode = cli.value(QStringLiteral("mode"));
    if (mode == QLatin1String("components") || mode == QLatin1String("reports")) {
        const int result = mode == QLatin1String("components")
            ? generateFromTable<ComponentTable, ComponentGenerator>(cli, err, "component table")
            : generateFromTable<ReportTable, ReportGenerator>(cli, err, "report table");
        // Reads as (result == 0 && !touch(...)) ? 1 : result. A failed run short-circuits before
        // touch; a stamp that cannot be written turns success into 1.
        return result == 0 && !touch(cli.value(QStringLiteral("stamp")), err) ? 1 : result;
    }
    const QDir root(cli.value(QStringLiteral("schema")));
    SchemaParser parser;
    for (const QString& file : filesBelow(root.absolutePath(), QStringLiteral("*.schema")))
        parser.parseFile(file, domainOf(root, file));
    // The result can be dropped because parser.errors() is read below, together with the errors of
    // the single files.
    parser.resolve();
    // Built even when the schema has errors, so its constructor has to cope with unresolved
    // references. The name check runs only on a schema without errors.
    ModelIndex index(parser.schema());
    QStringList errors = parser.errors();
    if (errors.isEmpty())
        errors << index.checkNames();
    if (!errors.isEmpty())
        return reportErrors(err, errors, "schema");

    FileWriter writer(cli.value(QStringLiteral("out")));
    bool ok = false;
    if (cli.value(QStringLiteral("mode")) == QLatin1String("api")) {
        ok = generateServices(cli, parser.schema(), writer, &errors);
        // Tells faulty descriptions from a failed write, which leaves errors empty and is reported
        // below from the writer.
        if (!errors.isEmpty())
            return reportErrors(err, errors, "service description");
    } else if (cli.value(QStringLiteral("mode")) == QLatin1String("json"))
        ok = JsonGenerator(index, writer, cli.value(QStringLiteral("chunks")).toInt()).run();
    else
        ok = ModelGenerator(index, writer).run();
    // Reached by a failed run of any of the three generators; the message comes from the writer
    // they share.
    if (!ok) {
        err << writer.error() << '\n';
        return 1;
    }
    return touch(cli.value(QStringLiteral("stamp")), err) ? 0 : 1;
}
