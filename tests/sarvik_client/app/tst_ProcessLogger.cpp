/*
 * Drives the process log through Qt's own message calls and then reads the files it left, to check
 * levels, names, line layout and rotation. Most slots call ProcessLogger::install and log with
 * qInfo and its relatives; two build a DailyLogFileSink directly, one of them to hand it records
 * with chosen times. All files lie below one temporary folder, which initTestCase must make the
 * data folder before anything asks for the log folder. The cleanup after each run empties the
 * folders, because the checks count files.
 */
#include "ClientLogging.h"
#include "app/DailyLogFileSink.h"
#include "app/ProcessLogger.h"

#include <QtTest>

#include <sys/stat.h>

using sarvik::client::DailyLogFileSink;
using sarvik::client::ProcessLogger;

namespace {

// The only file of the folder whose name starts with the prefix, read whole.
QString readLog(const QString& folder, const QString& prefix)
{
    const QFileInfoList files = QDir(folder).entryInfoList({prefix + QLatin1Char('*')}, QDir::Files);
    // Instead of failing here, the count goes into the returned text, for example "<2 files named
    // vexa_*>". The caller's check for a logged message then fails and prints the reason.
    if (files.size() != 1)
        return QStringLiteral("<%1 files named %2*>").arg(files.size()).arg(prefix);
    QFile file(files.first().filePath());
    file.open(QIODevice::ReadOnly);
    return QString::fromLocal8Bit(file.readAll());
}

} // namespace

// The process log over a temporary data folder: what reaches the daily
// files at which level, and under which names.
class ProcessLoggerTest : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, and removes the whole folder when that is destroyed.
    QTemporaryDir home;

    QString logFolder() const { return ProcessLogger::defaultLogFolder(); }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        // Has to come before the first use of the log folder, or the test would write to, and
        // cleanup would delete, the user's real logs.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
        // The application's names must not move the log folder.
        QCoreApplication::setOrganizationName(QStringLiteral("Quessel Solutions"));
        QCoreApplication::setApplicationName(QStringLiteral("Vexa"));
        QCOMPARE(logFolder(), home.filePath(QStringLiteral("data/Quessel Solutions/Vexa/logs/")));
    }

    // Qt Test calls this after every slot and every data row. Without it, a file from an earlier
    // minute would stay behind and readLog would find two.
    void cleanup()
    {
        QDir(logFolder()).removeRecursively();
        QDir(home.filePath(QStringLiteral("extra"))).removeRecursively();
    }

    void levels_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QStringList>("notWritten");

        // An empty level acts as info: debug messages are dropped, while info and warnings pass.
        QTest::newRow("default") << QString() << QStringList{"[info] an info", "[warning] a warning"}
                                 << QStringList{"a debug"};
        QTest::newRow("debug") << "debug" << QStringList{"[debug] a debug", "[error] a critical"} << QStringList();
        // The log has no level named critical, so what qCritical sends is written as error and
        // passes this threshold.
        QTest::newRow("error") << "error" << QStringList{"[error] a critical"} << QStringList{"an info", "a warning"};
        QTest::newRow("off") << "off" << QStringList() << QStringList{"an info", "a warning", "a critical"};
    }

    // Both files take the same records.
    void levels()
    {
        QFETCH(QString, level);
        QFETCH(QStringList, written);
        QFETCH(QStringList, notWritten);

        const QString extraFolder = home.filePath(QStringLiteral("extra"));
        QVERIFY(QDir().mkpath(extraFolder));
        // The capital in Run.log is deliberate input: the extra file must keep it, and is looked
        // up below as "Run_".
        ProcessLogger::install({extraFolder + QStringLiteral("/Run.log"), level, {}});
        qDebug("a debug");
        qInfo("an info");
        qWarning("a warning");
        qCritical("a critical");

        // The files are read straight after the calls, with no flush or shutdown in between, so a
        // record must have reached them by the time the call returns.
        for (const QString& log :
             {readLog(logFolder(), QStringLiteral("vexa_")), readLog(extraFolder, QStringLiteral("Run_"))}) {
            for (const QString& text : written)
                QVERIFY2(log.contains(text), qPrintable(log));
            for (const QString& text : notWritten)
                QVERIFY2(!log.contains(text), qPrintable(log));
        }
    }

    void fileNamesCarryTheOpeningTime()
    {
        const QString extraFolder = home.filePath(QStringLiteral("extra"));
        QVERIFY(QDir().mkpath(extraFolder));
        // The minute may change while the log is opened, so the time is taken on both sides. If
        // the opening starts at 10:59:59 and ends at 11:00:00, a name with either 10-59 or 11-00
        // is accepted.
        const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm"));
        ProcessLogger::install({extraFolder + QStringLiteral("/run.log"), QString(), {}});
        const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm"));
        qInfo("named");

        const QStringList names = QDir(logFolder()).entryList(QDir::Files);
        const QStringList extraNames = QDir(extraFolder).entryList(QDir::Files);
        QCOMPARE(names.size(), 1);
        QCOMPARE(extraNames.size(), 1);
        // The default file is the prefix and the time with no extension, whereas a given path
        // takes the time in front of its extension.
        QVERIFY2(names.first() == QStringLiteral("vexa_") + before || names.first() == QStringLiteral("vexa_") + after,
                 qPrintable(names.first()));
        QVERIFY2(extraNames.first() == QStringLiteral("run_%1.log").arg(before)
                     || extraNames.first() == QStringLiteral("run_%1.log").arg(after),
                 qPrintable(extraNames.first()));
    }

    // A message is text, never a format; the logger's name is in each line.
    void messagesAreNotFormats()
    {
        ProcessLogger::install({});
        // If this text were used as a format string, {0} would be replaced or rejected instead of
        // appearing in the file.
        qInfo("{} and {0} stay");

        const QString log = readLog(logFolder(), QStringLiteral("vexa_"));
        QVERIFY2(log.contains(QLatin1String("[main] [info] {} and {0} stay")), qPrintable(log));
    }

    // A library's line names its category; a line of Qt's default category
    // stays as it was.
    void categoryPrecedesTheText()
    {
        ProcessLogger::install({});
        qCInfo(lcSarvikClient) << "from the program";
        qInfo("uncategorised");

        const QString log = readLog(logFolder(), QStringLiteral("vexa_"));
        QVERIFY2(log.contains(QLatin1String("[main] [info] [sarvik.client] from the program")), qPrintable(log));
        QVERIFY2(log.contains(QLatin1String("[main] [info] uncategorised")), qPrintable(log));
    }

    // Each new day's file is made as the first one: never through a link at
    // its name, owner-only. A file that cannot be opened leaves the records
    // to the current one.
    void rotationAtThreeFollowsTheSameRule()
    {
        const QString folder = home.filePath(QStringLiteral("extra"));
        QVERIFY(QDir().mkpath(folder));
        // The target of the link planted below. Its content shows at the end whether anything was
        // written through the link.
        const QString target = folder + QStringLiteral("/elsewhere");
        QFile untouched(target);
        QVERIFY(untouched.open(QIODevice::WriteOnly));
        untouched.write("untouched\n");
        untouched.close();

        using spdlog::log_clock;
        const std::string base = QFile::encodeName(folder + QStringLiteral("/run.log")).toStdString();
        const QDateTime now = QDateTime::currentDateTime();
        // Finds the next three o'clock after now, which is when a sink opened now first rotates.
        // At 01:00 that is today's, at 14:20 tomorrow's, and at exactly 03:00 also tomorrow's.
        QDateTime three(now.date(), QTime(3, 0));
        if (three <= now)
            three = three.addDays(1);
        const auto at = [](const QDateTime& time) {
            return log_clock::time_point(std::chrono::milliseconds(time.toMSecsSinceEpoch()));
        };
        const auto nameAt = [&](const QDateTime& time) {
            return QFile::decodeName(DailyLogFileSink::fileName(base, at(time)).c_str());
        };
        // A minute past the rotation, so that the first record falls into the new period and its
        // file name differs from that of the opening file.
        const QDateTime firstDay = three.addSecs(60);
        const QDateTime secondDay = firstDay.addDays(1);
        // Occupies the name of the second rotation before the sink gets there, so that opening
        // this file has to fail.
        QVERIFY(QFile::link(target, nameAt(secondDay)));

        // With this mask an ordinary file would come out as 0644, so 0600 below can only come from
        // the sink itself. The mask belongs to the whole process, so no check that could return
        // early may stand before it is restored.
        const mode_t previousMask = ::umask(022);
        {
            DailyLogFileSink sink(base, 3, 0);
            // The sink goes by the time in each record, so two days pass without waiting. The
            // first record moves it to a new file; the second meets the link and must land in that
            // same file.
            for (const auto& [time, text] : {std::pair(firstDay, "after three"), std::pair(secondDay, "day after")}) {
                const spdlog::details::log_msg message(at(time), {}, "main", spdlog::level::info, text);
                sink.log(message);
            }
            sink.flush();
        }
        ::umask(previousMask);

        // Leaves out the planted link and counts two real files: the one opened at construction
        // and the one of the first rotation.
        const QStringList files = QDir(folder).entryList({QStringLiteral("run_*")}, QDir::Files | QDir::NoSymLinks);
        QCOMPARE(files.size(), 2);
        QFile rotated(nameAt(firstDay));
        QVERIFY(rotated.open(QIODevice::ReadOnly));
        const QByteArray text = rotated.readAll();
        QVERIFY2(text.contains("after three") && text.contains("day after"), text.constData());
        for (const QString& name : files) {
            struct stat info
            {
            };
            QCOMPARE(::stat(QFile::encodeName(folder + QLatin1Char('/') + name).constData(), &info), 0);
            // The mask drops the file type and keeps the permission bits along with set-user,
            // set-group and sticky.
            QCOMPARE(info.st_mode & 07777, mode_t(0600));
        }
        QVERIFY(untouched.open(QIODevice::ReadOnly));
        QCOMPARE(untouched.readAll(), QByteArray("untouched\n"));
    }

    // Starts moments apart, as a quick restart makes them: within one minute
    // they write on in that minute's file, one after the other.
    void aStartWithinTheMinuteWritesOnInItsFile()
    {
        const QString folder = home.filePath(QStringLiteral("extra"));
        const std::string base = QFile::encodeName(folder + QStringLiteral("/run.log")).toStdString();
        std::string name;
        // Three starts that straddle a minute are tried again.
        for (int attempt = 0; attempt < 3 && name.empty(); ++attempt) {
            // Each attempt starts with an empty folder, since files of a failed one would spoil
            // the count below.
            QVERIFY(QDir(folder).removeRecursively() && QDir().mkpath(folder));
            const std::string first = DailyLogFileSink::fileName(base, spdlog::log_clock::now());
            for (const char* text : {"first start", "second start", "third start"}) {
                // Built and destroyed within each round, as a process that starts and ends would
                // do, so the next one finds an existing file.
                DailyLogFileSink sink(base, 3, 0);
                sink.log(spdlog::details::log_msg(spdlog::log_clock::now(), {}, "main", spdlog::level::info, text));
                sink.flush();
            }
            // The same name before and after means that all three starts fell within one minute.
            // Otherwise name stays empty and the loop goes round again.
            if (DailyLogFileSink::fileName(base, spdlog::log_clock::now()) == first)
                name = first;
        }
        QVERIFY(!name.empty());
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 QStringList{QFileInfo(QFile::decodeName(name.c_str())).fileName()});
        QFile file(QFile::decodeName(name.c_str()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList texts;
        // The newline at the end of the file yields one empty piece, which is skipped. Of each
        // line only the part after the last "] " is kept, so "[main] [info] first start" gives
        // "first start".
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                texts << QString::fromUtf8(line).section(QStringLiteral("] "), -1).trimmed();
        }
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("first start"), QStringLiteral("second start"),
                              QStringLiteral("third start")}));
    }

    void unwritableFolderLeavesTheOthers()
    {
        // A plain file where a folder is needed makes "/sub" impossible to create, even for root,
        // whom mere permissions would not stop.
        const QString blocked = home.filePath(QStringLiteral("blocked"));
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        ProcessLogger::install({blocked + QStringLiteral("/sub/run.log"), QString(), {}});
        qInfo("still logging");

        QVERIFY(readLog(logFolder(), QStringLiteral("vexa_")).contains(QLatin1String("still logging")));
    }
};

// Debug messages must reach the logger, whatever the test runner asks of Qt.
int main(int argc, char* argv[])
{
    // Must happen before the application object is made, because Qt reads the variable while
    // constructing it.
    qunsetenv("QT_LOGGING_RULES");
    QCoreApplication application(argc, argv);
    ProcessLoggerTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ProcessLogger.moc"
