#include "app/InstanceSegment.h"
#include "app/SharedMemoryLock.h"
#include "app/SingleInstanceGuard.h"

#include <QtTest>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using sarvik::client::InstanceRecord;
using sarvik::client::InstanceSegment;
using sarvik::client::SingleInstanceGuard;

namespace {

// How long a copy of this program started beside it may take, on a loaded machine, to start, say its line or end.
constexpr int Patience = 60000;

// Stands for the instance that runs already: it holds the segment, with the
// heartbeat it is given, until it lets go (as its process ends).
class RunningInstance
{
public:
    RunningInstance(const QString& key, qint64 heartbeat) : memory(key)
    {
        QVERIFY(memory.create(sizeof(InstanceRecord)));
        write(heartbeat);
    }

    void write(qint64 heartbeat, quint8 focusRequest = 0, quint8 ending = 0)
    {
        InstanceRecord record;
        record.focusRequest = focusRequest;
        record.ending = ending;
        std::memset(record.unused, 0xab, sizeof record.unused);
        record.heartbeat = heartbeat;
        memory.lock();
        std::memcpy(memory.data(), &record, sizeof record);
        memory.unlock();
    }

    InstanceRecord read()
    {
        InstanceRecord record;
        memory.lock();
        std::memcpy(&record, memory.constData(), sizeof record);
        memory.unlock();
        return record;
    }

    void end() { memory.detach(); }

private:
    InstanceSegment memory;
};

// A key of its own, whose key file's key no other segment holds: the system
// key is made of part of the file's inode and may meet another's.
QString uniqueKey()
{
    static int count = 0;
    QString key;
    for (int attempt = 0; attempt < 50; ++attempt) {
        key = QStringLiteral("porvane-guard-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++count);
        InstanceSegment probe(key);
        if (probe.create(sizeof(InstanceRecord)) && probe.detach())
            break;
    }
    return key;
}

} // namespace

// The guard between two instances: which one runs, the heartbeat, the focus
// request, and the stopping of stale instances.
class SingleInstanceGuardTest : public QObject
{
    Q_OBJECT

    QTemporaryDir home;

private slots:
    // The segments' files stay out of the user's real folders.
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    }

    // Key files lie where no other user can make or replace them.
    void runtimeFolder_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("used");

        QTest::newRow("unset") << QString() << 0 << false;
        QTest::newRow("the user's, private") << "user" << 0700 << true;
        QTest::newRow("the user's, open to others") << "user" << 0755 << false;
        QTest::newRow("another user's") << "nobody" << 0700 << false;
    }

    void runtimeFolder()
    {
        QFETCH(QString, owner);
        QFETCH(int, mode);
        QFETCH(bool, used);

        QTemporaryDir given;
        QCOMPARE(::chmod(QFile::encodeName(given.path()).constData(), mode_t(mode)), 0);
        if (owner == QLatin1String("nobody")) {
            if (::geteuid() != 0)
                QSKIP("Handing a folder to another user needs root.");
            QCOMPARE(::chown(QFile::encodeName(given.path()).constData(), 65534, 65534), 0);
        }
        const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
        if (owner.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(given.path()));
        const QString folder = InstanceSegment::runtimeFolder();
        qputenv("XDG_RUNTIME_DIR", previous);

        const QString own = home.filePath(QStringLiteral("data/Quessel Solutions/Vexa/runtime"));
        QCOMPARE(folder, used ? given.path() : own);
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(own).constData(), &info) == 0, !used);
        if (!used)
            QCOMPARE(info.st_mode & 07777, mode_t(0700));
        QDir(home.filePath(QStringLiteral("data"))).removeRecursively();
    }

    void firstStartOwnsTheSegmentAndBeats()
    {
        const QString key = uniqueKey();
        SingleInstanceGuard guard([] { return nullptr; }, key);
        guard.check();
        QVERIFY(!guard.exitRequested());

        InstanceSegment observer(key);
        QVERIFY(observer.attach());
        const qint64 started = QDateTime::currentMSecsSinceEpoch();
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                InstanceRecord record;
                observer.lock();
                std::memcpy(&record, observer.constData(), sizeof record);
                observer.unlock();
                return record.heartbeat > started;
            }(),
            3000);
    }

    void aliveWithinFiveSeconds_data()
    {
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("alive");

        QTest::newRow("now") << qint64(0) << true;
        QTest::newRow("4999 ms") << qint64(4999) << true;
        QTest::newRow("5000 ms") << qint64(5000) << false;
        QTest::newRow("1 ms ahead") << qint64(-1) << false;
    }

    void aliveWithinFiveSeconds()
    {
        QFETCH(qint64, age);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        QTEST(SingleInstanceGuard::isAlive(now - age, now), "alive");
    }

    void heartbeatAge_data()
    {
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("alive");

        QTest::newRow("fresh") << qint64(0) << true;
        QTest::newRow("a minute old") << qint64(60000) << false;
        QTest::newRow("a minute ahead") << qint64(-60000) << false;
    }

    void heartbeatAge()
    {
        QFETCH(qint64, age);
        QFETCH(bool, alive);

        const QString key = uniqueKey();
        RunningInstance running(key, 0);
        int stopped = 0;
        std::thread ending;
        SingleInstanceGuard guard([] { return nullptr; }, key);
        // The stopped instance lets go of the segment as soon as the guard's
        // lock allows, while the guard waits for it.
        guard.setStaleInstanceStopper([&] {
            ++stopped;
            ending = std::thread([&] { running.end(); });
        });
        running.write(QDateTime::currentMSecsSinceEpoch() - age);
        guard.check();
        if (ending.joinable())
            ending.join();

        QCOMPARE(guard.exitRequested(), alive);
        QCOMPARE(stopped, alive ? 0 : 1);
        if (alive)
            QCOMPARE(running.read().focusRequest, quint8(1));
    }

    // A stopped instance may take a few seconds to end on a loaded machine.
    void staleInstanceThatEndsSlowlyGivesWay()
    {
        const QString key = uniqueKey();
        RunningInstance running(key, QDateTime::currentMSecsSinceEpoch() - 60000);
        std::thread ending;
        SingleInstanceGuard guard([] { return nullptr; }, key);
        guard.setStaleInstanceStopper([&] {
            ending = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2500));
                running.end();
            });
        });
        guard.check();
        ending.join();

        QVERIFY(!guard.exitRequested());
    }

    void staleInstanceThatCannotBeStoppedWins()
    {
        const QString key = uniqueKey();
        RunningInstance running(key, QDateTime::currentMSecsSinceEpoch() - 60000);
        SingleInstanceGuard guard([] { return nullptr; }, key);
        guard.setStaleInstanceStopper([] {});
        guard.check();

        QVERIFY(guard.exitRequested());
    }

    // The running instance answers a request within a second, un-minimised.
    void focusRequestBringsTheWindowForward()
    {
        const QString key = uniqueKey();
        QWidget window;
        window.showMinimized();
        SingleInstanceGuard guard([&] { return &window; }, key);
        guard.check();
        QVERIFY(!guard.exitRequested());

        SingleInstanceGuard second([] { return nullptr; }, key);
        second.check();
        QVERIFY(second.exitRequested());

        QTRY_VERIFY_WITH_TIMEOUT(!(window.windowState() & Qt::WindowMinimized), 2500);
        QVERIFY(window.isVisible());
        InstanceSegment observer(key);
        QVERIFY(observer.attach());
        QCOMPARE(static_cast<const InstanceRecord*>(observer.constData())->focusRequest, quint8(0));
    }

    // An instance that ends is waited for, however long its heartbeat pauses
    // while it ends, and asked for nothing: the start runs once it has let
    // go. One whose heartbeat stopped long before is stopped as a stale one.
    void anEndingInstanceIsWaitedFor_data()
    {
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("stoppedAsStale");

        QTest::newRow("ending, heartbeat paused for 8 s") << qint64(8000) << false;
        QTest::newRow("ending, heartbeat stopped a minute ago") << qint64(60000) << true;
    }

    void anEndingInstanceIsWaitedFor()
    {
        QFETCH(qint64, age);
        QFETCH(bool, stoppedAsStale);

        const QString key = uniqueKey();
        RunningInstance running(key, 0);
        running.write(QDateTime::currentMSecsSinceEpoch() - age, 0, 1);
        int stopped = 0;
        std::thread ending;
        SingleInstanceGuard guard([] { return nullptr; }, key);
        guard.setStaleInstanceStopper([&] {
            ++stopped;
            ending = std::thread([&] { running.end(); });
        });
        guard.check();
        if (!stoppedAsStale) {
            QCOMPARE(guard.standing(), SingleInstanceGuard::Standing::OtherEnding);
            QVERIFY(!guard.exitRequested());
            QCOMPARE(running.read().focusRequest, quint8(0));
            ending = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                running.end();
            });
            QVERIFY(guard.awaitEarlierEnd());
        }
        if (ending.joinable())
            ending.join();

        QCOMPARE(guard.standing(), SingleInstanceGuard::Standing::Alone);
        QCOMPARE(stopped, stoppedAsStale ? 1 : 0);
        InstanceSegment observer(key);
        QVERIFY(observer.attach());
        QCOMPARE(static_cast<const InstanceRecord*>(observer.constData())->ending, quint8(0));
    }

    // Once it ends, a focus request brings nothing forward (its windows go),
    // and the segment keeps saying that it ends.
    void anEndingInstanceIgnoresFocusRequests()
    {
        const QString key = uniqueKey();
        QWidget window;
        window.showMinimized();
        SingleInstanceGuard guard([&] { return &window; }, key);
        guard.check();
        guard.markEnding();
        InstanceSegment observer(key);
        QVERIFY(observer.attach());
        const auto record = [&observer] {
            InstanceRecord copy;
            observer.lock();
            std::memcpy(&copy, observer.constData(), sizeof copy);
            observer.unlock();
            return copy;
        };
        InstanceRecord asked = record();
        QCOMPARE(asked.ending, quint8(1));
        asked.focusRequest = 1;
        observer.lock();
        std::memcpy(observer.data(), &asked, sizeof asked);
        observer.unlock();

        QTRY_COMPARE_WITH_TIMEOUT(record().focusRequest, quint8(0), 5000);
        QCOMPARE(record().ending, quint8(1));
        QVERIFY(window.windowState() & Qt::WindowMinimized);
    }

    // Only the process that holds the stale segment is stopped, and only once
    // it is shown to be a copy of this very program that has the segment
    // attached: never another copy, nor a process that made the segment and
    // let go of it, nor another program that made it.
    void onlyTheStaleHolderIsStopped_data()
    {
        QTest::addColumn<QString>("maker");
        QTest::addColumn<bool>("stopped");

        QTest::newRow("a hung copy holding it") << "--hold" << true;
        QTest::newRow("a copy that let go of it") << "--make-then-let-go" << false;
        QTest::newRow("another program") << "" << false;
    }

    void onlyTheStaleHolderIsStopped()
    {
        QFETCH(QString, maker);
        QFETCH(bool, stopped);

        // The copies run from a link of their own: the test itself is another program.
        const QString self = QCoreApplication::applicationFilePath();
        QTemporaryDir folder(QFileInfo(self).absolutePath() + QStringLiteral("/guard-XXXXXX"));
        QVERIFY(folder.isValid());
        const QString program = folder.filePath(QStringLiteral("instance"));
        QVERIFY(::link(QFile::encodeName(self).constData(), QFile::encodeName(program).constData()) == 0
                || QFile::copy(self, program));
        const QString key = uniqueKey();

        QProcess bystander;
        bystander.start(program, {QStringLiteral("--idle")});
        QVERIFY(bystander.waitForStarted());
        QTRY_VERIFY(commandLineOf(bystander).contains("--idle"));
        QProcess holder;
        std::unique_ptr<RunningInstance> made;
        std::unique_ptr<InstanceSegment> kept;
        if (maker.isEmpty()) {
            made = std::make_unique<RunningInstance>(key, 0);
        } else {
            holder.start(program, {maker, key});
            QVERIFY(holder.waitForStarted());
            QCOMPARE(nextLine(holder), QByteArray("made"));
            if (maker == QLatin1String("--hold")) {
                ::kill(static_cast<pid_t>(holder.processId()), SIGSTOP);
            } else {
                kept = std::make_unique<InstanceSegment>(key);
                QVERIFY(kept->attach());
                holder.write("\n");
                QCOMPARE(nextLine(holder), QByteArray("let go"));
            }
        }

        QProcess stopper;
        stopper.start(program, {QStringLiteral("--stop-stale"), key});
        QVERIFY(stopper.waitForFinished(Patience));
        QCOMPARE(stopper.exitCode(), 0);
        const QByteArray said = stopper.readAllStandardError();
        QVERIFY2(said.contains(stopped ? "Force stop was successful." : "Unable to stop dead processes."),
                 said.constData());

        // Not running any more may also mean ended before the wait.
        const auto goesOn = [](QProcess& process) {
            return !process.waitForFinished(500) && process.state() == QProcess::Running;
        };
        if (stopped) {
            QVERIFY(holder.state() == QProcess::NotRunning || holder.waitForFinished(Patience));
            QCOMPARE(holder.exitStatus(), QProcess::CrashExit);
        } else if (!maker.isEmpty()) {
            QVERIFY(goesOn(holder));
        }
        QVERIFY2(goesOn(bystander), said.constData());
        for (QProcess* process : {&bystander, &holder}) {
            process->kill();
            process->waitForFinished();
        }
    }

private:
    static QByteArray nextLine(QProcess& process)
    {
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(Patience))
                return QByteArray();
        }
        return process.readLine().trimmed();
    }

    static QByteArray commandLineOf(const QProcess& process)
    {
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(process.processId()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

int main(int argc, char* argv[])
{
    // The stand-in for another instance of the program: it only waits.
    if (argc > 1 && qstrcmp(argv[1], "--idle") == 0) {
        std::this_thread::sleep_for(std::chrono::seconds(30));
        return 0;
    }
    // An instance that makes the segment and holds it, or lets go of it once told.
    if (argc > 2 && (qstrcmp(argv[1], "--hold") == 0 || qstrcmp(argv[1], "--make-then-let-go") == 0)) {
        QCoreApplication application(argc, argv);
        InstanceSegment segment(QString::fromLocal8Bit(argv[2]));
        if (!segment.create(sizeof(InstanceRecord)))
            return 1;
        std::puts("made");
        std::fflush(stdout);
        if (qstrcmp(argv[1], "--make-then-let-go") == 0 && std::getchar() != EOF) {
            segment.detach();
            std::puts("let go");
            std::fflush(stdout);
        }
        std::this_thread::sleep_for(std::chrono::seconds(30));
        return 0;
    }
    // The instance that stops the stale one, as a starting program does.
    if (argc > 2 && qstrcmp(argv[1], "--stop-stale") == 0) {
        QCoreApplication application(argc, argv);
        SingleInstanceGuard::stopStaleInstance(InstanceSegment(QString::fromLocal8Bit(argv[2])));
        return 0;
    }
    QApplication application(argc, argv);
    SingleInstanceGuardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SingleInstanceGuard.moc"
