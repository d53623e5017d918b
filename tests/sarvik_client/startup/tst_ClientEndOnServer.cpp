// The program on the PostgreSQL server of the test run, as a user runs it,
// ended by a signal while a porvane_sim request waits for that server.

#include "ProgramRun.h"

#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString ConnectionName = QStringLiteral("Server test");

// A database of the test's own on the server, dropped with it, and a
// session on it that can hold a table.
class ServerDatabase
{
public:
    ServerDatabase() : name(QStringLiteral("porvane_end_%1").arg(::getpid()))
    {
        {
            QSqlDatabase server = open(QStringLiteral("server"), qEnvironmentVariable("PORVANE_TEST_PG_DATABASE"));
            QSqlQuery create(server);
            created = create.exec(QStringLiteral("CREATE DATABASE %1").arg(name));
            if (!created)
                qWarning() << create.lastError().text();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("server"));
    }
    ~ServerDatabase()
    {
        QSqlDatabase::removeDatabase(QStringLiteral("holding"));
        {
            QSqlDatabase server = open(QStringLiteral("server"), qEnvironmentVariable("PORVANE_TEST_PG_DATABASE"));
            QSqlQuery(server).exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("server"));
    }

    // Another session takes the table and keeps it until released.
    bool hold(const QString& table)
    {
        QSqlDatabase session = open(QStringLiteral("holding"), name);
        return session.transaction()
            && QSqlQuery(session).exec(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table));
    }
    // A session of the program waits for a lock.
    bool waitedFor()
    {
        QSqlQuery waiting(QSqlDatabase::database(QStringLiteral("holding"), false));
        return waiting.exec(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted")) && waiting.next()
            && waiting.value(0).toInt() > 0;
    }
    void release() { QSqlDatabase::database(QStringLiteral("holding"), false).rollback(); }

    // The program's recent connection to it, as the connection selector saves one.
    void offerTo(const ProgramRun& run) const
    {
        QSettings settings(run.home + QStringLiteral("/config/Quessel Solutions/Vexa.conf"), QSettings::IniFormat);
        settings.beginWriteArray(QStringLiteral("DatabaseConnections"), 1);
        settings.setArrayIndex(0);
        settings.setValue(QStringLiteral("type"), 1); // PostgreSQL
        settings.setValue(QStringLiteral("connectionMode"), 4); // none
        settings.setValue(QStringLiteral("name"), ConnectionName);
        settings.setValue(QStringLiteral("path"), qEnvironmentVariable("PORVANE_TEST_PG_HOST"));
        settings.setValue(QStringLiteral("port"), qEnvironmentVariableIntValue("PORVANE_TEST_PG_PORT"));
        settings.setValue(QStringLiteral("username"), qEnvironmentVariable("PORVANE_TEST_PG_USER"));
        settings.setValue(QStringLiteral("databaseName"), name);
        settings.setValue(QStringLiteral("chosen"), true);
        settings.endArray();
    }

    const QString name;
    bool created = false;

private:
    static QSqlDatabase open(const QString& connection, const QString& database)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(qEnvironmentVariable("PORVANE_TEST_PG_HOST"));
        db.setPort(qEnvironmentVariableIntValue("PORVANE_TEST_PG_PORT"));
        db.setUserName(qEnvironmentVariable("PORVANE_TEST_PG_USER"));
        db.setDatabaseName(database);
        db.open();
        return db;
    }
};

} // namespace

class ClientEndOnServerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // What the program creates must be owner-only despite the usual umask.
        ::umask(022);
        if (qEnvironmentVariable("PORVANE_TEST_PG_HOST").isEmpty())
            QSKIP("PostgreSQL NOT TESTED: no test server");
    }

    // porvane_sim presents a card while another session holds the readers'
    // table, so that its request waits for the server when SIGTERM comes:
    // the program still ends in order within the end's bound, and its
    // socket goes with it.
    void aRequestWaitingForTheServerLeavesNoSocket()
    {
        ServerDatabase database;
        QVERIFY(database.created);
        QTemporaryDir home;
        const QString scenario = home.filePath(QStringLiteral("scenario.json"));
        // The traffic's first card comes an hour in.
        ProgramRun::writeBusyScenario(scenario, 1, 3600 * 1000);
        ProgramRun run(home.path());
        database.offerTo(run);
        run.environment.insert(QStringLiteral("VEXA_SIM_SCENARIO"), scenario);
        run.start(
            {QStringLiteral("--loglevel"), QStringLiteral("debug"), QStringLiteral("--connection"), ConnectionName});
        QVERIFY2(run.waitForStandardError(ProgramRun::Offered, 60000), qPrintable(run.standardError()));
        const QString socket = run.offeredSocket();
        QVERIFY2(QFileInfo::exists(socket), qPrintable(socket));
        QString reader;
        const QRegularExpression first(QStringLiteral("^reader (\\d+) .* controller \\d+ input 1 "),
                                       QRegularExpression::MultilineOption);
        QVERIFY(ProgramRun::waitFor(
            [&] {
                reader =
                    first.match(ProgramRun::askSim(socket, {QStringLiteral("list")}).value_or(QString())).captured(1);
                return !reader.isEmpty();
            },
            120000));

        QVERIFY(database.hold(QStringLiteral("e_reader")));
        QProcess request;
        request.start(
            QStringLiteral(PORVANE_SIM_PATH),
            {QStringLiteral("--socket"), socket, QStringLiteral("present"), reader, QStringLiteral("900001")});
        QVERIFY(ProgramRun::waitFor([&] { return database.waitedFor(); }, 30000));
        run.signal(SIGTERM);
        QVERIFY2(run.process.waitForFinished(60000), qPrintable(run.standardError()));
        const bool socketLeft = QFileInfo::exists(socket);
        database.release();
        QVERIFY(request.waitForFinished(30000));

        QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process.exitCode(), 0);
        QVERIFY2(!socketLeft, qPrintable(socket));
        const QString log = run.standardError();
        QVERIFY2(log.contains(QStringLiteral("Backend de-initialised.")), qPrintable(log));
        const QString late = ProgramRun::endPastItsBound(log);
        QVERIFY2(late.isEmpty(), qPrintable(late));
    }
};

QTEST_GUILESS_MAIN(ClientEndOnServerTest)
#include "tst_ClientEndOnServer.moc"
