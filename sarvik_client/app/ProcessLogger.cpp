#include "app/ProcessLogger.h"

#include "app/DailyLogFileSink.h"
#include "sarvik/common/AppConfig.h"
#include "sarvik/common/LogFolder.h"
#include "sarvik/common/OwnerOnlyFiles.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QStringList>

#include <optional>
#include <vector>

namespace sarvik::client {

namespace {

// A new file is begun every day at 03:00.
spdlog::sink_ptr dailyFileSink(const QString& baseName)
{
    return std::make_shared<DailyLogFileSink>(QFile::encodeName(baseName).toStdString(), 3, 0);
}

std::optional<spdlog::level::level_enum> levelNamed(const QString& name)
{
    using spdlog::level::level_enum;
    static const QHash<QString, level_enum> levels = {
        {QStringLiteral("debug"), level_enum::debug}, {QStringLiteral("dbg"), level_enum::debug},
        {QStringLiteral("info"), level_enum::info},   {QStringLiteral("information"), level_enum::info},
        {QStringLiteral("warn"), level_enum::warn},   {QStringLiteral("warning"), level_enum::warn},
        {QStringLiteral("err"), level_enum::err},     {QStringLiteral("error"), level_enum::err},
        {QStringLiteral("off"), level_enum::off},
    };
    const auto it = levels.find(name);
    if (it == levels.end())
        return std::nullopt;
    return *it;
}

// The process logger, written by install on the main thread before the
// handler that reads it is installed. Going away at exit, it hands Qt's
// messages back to Qt's default output first.
struct LoggerHolder
{
    ~LoggerHolder()
    {
        if (logger)
            qInstallMessageHandler(nullptr);
    }
    std::shared_ptr<spdlog::logger> logger;
};

LoggerHolder holder;

} // namespace

namespace {

bool isLogOption(const QString& argument)
{
    const QString option = argument.toLower();
    return option == QLatin1String("--logfile") || option == QLatin1String("--loglevel");
}

} // namespace

ProcessLogger::Options ProcessLogger::readOptions(int argc, const char* const* argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString option = QString::fromLocal8Bit(argv[i]).toLower();
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (option == QLatin1String("--logfile"))
            options.logFile = value;
        else if (option == QLatin1String("--loglevel"))
            options.level = value.toLower();
        else if (isLogOption(value))
            options.skipped << QStringLiteral("The log option %1 at position %2 is not read: the options are read "
                                              "in pairs, 1 with 2, 3 with 4 and so on, and it stands in a value's "
                                              "place.")
                                   .arg(value)
                                   .arg(i + 1);
    }
    // An odd count leaves the last one without a pair.
    if (argc > 1 && argc % 2 == 0 && isLogOption(QString::fromLocal8Bit(argv[argc - 1])))
        options.skipped << QStringLiteral("The log option %1 at position %2 is not read: it has no value after it.")
                               .arg(QString::fromLocal8Bit(argv[argc - 1]))
                               .arg(argc - 1);
    return options;
}

QString ProcessLogger::defaultLogFolder()
{
    return common::logFolder();
}

void ProcessLogger::install(const Options& options)
{
    std::vector<spdlog::sink_ptr> sinks;
    sinks.push_back(std::make_shared<spdlog::sinks::stderr_sink_mt>());

    // Told once the logger is in place, so that the other outputs have it.
    QStringList failures;
    try {
        const QString folder = defaultLogFolder();
        if (!common::OwnerOnlyFiles::makePath(folder))
            throw spdlog::spdlog_ex("Cannot create the log folder " + QFile::encodeName(folder).toStdString());
        sinks.push_back(dailyFileSink(folder + QStringLiteral("vexa")));
    } catch (const std::exception& e) {
        failures << QString::fromLocal8Bit(e.what());
    }
    if (!options.logFile.isEmpty()) {
        try {
            sinks.push_back(dailyFileSink(options.logFile));
        } catch (const std::exception& e) {
            failures << QString::fromLocal8Bit(e.what());
        }
    }

    sinks.front()->set_level(spdlog::level::warn);
    for (std::size_t i = 1; i < sinks.size(); ++i)
        sinks[i]->set_level(spdlog::level::info);
    // The logger's own lines keep Qt's default category: the first of them go
    // out before its handler is in place, through Qt's output, which would
    // put a category before their text.
    if (!options.level.isEmpty()) {
        const auto level = levelNamed(options.level);
        for (const spdlog::sink_ptr& sink : sinks) {
            if (level)
                sink->set_level(*level);
            else
                qWarning().noquote() << "Invalid log level:" << options.level;
        }
        qInfo().noquote() << "Log level set to" << options.level;
    }

    auto logger = std::make_shared<spdlog::logger>("main", sinks.begin(), sinks.end());
    logger->set_level(spdlog::level::debug);
    logger->flush_on(spdlog::level::info);
    holder.logger = std::move(logger);
    qInstallMessageHandler(&ProcessLogger::messageHandler);
    // Starts within one minute share its file: each is told by its first line.
    const QDateTime now = QDateTime::currentDateTime();
    qInfo().noquote() << QStringLiteral("Porvane %1 starts: process %2, at %3.")
                             .arg(common::AppConfig::VersionNumber)
                             .arg(QCoreApplication::applicationPid())
                             .arg(now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODateWithMs));

    for (const QString& failure : std::as_const(failures))
        qWarning().noquote() << "Cannot initialize file logging:" << failure;
    for (const QString& skipped : options.skipped)
        qWarning().noquote() << skipped;
}

void ProcessLogger::flush()
{
    if (holder.logger)
        holder.logger->flush();
}

void ProcessLogger::messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    spdlog::level::level_enum level;
    switch (type) {
    case QtDebugMsg:
        level = spdlog::level::debug;
        break;
    case QtInfoMsg:
        level = spdlog::level::info;
        break;
    case QtWarningMsg:
        level = spdlog::level::warn;
        break;
    case QtCriticalMsg:
        level = spdlog::level::err;
        break;
    case QtFatalMsg:
        level = spdlog::level::critical;
        break;
    default:
        return;
    }
    if (!holder.logger)
        return;
    // A library's category before its text; Qt's default category says nothing.
    QByteArray text;
    if (context.category && qstrcmp(context.category, "default") != 0)
        text = '[' + QByteArray(context.category) + "] ";
    text += message.toLocal8Bit();
    // Passed as it is: braces in a message are not a format.
    holder.logger->log(level, spdlog::string_view_t(text.constData(), static_cast<std::size_t>(text.size())));
}

} // namespace sarvik::client
