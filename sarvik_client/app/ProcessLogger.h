#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QMessageLogContext;

namespace sarvik::client {

// The process's one log, the logger "main": warnings and above on standard
// error, information and above in a daily file under the user's data folder
// and, when asked, in a second daily file. Every Qt message of the process
// reaches it through the message handler, a library's with its category
// in brackets before the text.
class ProcessLogger
{
public:
    struct Options
    {
        QString logFile;
        // Lower-cased; empty keeps the default levels.
        QString level;
        // Why a log option on the command line was not read, one line each.
        QStringList skipped;
    };

    // "--logfile" and "--loglevel", taken in fixed pairs (1 with 2, 3 with 4,
    // ...): an option standing where a value belongs is not an option, and
    // neither is one in the last place of an odd count; both are told in
    // skipped.
    static Options readOptions(int argc, const char* const* argv);

    // Builds the logger from the options and routes Qt's messages into it;
    // its first line names the start: the program, its version, the process
    // and the time. A second call replaces the first logger. The logger stays until the
    // process ends.
    static void install(const Options& options);

    // <per-user data folder>/Quessel Solutions/Vexa/logs/
    static QString defaultLogFolder();

    static void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
    // Writes out what the logger holds: its lines below information level
    // otherwise wait for the next one at that level.
    static void flush();
};

} // namespace sarvik::client
