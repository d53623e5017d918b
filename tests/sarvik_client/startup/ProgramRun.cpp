/*
 * Starts the client as a child process, follows it through its log files and standard error, and
 * clears up after it. The constructor prepares an environment that start hands to the process, so
 * a test adds its own variables between the two. The text waits share one polling loop, and
 * standard error gathers in errorText, from which the socket is cut. The static helpers need no
 * run: they judge a log's end line, query porvane_sim and write a scenario.
 */
#include "ProgramRun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/types.h>
#include <unistd.h>

#include <csignal>

const QString ProgramRun::Offered = QStringLiteral("The simulated devices are offered to porvane_sim at ");

ProgramRun::ProgramRun(const QString& home) : home(home)
{
    // Values from the tester's own session would change what is logged, where the key file lies or
    // which devices are played. A test that wants one inserts it again before start.
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("VEXA_SIM_SCENARIO"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("TMPDIR"), home);
}

ProgramRun::~ProgramRun()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        // The segment counts as attached until the process is gone, so the wait must come before
        // the removal.
        process.waitForFinished();
        removeLeftSegment();
    }
}

QString ProgramRun::keyFileIn(const QString& runtime)
{
    return runtime + QStringLiteral("/vexa-single-instance-check-") + QString::number(::geteuid());
}

void ProgramRun::removeLeftSegment() const
{
    const QString runtime = environment.contains(QStringLiteral("XDG_RUNTIME_DIR"))
        ? environment.value(QStringLiteral("XDG_RUNTIME_DIR"))
        : home + QStringLiteral("/data/Quessel Solutions/Vexa/runtime");
    // ftok works on the existing key file and gives -1 without it; then there is nothing to look
    // up.
    const key_t key = ::ftok(QFile::encodeName(keyFileIn(runtime)).constData(), 'Q');
    // Size 0 without IPC_CREAT only finds a segment, and never makes one.
    const int id = key == -1 ? -1 : ::shmget(key, 0, 0);
    struct shmid_ds info
    {
    };
    // A segment that a live process is attached to, or that another user owns, stays.
    if (id != -1 && ::shmctl(id, IPC_STAT, &info) == 0 && info.shm_nattch == 0 && info.shm_perm.uid == ::geteuid())
        ::shmctl(id, IPC_RMID, nullptr);
}

void ProgramRun::start(const QStringList& arguments)
{
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PORVANE_CLIENT_PATH), arguments);
    QVERIFY(process.waitForStarted());
}

QString ProgramRun::logFolder() const
{
    return home + QStringLiteral("/data/Quessel Solutions/Vexa/logs");
}

QString ProgramRun::logs(const QString& folder, const QString& prefix)
{
    QString text;
    // A missing folder gives an empty text, and a file that cannot be opened is skipped.
    for (const QFileInfo& file : QDir(folder).entryInfoList({prefix + QLatin1Char('*')}, QDir::Files)) {
        QFile log(file.filePath());
        if (log.open(QIODevice::ReadOnly))
            text += QString::fromLocal8Bit(log.readAll());
    }
    return text;
}

QString ProgramRun::defaultLog() const
{
    return logs(logFolder(), QStringLiteral("vexa_"));
}

bool ProgramRun::waitForLog(const QString& text, int timeoutMs) const
{
    return waitFor([&] { return defaultLog().contains(text); }, timeoutMs);
}

bool ProgramRun::waitForStandardError(const QString& text, int timeoutMs)
{
    return waitFor([&] { return standardError().contains(text); }, timeoutMs);
}

bool ProgramRun::waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (condition())
            return true;
        // qWait keeps the event loop running between the checks.
        QTest::qWait(100);
    }
    return false;
}

QString ProgramRun::endLine(const QString& log)
{
    static const QRegularExpression line(
        QStringLiteral("The program ends (\\d+) ms after its end began \\(its bound: (\\d+) ms\\)"));
    return line.match(log).captured(0);
}

QString ProgramRun::endPastItsBound(const QString& log)
{
    const QString line = endLine(log);
    if (line.isEmpty())
        return log;
    static const QRegularExpression numbers(QStringLiteral("\\d+"));
    // The line holds two numbers, the time taken first: 12000 ms against a bound of 10000 passes
    // (up to 15000), 15001 returns the line.
    auto found = numbers.globalMatch(line);
    const int took = found.next().captured(0).toInt();
    const int bound = found.next().captured(0).toInt();
    // Its own waits keep the bound; a loaded machine's scheduling may add a little.
    constexpr int LoadedMachineMs = 5000;
    return took <= bound + LoadedMachineMs ? QString() : line;
}

QString ProgramRun::standardError()
{
    // Reading empties the process's buffer, so earlier output is kept in errorText and each call
    // returns everything so far.
    errorText += QString::fromLocal8Bit(process.readAllStandardError());
    return errorText;
}

QString ProgramRun::offeredSocket()
{
    // Call this once Offered has been seen; the cut relies on finding it.
    const QString text = standardError();
    const QString after = text.mid(text.indexOf(Offered) + Offered.size());
    return after.left(after.indexOf(QLatin1Char('\n'))).trimmed();
}

// Only for a running process: the id is 0 otherwise, which kill takes as the caller's own process
// group.
void ProgramRun::signal(int number)
{
    ::kill(static_cast<pid_t>(process.processId()), number);
}

std::optional<QString> ProgramRun::askSim(const QString& socket, const QStringList& request)
{
    QProcess sim;
    sim.start(QStringLiteral(PORVANE_SIM_PATH), QStringList{QStringLiteral("--socket"), socket} + request);
    // A failed start, a timeout, a crash and a non-zero exit code all give nullopt, which differs
    // from a success that printed nothing.
    if (!sim.waitForFinished(30000) || sim.exitStatus() != QProcess::NormalExit || sim.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(sim.readAllStandardOutput());
}

void ProgramRun::writeBusyScenario(const QString& path, int controllers, int everyMs)
{
    QStringList entries;
    QStringList doors;
    for (int i = 1; i <= controllers; ++i) {
        entries << QStringLiteral(R"({"serial": "BS-%1", "name": "Hall %1", "type": "M2", "ip": "10.41.0.%2",
                                     "netmask": "255.255.255.0", "gateway": "10.41.0.1", "udpPort": 5000,
                                     "doors": [{"name": "Door %1", "readers": [1, 2]}]})")
                       .arg(i)
                       .arg(10 + i);
        doors << QStringLiteral("\"Door %1\"").arg(i);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The access group's door names must match those of the controllers. The two lists fill %1 and
    // %2 in one call, which leaves %3 for everyMs.
    file.write(QStringLiteral(R"({"seed": 5, "controllers": [%1], "departments": ["Office"],
                                  "accessGroups": [{"name": "Staff", "doors": [%2]}],
                                  "users": [{"firstName": "Ada", "lastName": "Aster", "department": "Office",
                                             "accessGroup": "Staff", "cards": [510001]}],
                                  "traffic": {"everyMs": %3, "cards": [510002]}})")
                   .arg(entries.join(QLatin1Char(',')), doors.join(QLatin1Char(',')))
                   .arg(everyMs)
                   .toUtf8());
}
