/*
 * Turns the argument list into either a ready answer (text, output stream, exit status) or
 * nothing, which lets the program run. Option names are first folded to lower case against the set
 * of known names, then Qt's parser judges the result. Nothing is printed or ended here; that is
 * left to the caller. The parsed values are dropped, since only errors, help and version count.
 */
#include "app/CommandLine.h"

#include "app/ClientProgram.h"

#include "sarvik/common/AppConfig.h"

#include <QCommandLineParser>
#include <QSet>

namespace sarvik::client {

namespace {

QList<QCommandLineOption> programOptions()
{
    return {
        {QStringLiteral("demo"), CommandLine::tr("Opens the demonstration installation for this run only.")},
        {QStringLiteral("username"), CommandLine::tr("Logs in once by itself with this name."),
         CommandLine::tr("name")},
        {QStringLiteral("password"), CommandLine::tr("Logs in once by itself with this password."),
         CommandLine::tr("password")},
        {QStringLiteral("connection"), CommandLine::tr("Switches to the named recent connection first."),
         CommandLine::tr("name")},
        {QStringLiteral("lastuser"), CommandLine::tr("Takes the last log-in name.")},
        {QStringLiteral("threadwatcher"), CommandLine::tr("Switches the thread watcher on.")},
        {QStringLiteral("keepcache"), CommandLine::tr("Keeps the backend's cache.")},
        {QStringLiteral("multipleinstances"), CommandLine::tr("Skips the single-instance check.")},
        {QStringLiteral("logfile"), CommandLine::tr("Adds a second log file of the same kind as the daily one."),
         CommandLine::tr("path")},
        {QStringLiteral("loglevel"),
         CommandLine::tr("Sets every log output's level: debug, info, warning, error or off. The two log options "
                         "are read in pairs from the first argument: put them first."),
         CommandLine::tr("level")},
    };
}

// An option's name in any case as the parser knows it; every other
// argument as it is.
QStringList withKnownNames(QStringList arguments, const QSet<QString>& names)
{
    for (int i = 1; i < arguments.size(); ++i) {
        QString& argument = arguments[i];
        // --DEMO gives 2 dashes and the name demo, -H gives 1 and h; a plain word gives 0 and
        // keeps its case, as DEBUG does in --loglevel DEBUG.
        const int dashes = argument.startsWith(QLatin1String("--")) ? 2 : argument.startsWith(QLatin1Char('-')) ? 1 : 0;
        const QString name = argument.mid(dashes).toLower();
        if (dashes > 0 && names.contains(name))
            argument = argument.left(dashes) + name;
    }
    return arguments;
}

} // namespace

std::optional<CommandLine::Answer> CommandLine::answer(const QStringList& arguments)
{
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, tr("Shows these options, then ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     tr("Shows the version, then ends."));
    // Help and version join the list so that the usage shows them and their names are folded too;
    // they stay separate objects because isSet is asked with them below.
    const QList<QCommandLineOption> options = programOptions() + QList<QCommandLineOption>{help, version};
    QCommandLineParser parser;
    parser.addOptions(options);
    QSet<QString> names;
    for (const QCommandLineOption& option : options)
        for (const QString& name : option.names())
            names.insert(name);

    // parse, unlike process, neither prints nor exits on an error, so the refusal can be returned.
    // It comes before the help check: --help with an unknown option is refused with status 2.
    if (!parser.parse(withKnownNames(arguments, names)))
        return Answer{parser.errorText() + QStringLiteral("\n\n") + parser.helpText(), true,
                      ClientProgram::RefusedOptions};
    if (parser.isSet(help))
        return Answer{parser.helpText(), false, 0};
    if (parser.isSet(version))
        return Answer{QStringLiteral("Porvane %1\n").arg(common::AppConfig::VersionNumber), false, 0};
    return std::nullopt;
}

} // namespace sarvik::client
