#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <mutex>
#include <set>

class QProcess;

namespace sarvik::backend {

// The child processes the backup and the restore start (the PostgreSQL
// client tools), each run to its end on the calling thread, each in a
// process group of its own with what it starts in turn (a wrapper's real
// tool). The program's end stops the groups of those still running
// (SIGTERM, on which pg_dump and pg_restore cancel their statement on the
// server and exit; SIGKILL KillAfterMs later) and starts none from then on,
// so that none outlives the program and what it was writing can be
// removed; what a tool leaves running in its group as it exits is ended so
// too. Any thread.
class ChildProcesses
{
public:
    static constexpr int KillAfterMs = 1000;

    struct Run
    {
        // Exited by itself with 0.
        bool succeeded = false;
        QString output;
        // Its standard error, trimmed; without one, why it did not run.
        QString errors;
    };

    // Runs the program with the arguments as a list, never through a shell,
    // stopped once boundMs have passed (-1: no bound). Throws
    // APIException(InvalidOperation) when the program's end stopped it or
    // had come before it started.
    Run run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
            int boundMs = -1);

    // The program's end.
    void end();
    bool ending() const;

private:
    void admit(QProcess* process, const QString& name);
    void forget(QProcess* process);

    mutable std::mutex _mutex;
    bool _ending = false;
    std::set<QProcess*> _running;
};

} // namespace sarvik::backend
