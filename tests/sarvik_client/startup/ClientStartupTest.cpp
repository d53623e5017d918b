#include <QtTest>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/types.h>
#include <vector>

namespace {

// One run of the program in a home folder of its own: data, settings and the
// single-instance segment (whose key file lies in the temporary folder) are
// those of the home, so runs of other tests never meet it.
class ProgramRun
{
public:
    explicit ProgramRun(const QString& home) : home(home)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_LOGGING_RULES"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        environment.insert(QStringLiteral("TMPDIR"), home);
        process.setProcessEnvironment(environment);
    }

    ~ProgramRun()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    void start(const QStringList& arguments = {})
    {
        process.start(QStringLiteral(PORVANE_CLIENT_PATH), arguments);
        QVERIFY(process.waitForStarted());
    }

    QString logFolder() const { return home + QStringLiteral("/data/Quessel Solutions/Vexa/logs"); }

    // The daily log files of the folder whose names start with prefix, together.
    static QString logs(const QString& folder, const QString& prefix)
    {
        QString text;
        for (const QFileInfo& file : QDir(folder).entryInfoList({prefix + QLatin1Char('*')}, QDir::Files)) {
            QFile log(file.filePath());
            if (log.open(QIODevice::ReadOnly))
                text += QString::fromLocal8Bit(log.readAll());
        }
        return text;
    }

    QString defaultLog() const { return logs(logFolder(), QStringLiteral("vexa_")); }

    // Waits until the default log holds the text (the file takes what is
    // below information level only with the next record at that level).
    bool waitForLog(const QString& text, int timeoutMs = 30000) const
    {
        return waitFor([&] { return defaultLog().contains(text); }, timeoutMs);
    }

    // Waits until the standard error holds the text.
    bool waitForStandardError(const QString& text, int timeoutMs = 30000)
    {
        return waitFor([&] { return standardError().contains(text); }, timeoutMs);
    }

    static bool waitFor(const std::function<bool()>& condition, int timeoutMs)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            if (condition())
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    QString standardError()
    {
        errorText += QString::fromLocal8Bit(process.readAllStandardError());
        return errorText;
    }

    void signal(int number) { ::kill(static_cast<pid_t>(process.processId()), number); }

    QString home;
    QProcess process;
    QString errorText;
};

const QString upAndRunning = QStringLiteral("LIFECYCLE: disconnected entered");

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

private slots:
    void secondInstanceBringsTheFirstForward()
    {
        const QString home = newHome();
        ProgramRun first(home);
        first.start({QStringLiteral("--loglevel"), QStringLiteral("debug")});
        QVERIFY2(first.waitForStandardError(upAndRunning), qPrintable(first.standardError()));

        ProgramRun second(home);
        second.start({QStringLiteral("--loglevel"), QStringLiteral("info")});
        QVERIFY(second.process.waitForFinished(30000));
        QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process.exitCode(), 0);
        QVERIFY2(second.standardError().contains(QLatin1String("other process is alive")),
                 qPrintable(second.standardError()));
        QVERIFY(first.waitForStandardError(QStringLiteral("Single instance focus request received."), 5000));
        QCOMPARE(first.process.state(), QProcess::Running);
    }

    // A killed instance leaves its segment behind; a hung one still holds it
    // and is stopped by the next start.
    void deadOrHungInstanceDoesNotBlockTheNext_data()
    {
        QTest::addColumn<int>("signalNumber");

        QTest::newRow("killed") << int(SIGKILL);
        QTest::newRow("hung") << int(SIGSTOP);
    }

    void deadOrHungInstanceDoesNotBlockTheNext()
    {
        QFETCH(int, signalNumber);

        const QString home = newHome();
        ProgramRun first(home);
        first.start({QStringLiteral("--loglevel"), QStringLiteral("debug")});
        QVERIFY2(first.waitForStandardError(upAndRunning), qPrintable(first.standardError()));
        first.signal(signalNumber);
        if (signalNumber == SIGSTOP)
            QTest::qWait(5200);
        else // gone for good, its segment no longer attached, as after a real crash
            QVERIFY(first.process.waitForFinished(5000));

        ProgramRun second(home);
        second.start({QStringLiteral("--loglevel"), QStringLiteral("debug")});
        QVERIFY2(second.waitForStandardError(upAndRunning), qPrintable(second.standardError()));
        QVERIFY(first.process.state() == QProcess::NotRunning || first.process.waitForFinished(5000));
        QCOMPARE(first.process.exitStatus(), QProcess::CrashExit);
        QCOMPARE(second.process.state(), QProcess::Running);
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
        QTest::newRow("defaults") << QStringList() << QStringList{info} << QStringList{debug}
                                  << QStringList() << QStringList() << QStringList{info};
        QTest::newRow("debug, any case, both files")
            << QStringList{"--logfile", extra, "--loglevel", "DEBUG"} << QStringList{debug} << QStringList()
            << QStringList{debug} << QStringList{debug} << QStringList();
        QTest::newRow("an option in a value's place is none")
            << QStringList{"--multipleinstances", "--logfile", extra} << QStringList{info} << QStringList()
            << QStringList() << QStringList() << QStringList();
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
        QTest::qWait(1000);

        const QString defaultLog = run.defaultLog();
        const QString extraLog = ProgramRun::logs(extraFolder, QStringLiteral("run_"));
        const QString standardError = run.standardError();
        QFETCH(QStringList, inDefaultLog);
        for (const QString& text : inDefaultLog)
            QVERIFY2(defaultLog.contains(text), qPrintable(text));
        QFETCH(QStringList, notInDefaultLog);
        for (const QString& text : notInDefaultLog)
            QVERIFY2(!defaultLog.contains(text), qPrintable(text));
        QCOMPARE(QDir(extraFolder).isEmpty(), inExtraLog.isEmpty());
        for (const QString& text : inExtraLog)
            QVERIFY2(extraLog.contains(text), qPrintable(text));
        QFETCH(QStringList, inStandardError);
        for (const QString& text : inStandardError)
            QVERIFY2(standardError.contains(text), qPrintable(standardError));
        QFETCH(QStringList, notInStandardError);
        for (const QString& text : notInStandardError)
            QVERIFY2(!standardError.contains(text), qPrintable(standardError));
    }
};

QTEST_GUILESS_MAIN(ClientStartupTest)
#include "ClientStartupTest.moc"
