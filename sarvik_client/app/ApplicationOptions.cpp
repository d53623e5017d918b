#include "app/ApplicationOptions.h"

namespace sarvik::client {

ApplicationOptions ApplicationOptions::parse(const QStringList& arguments, const std::function<QString()>& lastUser)
{
    ApplicationOptions options;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString previous = arguments.at(i - 1).toLower();
        const QString& value = arguments.at(i);
        if (previous == QLatin1String("--username")) {
            options.username = value;
            continue;
        }
        if (previous == QLatin1String("--password")) {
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
            if (!last.isNull()) {
                options.username = last;
                continue;
            }
        }
        if (option == QLatin1String("--threadwatcher"))
            options.threadWatcher = true;
        else if (option == QLatin1String("--keepcache"))
            options.keepCache = true;
    }
    return options;
}

bool ApplicationOptions::asksForMultipleInstances(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("--multipleinstances"), Qt::CaseInsensitive);
}

} // namespace sarvik::client
