#include "FileWriter.h"
#include "ModelGenerator.h"
#include "JsonGenerator.h"
#include "ModelIndex.h"
#include "SchemaParser.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTextStream>

#include <cstdio>

using namespace vexagen;

namespace {

QString domainOf(const QDir& root, const QString& path)
{
    QString relative = root.relativeFilePath(path);
    relative.chop(int(qstrlen(".schema")));
    return relative.replace(QLatin1Char('/'), QLatin1Char('_'));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Generates the entity model from schema files."));
    cli.addHelpOption();
    cli.addOption({QStringLiteral("schema"), QStringLiteral("Folder searched recursively for *.schema."), QStringLiteral("dir")});
    cli.addOption({QStringLiteral("out"), QStringLiteral("Output folder."), QStringLiteral("dir")});
    cli.addOption({QStringLiteral("mode"), QStringLiteral("model or json."), QStringLiteral("mode"), QStringLiteral("model")});
    cli.addOption({QStringLiteral("chunks"), QStringLiteral("Number of JSON sources."), QStringLiteral("n"), QStringLiteral("4")});
    cli.addOption({QStringLiteral("stamp"), QStringLiteral("File touched after a successful run."), QStringLiteral("file")});
    cli.process(app);

    QTextStream err(stderr);
    const QDir root(cli.value(QStringLiteral("schema")));
    QStringList files;
    QDirIterator it(root.absolutePath(), {QStringLiteral("*.schema")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();

    SchemaParser parser;
    for (const QString& file : files)
        parser.parseFile(file, domainOf(root, file));
    parser.resolve();
    ModelIndex index(parser.schema());
    QStringList errors = parser.errors();
    if (errors.isEmpty())
        errors << index.checkNames();
    if (!errors.isEmpty()) {
        for (const QString& e : errors)
            err << e << '\n';
        err << errors.size() << " schema error(s)\n";
        return 1;
    }

    FileWriter writer(cli.value(QStringLiteral("out")));
    bool ok = false;
    if (cli.value(QStringLiteral("mode")) == QLatin1String("json"))
        ok = JsonGenerator(index, writer, cli.value(QStringLiteral("chunks")).toInt()).run();
    else
        ok = ModelGenerator(index, writer).run();
    if (!ok) {
        err << writer.error() << '\n';
        return 1;
    }
    const QString stamp = cli.value(QStringLiteral("stamp"));
    if (!stamp.isEmpty()) {
        QFile file(stamp);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            err << "cannot write " << stamp << '\n';
            return 1;
        }
    }
    return 0;
}
