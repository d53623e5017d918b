#include "sarvik/backend/server/private/ChildProcesses.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/common/APIException.h"

#include <QDebug>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTimer>

namespace sarvik::backend {

namespace {

// On the process's own thread, which waits for it in its event loop.
void stopProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    QTimer::singleShot(ChildProcesses::KillAfterMs, &process, [&process] { process.kill(); });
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
    QProcess process;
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
    if (started)
        loop.exec();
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
            [process] {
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
