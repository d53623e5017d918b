#include "NamedLost.h"
#include "ProgramRun.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace {

const QString upAndRunning = QStringLiteral("LIFECYCLE: disconnected entered");

// Another program's connection that holds the SQLite file's write lock.
class FileLock
{
public:
    explicit FileLock(const QString& path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        held = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~FileLock() { release(); }
    void release()
    {
        if (!QSqlDatabase::contains(name))
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    bool held = false;

private:
    const QString name = QStringLiteral("another-program");
};

// The first column of the query's first row on a connection of its own
// (-1 when it cannot be read).
int countIn(const QString& database, const QString& query)
{
    const QString name = QStringLiteral("counting");
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(database);
        QSqlQuery read(db);
        if (db.open() && read.exec(query) && read.next())
            count = read.value(0).toInt();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

mode_t modeOf(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

// The single-instance record as the program lays it out.
struct InstanceRecord
{
    quint8 focusRequest = 0;
    quint8 unused[7] = {};
    qint64 heartbeat = 0;
};

// Made by another user (nobody) at the key: open to everyone, with a live
// heartbeat, as one would plant it to keep the program from starting. Its id,
// or -1.
// A segment at the key that another user owns: made here, then handed over,
// which its creator may do without any privilege. Returns its id, or -1 with
// the reason in failure.
int plantSegmentOfAnotherUser(key_t key, const InstanceRecord& record, QString& failure)
{
    const int id = ::shmget(key, sizeof record, IPC_CREAT | IPC_EXCL | 0666);
    if (id == -1) {
        failure = QStringLiteral("shmget: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return -1;
    }
    void* memory = ::shmat(id, nullptr, 0);
    if (memory != reinterpret_cast<void*>(-1)) {
        std::memcpy(memory, &record, sizeof record);
        ::shmdt(memory);
    }
    struct shmid_ds info
    {
    };
    ::shmctl(id, IPC_STAT, &info);
    // Not every user exists in every container's user namespace.
    for (const uid_t other : {uid_t(65534), uid_t(1), uid_t(2), uid_t(1000)}) {
        if (other == ::geteuid())
            continue;
        info.shm_perm.uid = other;
        info.shm_perm.gid = other;
        if (::shmctl(id, IPC_SET, &info) == 0)
            return id;
        failure = QStringLiteral("handing over to %1: %2").arg(other).arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ::shmctl(id, IPC_RMID, nullptr);
    return -1;
}

} // namespace

// The program as a user starts it, on a fresh home folder: it runs until
// closed, once per user; its log follows "--logfile" and "--loglevel".
class ClientStartupTest : public QObject
{
    Q_OBJECT

    // A killed run leaves its single-instance segment behind, keyed by its key
    // file's inode. Homes live as long as the test, so a later run's key file
    // never reuses that inode and meets the segment, fresh heartbeat and all.
    QString newHome()
    {
        homes.push_back(std::make_unique<QTemporaryDir>());
        return homes.back()->path();
    }

    std::vector<std::unique_ptr<QTemporaryDir>> homes;
    // The instance the command line's answers must not disturb.
    std::unique_ptr<ProgramRun> running;

private slots:
    // What the program creates must be owner-only despite the usual umask.
    void initTestCase() { ::umask(022); }
    void cleanupTestCase() { running.reset(); }

    // The program holds the objects of all our libraries: one of them loaded
    // as well would run its static registrations a second time, on copies.
    void loadsNoLibraryOfOurs()
    {
        QProcess loader;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
        loader.setProcessEnvironment(environment);
        loader.start(QStringLiteral(PORVANE_CLIENT_PATH), QStringList());
        QVERIFY(loader.waitForFinished(30000));
        const QString listed = QString::fromLocal8Bit(loader.readAllStandardOutput());
        QVERIFY2(listed.contains(QStringLiteral("libQt5Core")), qPrintable(listed));
        const QString ours = QDir(QStringLiteral(PORVANE_LIBRARY_DIR)).canonicalPath() + QLatin1Char('/');
        QVERIFY2(!listed.contains(ours), qPrintable(listed));
    }

    void secondInstanceBringsTheFirstForward()
    {
        const QString home = newHome();
        // A user's session has its runtime folder.
        const QString runtime = home + QStringLiteral("/runtime");
        QVERIFY(QDir().mkpath(runtime));
        QCOMPARE(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
        ProgramRun first(home);
        first.environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        first.start({QStringLiteral("--loglevel"), QStringLiteral("debug")});
        QVERIFY2(first.waitForStandardError(upAndRunning), qPrintable(first.standardError()));

        // At the default log level its one line says what happened.
        ProgramRun second(home);
        second.environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        second.start();
        QVERIFY(second.process.waitForFinished(30000));
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 0);
        QCOMPARE(second.standardError(),
                 QStringLiteral("Porvane is already running; its window was brought forward.\n"));
        QVERIFY(first.waitForStandardError(QStringLiteral("Single instance focus request received."), 15000));
        QCOMPARE(first.process.state(), QProcess::Running);
    }

    // The command line is answered before any window, and before the guard
    // could bring a running instance forward: the usage and the version on
    // standard output, a refused option on standard error with the usage.
    // Options the program knows, in any case, run on to the guard.
    void commandLineIsAnswered_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("inStandardOutput");
        QTest::addColumn<QStringList>("inStandardError");

        const QString usage = QStringLiteral("Usage: %1 [options]").arg(QStringLiteral(PORVANE_CLIENT_PATH));
        const QStringList options{usage,
                                  QStringLiteral("--demo"),
                                  QStringLiteral("--username <name>"),
                                  QStringLiteral("--multipleinstances"),
                                  QStringLiteral("--loglevel <level>"),
                                  QStringLiteral("-h, --help"),
                                  QStringLiteral("-v, --version")};
        const QString version = QStringLiteral("Porvane " PORVANE_VERSION "\n");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << options << QStringList();
        QTest::newRow("-h, after other options") << QStringList{"--demo", "-h"} << 0 << options << QStringList();
        QTest::newRow("--HELP, any case") << QStringList{"--HELP"} << 0 << options << QStringList();
        QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringList{version} << QStringList();
        QTest::newRow("a value that reads as --help is the value's")
            << QStringList{"--password", "--help", "-v"} << 0 << QStringList{version} << QStringList();
        QTest::newRow("an unknown option")
            << QStringList{"--demo", "--colour"} << 2 << QStringList()
            << QStringList{QStringLiteral("Unknown option 'colour'.\n\n") + usage, "--keepcache"};
        QTest::newRow("a single dash") << QStringList{"-demo"} << 2 << QStringList()
                                       << QStringList{QStringLiteral("Unknown options: d, e, m, o."), usage};
        QTest::newRow("a value missing") << QStringList{"--keepcache", "--username"} << 2 << QStringList()
                                         << QStringList{QStringLiteral("Missing value after '--username'."), usage};
        QTest::newRow("known options run on")
            << QStringList{"--LogLevel", "info",   "--Demo",       "--keepcache", "--THREADWATCHER", "--lastuser",
                           "--username", "keeper", "--connection", "Site",        "--password",      "-x"}
            << 0 << QStringList()
            << QStringList{QStringLiteral("Porvane is already running; its window was brought forward.")};
    }

    void commandLineIsAnswered()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, inStandardOutput);
        QFETCH(QStringList, inStandardError);

        // A user's session has its runtime folder: nothing else is said.
        if (!running) {
            const QString home = newHome();
            QVERIFY(QDir().mkpath(home + QStringLiteral("/runtime")));
            QCOMPARE(::chmod(QFile::encodeName(home + QStringLiteral("/runtime")).constData(), 0700), 0);
            running = std::make_unique<ProgramRun>(home);
            running->environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
            running->start({QStringLiteral("--loglevel"), QStringLiteral("debug")});
            QVERIFY2(running->waitForStandardError(upAndRunning), qPrintable(running->standardError()));
        }
        ProgramRun run(running->home);
        run.environment = running->environment;
        run.start(arguments);
        QVERIFY(run.process.waitForFinished(30000));
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QTEST(run.process.exitCode(), "exitCode");
        const QString output = QString::fromLocal8Bit(run.process.readAllStandardOutput());
        const QString errors = run.standardError();
        for (const QString& text : inStandardOutput)
            QVERIFY2(output.contains(text), qPrintable(output));
        if (inStandardOutput.isEmpty())
            QCOMPARE(output, QString());
        for (const QString& text : inStandardError)
            QVERIFY2(errors.contains(text), qPrintable(errors));
        if (inStandardError.isEmpty())
            QCOMPARE(errors, QString());
        QCOMPARE(running->process.state(), QProcess::Running);
    }

    // Quick starts write on in their minute's file: the first line each start
    // writes names it (the program, its version, its process and the time),
    // so that every file begins with one.
    void everyStartIsNamedInTheLog()
    {
        const QString home = newHome();
        const QString scenario = home + QStringLiteral("/scenario.json");
        QFile file(scenario);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"controllers": []})");
        file.close();
        QList<qint64> processes;
        for (const QString& argument :
             {QStringLiteral("--version"), QStringLiteral("--demo"), QStringLiteral("--help")}) {
            ProgramRun run(home);
            // The demonstration refuses a scenario: a line after its start's.
            run.environment.insert(QStringLiteral("VEXA_SIM_SCENARIO"), scenario);
            run.start({argument});
            processes << run.process.processId();
            QVERIFY(run.process.waitForFinished(30000));
            QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        }

        static const QRegularExpression named(
            QStringLiteral("\\[info\\] Porvane (\\S+) starts: process (\\d+), at (\\S+)\\.$"));
        QList<qint64> starts;
        QStringList order;
        const QFileInfoList logs =
            QDir(ProgramRun(home).logFolder()).entryInfoList({QStringLiteral("vexa_*")}, QDir::Files, QDir::Name);
        QVERIFY(!logs.isEmpty());
        for (const QFileInfo& each : logs) {
            QFile log(each.filePath());
            QVERIFY(log.open(QIODevice::ReadOnly));
            const QStringList lines =
                QString::fromLocal8Bit(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QVERIFY2(!lines.isEmpty() && named.match(lines.first()).hasMatch(),
                     qPrintable(lines.join(QLatin1Char('\n'))));
            for (const QString& line : lines) {
                const QRegularExpressionMatch match = named.match(line);
                if (match.hasMatch()) {
                    QCOMPARE(match.captured(1), QStringLiteral(PORVANE_VERSION));
                    QVERIFY2(QDateTime::fromString(match.captured(3), Qt::ISODateWithMs).isValid(), qPrintable(line));
                    starts << match.captured(2).toLongLong();
                    order << QStringLiteral("start");
                } else if (line.contains(QLatin1String("--demo opens the built-in demonstration"))) {
                    order << QStringLiteral("refusal");
                }
            }
        }
        QCOMPARE(starts, processes);
        QCOMPARE(order, (QStringList{"start", "start", "refusal", "start"}));
    }

    // A killed instance leaves its segment behind; a hung one still holds it
    // and is stopped by the next start, which stops no other process: a copy
    // running on another home goes on.
    void deadOrHungInstanceDoesNotBlockTheNext_data()
    {
        QTest::addColumn<int>("signalNumber");

        QTest::newRow("killed") << int(SIGKILL);
        QTest::newRow("hung") << int(SIGSTOP);
    }

    void deadOrHungInstanceDoesNotBlockTheNext()
    {
        QFETCH(int, signalNumber);

        ProgramRun elsewhere(newHome());
        elsewhere.start({QStringLiteral("--loglevel"), QStringLiteral("debug")});
        QVERIFY2(elsewhere.waitForStandardError(upAndRunning), qPrintable(elsewhere.standardError()));
        const QString home = newHome();
        ProgramRun first(home);
        first.start({QStringLiteral("--loglevel"), QStringLiteral("debug")});
        QVERIFY2(first.waitForStandardError(upAndRunning), qPrintable(first.standardError()));
        first.signal(signalNumber);
        if (signalNumber == SIGSTOP)
            QTest::qWait(5200);
        else // gone for good, its segment no longer attached, as after a real crash
            QVERIFY(first.process.waitForFinished(15000));

        ProgramRun second(home);
        second.start({QStringLiteral("--loglevel"), QStringLiteral("debug")});
        QVERIFY2(second.waitForStandardError(upAndRunning), qPrintable(second.standardError()));
        QVERIFY(first.process.state() == QProcess::NotRunning || first.process.waitForFinished(15000));
        QCOMPARE(first.process.exitStatus(), QProcess::CrashExit);
        QCOMPARE(second.process.state(), QProcess::Running);
        QVERIFY2(!elsewhere.process.waitForFinished(1000) && elsewhere.process.state() == QProcess::Running,
                 qPrintable(second.standardError()));
    }

    // A signal to end (kill, Ctrl+C, a hang-up) takes the way closing the
    // window does: the backend is de-initialised, the simulator's socket, the
    // database's -wal and -shm files and the single-instance key file go, and
    // the exit status is 0. A second signal ends the program at once. A
    // hang-up ignored when the program started (as under nohup) stays
    // ignored.
    void signalsEndTheProgramInOrder_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("twice");
        QTest::addColumn<bool>("startedIgnoringHangUp");

        QTest::newRow("SIGTERM") << int(SIGTERM) << false << false;
        QTest::newRow("SIGINT") << int(SIGINT) << false << false;
        QTest::newRow("SIGHUP") << int(SIGHUP) << false << false;
        QTest::newRow("SIGTERM, then SIGINT") << int(SIGTERM) << true << false;
        QTest::newRow("SIGHUP ignored since the start, then SIGTERM") << int(SIGTERM) << false << true;
    }

    void signalsEndTheProgramInOrder()
    {
        QFETCH(int, signalNumber);
        QFETCH(bool, twice);
        QFETCH(bool, startedIgnoringHangUp);

        const QString home = newHome();
        const QString runtime = home + QStringLiteral("/runtime");
        QVERIFY(QDir().mkpath(runtime));
        QCOMPARE(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
        ProgramRun run(home);
        run.environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        // The program inherits the ignored hang-up, as from nohup.
        const auto hangUp = startedIgnoringHangUp ? std::signal(SIGHUP, SIG_IGN) : SIG_ERR;
        run.start({QStringLiteral("--loglevel"), QStringLiteral("debug"), QStringLiteral("--demo")});
        if (hangUp != SIG_ERR)
            std::signal(SIGHUP, hangUp);
        QVERIFY2(run.waitForStandardError(QStringLiteral("LIFECYCLE: waitingForLogin entered"), 60000),
                 qPrintable(run.standardError()));
        QVERIFY2(run.waitForStandardError(ProgramRun::Offered), qPrintable(run.standardError()));
        const QString socket = run.offeredSocket();
        QVERIFY2(QFileInfo(socket).path() == runtime && QFileInfo::exists(socket), qPrintable(socket));
        const QString database = home + QStringLiteral("/data/Quessel Solutions/Vexa/demo/demo.db3");
        QVERIFY(QFileInfo::exists(database + QStringLiteral("-wal")));
        QVERIFY(QFileInfo::exists(ProgramRun::keyFileIn(runtime)));

        if (startedIgnoringHangUp)
            run.signal(SIGHUP);
        run.signal(signalNumber);
        if (twice) {
            QVERIFY2(run.waitForStandardError(QStringLiteral("SIGTERM received")), qPrintable(run.standardError()));
            run.signal(SIGINT);
            QVERIFY(run.process.waitForFinished(30000));
            QCOMPARE(run.process.exitStatus(), QProcess::CrashExit);
            run.removeLeftSegment();
            return;
        }
        QVERIFY(run.process.waitForFinished(60000));
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 0);
        QVERIFY2(run.defaultLog().contains(QStringLiteral("Backend de-initialised.")), qPrintable(run.defaultLog()));
        QCOMPARE(run.standardError().contains(QStringLiteral("SIGHUP received")), signalNumber == SIGHUP);
        QVERIFY(!QFileInfo::exists(socket));
        QVERIFY(!QFileInfo::exists(ProgramRun::keyFileIn(runtime)));
        QVERIFY(QFileInfo::exists(database));
        for (const QString& left : {QStringLiteral("-wal"), QStringLiteral("-shm")})
            QVERIFY2(!QFileInfo::exists(database + left), qPrintable(left));
    }

    // Another program holds the SQLite file's write lock while controllers'
    // events wait for the store, longer than the end may take: SIGTERM
    // still ends the program in order, within the end's bound, however many
    // controllers wait: exit status 0, the socket gone, what waits logged as
    // lost, in the log file too, also when tasks stuck behind the lock are
    // left running at the deadline. A start on the same home meanwhile waits
    // for that end and then runs.
    void anEndBehindABusyStoreKeepsItsBound()
    {
        const QString home = newHome();
        const QString scenario = home + QStringLiteral("/scenario.json");
        ProgramRun::writeBusyScenario(scenario, 8);
        ProgramRun first(home);
        first.environment.insert(QStringLiteral("VEXA_SIM_SCENARIO"), scenario);
        const QStringList arguments{QStringLiteral("--loglevel"), QStringLiteral("debug"),
                                    QStringLiteral("--connection"), QStringLiteral("Local database")};
        first.start(arguments);
        QVERIFY2(first.waitForStandardError(ProgramRun::Offered, 60000), qPrintable(first.standardError()));
        const QString socket = first.offeredSocket();
        QVERIFY2(QFileInfo::exists(socket), qPrintable(socket));

        FileLock lock(home + QStringLiteral("/data/Quessel Solutions/Vexa/database/vexa.sqlite"));
        QVERIFY(lock.held);
        // Behind the lock each write the writer had queued first takes the busy timeout: on a loaded machine the
        // states of eight controllers may come before the first event.
        QVERIFY2(
            first.waitForStandardError(QStringLiteral("The store does not take the events of the controller"), 150000),
            qPrintable(first.standardError()));
        first.signal(SIGTERM);
        QVERIFY2(first.waitForStandardError(QStringLiteral("LIFECYCLE: closing entered")),
                 qPrintable(first.standardError()));
        ProgramRun second(home);
        second.environment.insert(QStringLiteral("VEXA_SIM_SCENARIO"), scenario);
        second.start(arguments);

        QVERIFY2(first.process.waitForFinished(120000), qPrintable(first.standardError()));
        lock.release();
        QCOMPARE(first.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.process.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(socket));
        const QString log = first.standardError();
        QVERIFY2(log.contains(QStringLiteral("The program ends while events of the controller")), qPrintable(log));
        const QString late = ProgramRun::endPastItsBound(log);
        QVERIFY2(late.isEmpty(), qPrintable(late));
        // The log file has them too, however the process ended.
        const QString file = first.defaultLog();
        QVERIFY2(file.contains(QStringLiteral("The program ends while events of the controller")), qPrintable(file));
        QVERIFY2(file.contains(ProgramRun::endLine(log)), qPrintable(file));

        QVERIFY2(second.waitForStandardError(QStringLiteral("Porvane is ending; it starts again once that has ended.")),
                 qPrintable(second.standardError()));
        QVERIFY2(second.waitForStandardError(QStringLiteral("LIFECYCLE: initializing entered"), 60000),
                 qPrintable(second.standardError()));
        QCOMPARE(second.process.state(), QProcess::Running);
    }

    void anEndStoresWhatWaitsOnceTheLockIsReleased_data()
    {
        QTest::addColumn<int>("releasedAfterMs");
        QTest::addColumn<bool>("everything");
        QTest::newRow("3 s into the end") << 3000 << true;
        QTest::newRow("5 s into the end") << 5000 << true;
        // A second before the bound: how much is written by then is the machine's speed.
        QTest::newRow("7 s into the end") << 7000 << false;
    }

    // Twenty controllers' cards wait behind another program's lock of the
    // SQLite file when SIGTERM comes; the lock is released within the end's
    // bound: what the store takes by then is stored (every card, with time
    // enough), what it did not take is named lost, no card silently, and the
    // end keeps its bound.
    void anEndStoresWhatWaitsOnceTheLockIsReleased()
    {
        QFETCH(int, releasedAfterMs);
        QFETCH(bool, everything);
        constexpr int Controllers = 20;
        const QString home = newHome();
        const QString scenario = home + QStringLiteral("/scenario.json");
        // The traffic's first card comes an hour in: the cards are the test's own.
        ProgramRun::writeBusyScenario(scenario, Controllers, 3600 * 1000);
        ProgramRun run(home);
        run.environment.insert(QStringLiteral("VEXA_SIM_SCENARIO"), scenario);
        run.start({QStringLiteral("--loglevel"), QStringLiteral("debug"), QStringLiteral("--connection"),
                   QStringLiteral("Local database")});
        QVERIFY2(run.waitForStandardError(ProgramRun::Offered, 60000), qPrintable(run.standardError()));
        const QString socket = run.offeredSocket();
        const QString database = home + QStringLiteral("/data/Quessel Solutions/Vexa/database/vexa.sqlite");
        // The installation is uploaded to every controller first.
        QVERIFY(ProgramRun::waitFor(
            [&] {
                return countIn(database,
                               QStringLiteral("SELECT COUNT(*) FROM e_upload_transaction WHERE finished "
                                              "IS NOT NULL"))
                    == Controllers;
            },
            120000));
        QStringList readers; // the first of each controller's
        const QRegularExpression reader(QStringLiteral("^reader (\\d+) .* controller \\d+ input 1 "),
                                        QRegularExpression::MultilineOption);
        for (auto it = reader.globalMatch(ProgramRun::askSim(socket, {QStringLiteral("list")}).value_or(QString()));
             it.hasNext();)
            readers << it.next().captured(1);
        QCOMPARE(readers.size(), Controllers);
        const int first = countIn(database, QStringLiteral("SELECT COUNT(*) FROM e_event"));
        QVERIFY(first >= 0);
        quint64 card = 900000;
        // How long this machine's program takes to store a card of each controller, now, read as a poll
        // of the file sees it (so a little longer).
        QElapsedTimer storing;
        storing.start();
        for (const QString& each : std::as_const(readers))
            QVERIFY(ProgramRun::askSim(socket, {QStringLiteral("present"), each, QString::number(++card)}));
        QVERIFY(ProgramRun::waitFor(
            [&] { return countIn(database, QStringLiteral("SELECT COUNT(*) FROM e_event")) >= first + Controllers; },
            120000));
        const qint64 storingMs = std::max<qint64>(1, storing.elapsed());
        const int before = countIn(database, QStringLiteral("SELECT COUNT(*) FROM e_event"));

        FileLock lock(database);
        QVERIFY(lock.held);
        for (const QString& each : std::as_const(readers)) {
            for (int i = 0; i < 2; ++i)
                QVERIFY(ProgramRun::askSim(socket, {QStringLiteral("present"), each, QString::number(++card)}));
        }
        QElapsedTimer sinceSignal;
        sinceSignal.start();
        run.signal(SIGTERM);
        QTest::qWait(int(qMax<qint64>(0, releasedAfterMs - sinceSignal.elapsed())));
        lock.release();
        const qint64 releasedAt = sinceSignal.elapsed();

        QVERIFY2(run.process.state() == QProcess::NotRunning || run.process.waitForFinished(60000),
                 qPrintable(run.standardError()));
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 0);
        const int stored = countIn(database, QStringLiteral("SELECT COUNT(*) FROM e_event")) - before;
        const QString log = run.standardError();
        // What the devices reported: a task of the window's that waits behind the
        // busy store (the purge of expired editing locks) may be left behind,
        // and is named so.
        QStringList lines = log.split(QLatin1Char('\n')).filter(QStringLiteral(" lost"));
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const QString& line) {
                                       return line.contains(QStringLiteral("The end goes on without waiting longer"));
                                   }),
                    lines.end());
        const NamedLost lost = NamedLost::in(lines);
        QVERIFY2(stored > 0, "the end no longer tried once the store took writes again");
        // The time left to the end's last writes once the lock went (its 10 s bound less the 2 s that closing
        // keeps and a round of its tries, 250 ms) holds half as many cards as the program stored in that time
        // before.
        const qint64 spareMs = 10000 - 2000 - 250 - releasedAt;
        const int due =
            int(std::min<qint64>(2 * Controllers, std::max<qint64>(0, spareMs) * Controllers / (2 * storingMs)));
        QVERIFY2(stored >= due,
                 qPrintable(QStringLiteral("%1 of %2 stored, %3 ms to spare, %4 ms to store %5 before")
                                .arg(stored)
                                .arg(due)
                                .arg(spareMs)
                                .arg(storingMs)
                                .arg(Controllers)));
        // Events a job still storing as the end named them lost may land too.
        QVERIFY2(stored + lost.events >= 2 * Controllers, qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(lost.reports.filter(QStringLiteral("cameras' recording of the event")), lost.reports);
        QCOMPARE(lost.others, QStringList());
        if (everything)
            QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
        const QString late = ProgramRun::endPastItsBound(log);
        QVERIFY2(late.isEmpty(), qPrintable(late));
    }

    void logOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("inDefaultLog");
        QTest::addColumn<QStringList>("notInDefaultLog");
        QTest::addColumn<QStringList>("inExtraLog");
        QTest::addColumn<QStringList>("inStandardError");
        QTest::addColumn<QStringList>("notInStandardError");

        const QString info = QStringLiteral("SSL Build version");
        const QString debug = QStringLiteral("Session started at");
        const QString extra = QStringLiteral("<extra>");
        // Nothing of the backend, built before the application object, may
        // need one meanwhile.
        const QString noApplication = QStringLiteral("without QApplication");
        QTest::newRow("defaults") << QStringList() << QStringList{info} << QStringList{debug} << QStringList()
                                  << QStringList() << QStringList{info, noApplication};
        QTest::newRow("debug, any case, both files")
            << QStringList{"--logfile", extra, "--loglevel", "DEBUG"} << QStringList{debug} << QStringList()
            << QStringList{debug} << QStringList{debug} << QStringList();
        QTest::newRow("an option in a value's place is none, and told")
            << QStringList{"--multipleinstances", "--logfile", extra}
            << QStringList{info, "The log option --logfile at position 2 is not read"} << QStringList() << QStringList()
            << QStringList{"The log option --logfile at position 2 is not read"} << QStringList();
        QTest::newRow("unknown level, once per sink")
            << QStringList{"--loglevel", "loud", "--logfile", extra} << QStringList{info} << QStringList{debug}
            << QStringList{info}
            << QStringList{"Invalid log level: loud\nInvalid log level: loud\nInvalid log level: loud\n",
                           "Log level set to loud"}
            << QStringList();
    }

    void logOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, inExtraLog);

        const QString home = newHome();
        const QString extraFolder = home + QStringLiteral("/extra");
        QVERIFY(QDir().mkpath(extraFolder));
        arguments.replaceInStrings(QStringLiteral("<extra>"), extraFolder + QStringLiteral("/run.log"));
        ProgramRun run(home);
        run.start(arguments);
        QVERIFY2(run.waitForLog(QStringLiteral("SSL Build version")), qPrintable(run.standardError()));
        QFETCH(QStringList, inDefaultLog);
        QFETCH(QStringList, inStandardError);
        const auto holdsAll = [](const QString& log, const QStringList& texts) {
            return std::all_of(texts.cbegin(), texts.cend(),
                               [&log](const QString& text) { return log.contains(text); });
        };
        // What the run is to write is awaited; what it must not write is looked for once that is there.
        (void)ProgramRun::waitFor(
            [&] {
                return holdsAll(run.defaultLog(), inDefaultLog)
                    && holdsAll(ProgramRun::logs(extraFolder, QStringLiteral("run_")), inExtraLog)
                    && holdsAll(run.standardError(), inStandardError);
            },
            30000);

        const QString defaultLog = run.defaultLog();
        const QString extraLog = ProgramRun::logs(extraFolder, QStringLiteral("run_"));
        const QString standardError = run.standardError();
        for (const QString& text : inDefaultLog)
            QVERIFY2(defaultLog.contains(text), qPrintable(text));
        QFETCH(QStringList, notInDefaultLog);
        for (const QString& text : notInDefaultLog)
            QVERIFY2(!defaultLog.contains(text), qPrintable(text));
        QCOMPARE(QDir(extraFolder).isEmpty(), inExtraLog.isEmpty());
        for (const QString& text : inExtraLog)
            QVERIFY2(extraLog.contains(text), qPrintable(text));
        for (const QString& text : inStandardError)
            QVERIFY2(standardError.contains(text), qPrintable(standardError));
        QFETCH(QStringList, notInStandardError);
        for (const QString& text : notInStandardError)
            QVERIFY2(!standardError.contains(text), qPrintable(standardError));
    }

    // On the local database or the demonstration's, waiting at log-in: every
    // file and folder the run made (settings, database with its WAL and shared
    // memory, both logs, the single-instance key files) is its user's only,
    // and the password given on the command line is in neither the process's
    // command line nor a log.
    void leavesNothingToOtherUsers_data()
    {
        QTest::addColumn<QStringList>("database");
        QTest::addColumn<QString>("file");

        QTest::newRow("local database") << QStringList{"--connection", "Local database"}
                                        << QStringLiteral("database/vexa.sqlite");
        QTest::newRow("demonstration") << QStringList{"--demo"} << QStringLiteral("demo/demo.db3");
    }

    void leavesNothingToOtherUsers()
    {
        QFETCH(QStringList, database);
        QFETCH(QString, file);

        const QString home = newHome();
        const QString secret = QStringLiteral("S3cret-from-the-command-line");
        ProgramRun run(home);
        // The log options first: they are read in pairs from the first argument.
        run.start(QStringList{"--password", secret, "--loglevel", "debug", "--logfile",
                              home + QStringLiteral("/extra/sub/run.log")}
                  + database);
        QVERIFY2(run.waitForStandardError(QStringLiteral("LIFECYCLE: waitingForLogin entered")),
                 qPrintable(run.standardError()));

        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(run.process.processId()));
        QVERIFY(commandLine.open(QIODevice::ReadOnly));
        const QByteArray shown = commandLine.readAll();
        QVERIFY(shown.contains("--password"));
        QVERIFY2(!shown.contains(secret.toLocal8Bit()), shown.constData());
        QVERIFY(!run.standardError().contains(secret));
        QVERIFY(!run.defaultLog().contains(secret));
        QVERIFY(!ProgramRun::logs(home + QStringLiteral("/extra/sub"), QStringLiteral("run_")).contains(secret));

        const QString vexa = home + QStringLiteral("/data/Quessel Solutions/Vexa/");
        const QString uid = QString::number(::geteuid());
        const QStringList expected{
            home + QStringLiteral("/config/Quessel Solutions/Vexa.conf"),
            vexa + file,
            vexa + file + QStringLiteral("-wal"),
            vexa + file + QStringLiteral("-shm"),
            vexa + QStringLiteral("runtime/vexa-single-instance-check-") + uid,
            vexa + QStringLiteral("runtime/vexa-single-instance-check-") + uid + QStringLiteral(".lock"),
        };
        for (const QString& each : expected)
            QVERIFY2(S_ISREG(modeOf(each)), qPrintable(each));
        QVERIFY(!run.defaultLog().isEmpty());
        QCOMPARE(QDir(home + QStringLiteral("/extra/sub")).entryList(QDir::Files).size(), 1);

        QStringList loose;
        QDirIterator each(home, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        while (each.hasNext()) {
            const QString path = each.next();
            const mode_t mode = modeOf(path);
            if ((mode & 07777) != (S_ISDIR(mode) ? 0700 : 0600))
                loose << QStringLiteral("%1 %2").arg(mode & 07777, 0, 8).arg(path);
        }
        QVERIFY2(loose.isEmpty(), qPrintable(loose.join(QLatin1Char('\n'))));
    }

    // The demonstration plays its own network: with a scenario named the
    // program says why it does not start, and makes no demonstration. Without
    // --demo the scenario is played.
    void demonstrationRefusesANamedScenario_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::newRow("--demo") << true;
        QTest::newRow("the scenario alone starts") << false;
    }

    void demonstrationRefusesANamedScenario()
    {
        QFETCH(bool, demo);
        const QString home = newHome();
        const QString scenario = home + QStringLiteral("/scenario.json");
        QFile file(scenario);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"controllers": [{"serial": "SC-1", "doors": [{"name": "Door", "readers": [1]}]}],
                       "traffic": {"everyMs": 1000, "cards": [1]}})");
        file.close();
        ProgramRun run(home);
        run.environment.insert(QStringLiteral("VEXA_SIM_SCENARIO"), scenario);
        const QString refusal = QStringLiteral("--demo opens the built-in demonstration");
        if (!demo) {
            run.start({QStringLiteral("--loglevel"), QStringLiteral("debug")});
            QVERIFY2(run.waitForStandardError(upAndRunning), qPrintable(run.standardError()));
            QVERIFY2(!run.standardError().contains(refusal), qPrintable(run.standardError()));
            return;
        }
        run.start({QStringLiteral("--demo")});
        QVERIFY(run.process.waitForFinished(30000));
        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 2);
        QVERIFY2(run.standardError().contains(
                     QStringLiteral("--demo opens the built-in demonstration, which plays no scenario, but "
                                    "VEXA_SIM_SCENARIO names %1.")
                         .arg(scenario)),
                 qPrintable(run.standardError()));
        // It ends before the application object exists, and runs no event loop.
        QVERIFY2(!run.standardError().contains(QStringLiteral("without QApplication")),
                 qPrintable(run.standardError()));
        QVERIFY(!QFileInfo::exists(home + QStringLiteral("/data/Quessel Solutions/Vexa/demo")));
    }

    // A link at a log's name, made before the program starts (for this minute
    // and the next: the names carry the opening time), is not followed: its
    // target is neither written nor created; the program runs and says why.
    void linkAtALogNameIsRefused_data()
    {
        QTest::addColumn<bool>("dailyLog");
        QTest::addColumn<bool>("dangling");

        QTest::newRow("daily log, link to a file") << true << false;
        QTest::newRow("--logfile, dangling link") << false << true;
    }

    void linkAtALogNameIsRefused()
    {
        QFETCH(bool, dailyLog);
        QFETCH(bool, dangling);

        const QString home = newHome();
        ProgramRun run(home);
        const QString extraFolder = home + QStringLiteral("/extra");
        const QString base =
            dailyLog ? run.logFolder() + QStringLiteral("/vexa") : extraFolder + QStringLiteral("/run");
        const QString target = home + QStringLiteral("/target");
        QVERIFY(QDir().mkpath(QFileInfo(base).path()));
        QVERIFY(QDir().mkpath(extraFolder));
        if (!dangling) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("untouched\n");
        }
        const QDateTime now = QDateTime::currentDateTime();
        for (const QDateTime& opened : {now, now.addSecs(60)}) {
            const QString name = base + opened.toString(QStringLiteral("_yyyy-MM-dd_HH-mm"));
            QVERIFY(QFile::link(target, name));
        }

        run.start({"--loglevel", "debug", "--logfile", extraFolder + QStringLiteral("/run")});
        QVERIFY2(run.waitForStandardError(upAndRunning), qPrintable(run.standardError()));
        const QString warning = QStringLiteral("Cannot initialize file logging: Cannot open the log file %1_");
        QVERIFY2(run.standardError().contains(warning.arg(base)), qPrintable(run.standardError()));
        QVERIFY(run.standardError().contains(QLatin1String(": it is a symbolic link")));
        // The other file has the warning too.
        const QString other = dailyLog ? ProgramRun::logs(extraFolder, QStringLiteral("run_")) : run.defaultLog();
        QVERIFY2(other.contains(warning.arg(base)), qPrintable(other));
        if (dangling) {
            QVERIFY(!QFileInfo::exists(target));
        } else {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("untouched\n"));
        }
    }

    // Another user cannot keep the program from starting by a segment at its
    // key, however open and alive it looks: the program starts, keeps its
    // hands off it and acts as the first instance, so that a second start
    // still gives way to it.
    void anotherUsersSegmentDoesNotHoldTheProgramBack()
    {
        // A home whose key file's key is free: leftovers of killed runs, this
        // test's or another's, may sit at the first one.
        QString home;
        QString runtime;
        key_t key = -1;
        for (int attempt = 0; attempt < 10 && key == -1; ++attempt) {
            home = newHome();
            runtime = home + QStringLiteral("/runtime");
            QVERIFY(QDir().mkpath(runtime));
            QCOMPARE(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
            QFile file(ProgramRun::keyFileIn(runtime));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            key = ::ftok(QFile::encodeName(file.fileName()).constData(), 'Q');
            QVERIFY(key != -1);
            if (::shmget(key, 0, 0) != -1)
                key = -1;
        }
        QVERIFY(key != -1);
        InstanceRecord planted;
        planted.heartbeat = QDateTime::currentMSecsSinceEpoch();
        QString failure;
        const int foreign = plantSegmentOfAnotherUser(key, planted, failure);
        QVERIFY2(foreign != -1, qPrintable(failure));
        const auto removeForeign = qScopeGuard([foreign] { ::shmctl(foreign, IPC_RMID, nullptr); });

        ProgramRun first(home);
        first.environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        first.start({QStringLiteral("--loglevel"), QStringLiteral("debug")});
        QVERIFY2(first.waitForStandardError(upAndRunning), qPrintable(first.standardError()));
        QVERIFY(first.standardError().contains(QLatin1String("Another user's shared memory uses the key of")));

        ProgramRun second(home);
        second.environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        second.start({QStringLiteral("--loglevel"), QStringLiteral("info")});
        QVERIFY(second.process.waitForFinished(30000));
        QCOMPARE(second.process.exitCode(), 0);
        QVERIFY2(second.standardError().contains(QLatin1String("other process is alive")),
                 qPrintable(second.standardError()));
        QVERIFY(first.waitForStandardError(QStringLiteral("Single instance focus request received."), 15000));
        QCOMPARE(first.process.state(), QProcess::Running);

        void* memory = ::shmat(foreign, nullptr, SHM_RDONLY);
        QVERIFY(memory != reinterpret_cast<void*>(-1));
        InstanceRecord found;
        std::memcpy(&found, memory, sizeof found);
        ::shmdt(memory);
        QCOMPARE(found.focusRequest, quint8(0));
        QCOMPARE(found.heartbeat, planted.heartbeat);
    }
};

QTEST_GUILESS_MAIN(ClientStartupTest)
#include "tst_ClientStartup.moc"
