#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

namespace sarvik::client {

// The command line answered as a desktop program answers it, before any
// window: the usage on --help (-h) and the version on --version (-v), on
// standard output with status 0; an unknown option, or a value option
// without its value, refused on standard error with the usage. The
// options' names are read in any case, as ApplicationOptions and
// ProcessLogger read them; a value option takes the next argument
// whatever it says.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    struct Answer
    {
        QString text;
        bool toStandardError = false;
        int exitCode = 0;
    };

    // arguments as QCoreApplication::arguments gives them, Qt's own options
    // taken out. Nothing when the program is to run.
    static std::optional<Answer> answer(const QStringList& arguments);
};

} // namespace sarvik::client
