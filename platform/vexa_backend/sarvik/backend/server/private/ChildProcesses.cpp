#include "sarvik/backend/server/private/ChildProcesses.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/common/APIException.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>

#include <cerrno>
#include <chrono>
#include <thread>

#include <signal.h>
#include <unistd.h>

namespace sarvik::backend {

namespace {

// The tool's process group, its id the tool's own process id, and since
// when it was told to end.
struct Group
{
    pid_t id = 0;
    QElapsedTimer terminated;
};

// A tool in a process group of its own: what it starts in turn (a wrapper's
// pg_dump) is in it too, and the stop reaches all of it.
class GroupedProcess : public QProcess
{
public:
    Group group;

protected:
    // In the child between fork and exec, where setpgid is safe.
    void setupChildProcess() override { ::setpgid(0, 0); }
};

void signalGroup(const Group& group, int signal)
{
    if (group.id > 0)
        ::kill(-group.id, signal);
}

bool groupRuns(const Group& group)
{
    return group.id > 0 && (::kill(-group.id, 0) == 0 || errno == EPERM);
}

void terminateGroup(Group& group)
{
    if (group.terminated.isValid())
        return;
    group.terminated.start();
    signalGroup(group, SIGTERM);
}

// On the process's own thread, which waits for it in its event loop.
void stopProcess(GroupedProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    terminateGroup(process.group);
    QTimer::singleShot(ChildProcesses::KillAfterMs, &process, [&process] { signalGroup(process.group, SIGKILL); });
}

// What the tool left running in its group does not outlive its run: told
// to end, and killed once KillAfterMs passed since it was.
void endGroup(Group& group)
{
    if (!groupRuns(group))
        return;
    terminateGroup(group);
    while (groupRuns(group) && group.terminated.elapsed() < ChildProcesses::KillAfterMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    signalGroup(group, SIGKILL);
}

[[noreturn]] void refuseAtTheEnd(const QString& text)
{
    throw common::APIException(common::APIException::InvalidOperation, text);
}

} // namespace

ChildProcesses::Run ChildProcesses::run(const QString& program, const QStringList& arguments,
                                        const QProcessEnvironment& environment, int boundMs)
{
    const QString name = QFileInfo(program).fileName();
    GroupedProcess process;
    process.setProcessEnvironment(environment);
    admit(&process, name);
    const auto leave = qScopeGuard([&] { forget(&process); });
    // The end's stop comes to this thread as an event: the wait is a loop.
    QEventLoop loop;
    QObject::connect(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop, &QEventLoop::quit);
    if (boundMs >= 0)
        QTimer::singleShot(boundMs, &process, [&process] { stopProcess(process); });
    process.start(program, arguments);
    process.closeWriteChannel();
    const bool started = process.waitForStarted(-1);
    if (started) {
        process.group.id = pid_t(process.processId());
        loop.exec();
        endGroup(process.group);
    }
    Run outcome;
    outcome.succeeded = started && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!outcome.succeeded && ending())
        refuseAtTheEnd(QStringLiteral("The program ends: %1 was stopped.").arg(name));
    outcome.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    outcome.errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (outcome.errors.isEmpty() && !outcome.succeeded)
        outcome.errors = process.errorString();
    return outcome;
}

void ChildProcesses::end()
{
    const std::lock_guard<std::mutex> lock(_mutex);
    _ending = true;
    for (QProcess* process : _running) {
        QMetaObject::invokeMethod(
            process,
            [process = static_cast<GroupedProcess*>(process)] {
                if (process->state() == QProcess::NotRunning)
                    return;
                qCInfo(lcVexaBackend).noquote() << QStringLiteral("The program ends: %1 (process %2) is stopped.")
                                                       .arg(QFileInfo(process->program()).fileName())
                                                       .arg(process->processId());
                stopProcess(*process);
            },
            Qt::QueuedConnection);
    }
}

bool ChildProcesses::ending() const
{
    const std::lock_guard<std::mutex> lock(_mutex);
    return _ending;
}

void ChildProcesses::admit(QProcess* process, const QString& name)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    if (_ending)
        refuseAtTheEnd(QStringLiteral("The program ends: %1 was not started.").arg(name));
    _running.insert(process);
}

void ChildProcesses::forget(QProcess* process)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    _running.erase(process);
}

} // namespace sarvik::backend
