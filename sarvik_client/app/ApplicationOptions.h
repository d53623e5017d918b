#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace sarvik::client {

// The application's command-line options ("--logfile" and "--loglevel" are
// the logger's).
struct ApplicationOptions
{
    QString username;
    QString password;
    QString connectionName;
    bool threadWatcher = false;
    bool keepCache = false;
    // Opens the demo database (DemoConnection) instead of the chosen one.
    bool demo = false;

    // arguments[0] is the program. A value option takes the next argument
    // whatever it says, so "--password --keepcache" is a password. A later
    // option overrides an earlier one; "--lastuser" takes the last log-in
    // name that lastUser gives, and does nothing when it gives none.
    static ApplicationOptions parse(const QStringList& arguments, const std::function<QString()>& lastUser);
    // The password as parse reads it, its bytes in argv overwritten with
    // zeros so that the process's command line no longer shows it; parse
    // reads an empty password from argv afterwards.
    static QString takePassword(int argc, char** argv);
    // Any argument, the program's name included, is "--multipleinstances".
    static bool asksForMultipleInstances(const QStringList& arguments);
};

} // namespace sarvik::client
