/*
 * Reads the command line into option values and blanks the password in the process's own
 * arguments. parse looks at neighbouring arguments: the previous one decides whether the current
 * one is a value, and otherwise the current one is read as a flag. takePassword uses the same
 * password test as parse, so the two agree on which arguments are passwords.
 */
#include "app/ApplicationOptions.h"

#include <cstring>

namespace sarvik::client {

namespace {

bool isPasswordOption(const QString& argument)
{
    return argument.toLower() == QLatin1String("--password");
}

} // namespace

ApplicationOptions ApplicationOptions::parse(const QStringList& arguments, const std::function<QString()>& lastUser)
{
    ApplicationOptions options;
    for (int i = 1; i < arguments.size(); ++i) {
        // A consumed value still counts as the previous argument: "--password --username x" gives
        // the password "--username" and the user name "x".
        const QString previous = arguments.at(i - 1).toLower();
        const QString& value = arguments.at(i);
        if (previous == QLatin1String("--username")) {
            options.username = value;
            continue;
        }
        if (isPasswordOption(previous)) {
            options.password = value;
            continue;
        }
        if (previous == QLatin1String("--connection")) {
            options.connectionName = value;
            continue;
        }
        const QString option = value.toLower();
        if (option == QLatin1String("--lastuser")) {
            const QString last = lastUser ? lastUser() : QString();
            // Only a null name counts as none; an empty one that is not null replaces the user
            // name.
            if (!last.isNull()) {
                options.username = last;
                continue;
            }
        }
        if (option == QLatin1String("--threadwatcher"))
            options.threadWatcher = true;
        else if (option == QLatin1String("--keepcache"))
            options.keepCache = true;
        else if (option == QLatin1String("--demo"))
            options.demo = true;
    }
    return options;
}

QString ApplicationOptions::takePassword(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString password = parse(arguments, {}).password;
    // Every value parse may have taken, found before any is overwritten.
    for (int i = argc - 1; i > 0; --i) {
        if (isPasswordOption(arguments.at(i - 1)))
            std::memset(argv[i], 0, std::strlen(argv[i]));
    }
    // The string holds its own copy, so zeroing argv does not change it.
    return password;
}

bool ApplicationOptions::asksForMultipleInstances(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("--multipleinstances"), Qt::CaseInsensitive);
}

} // namespace sarvik::client
