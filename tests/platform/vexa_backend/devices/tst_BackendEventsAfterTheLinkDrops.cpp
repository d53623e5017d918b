// The PostgreSQL server ends the device writer's session while its insert
// waits inside its transaction, behind another session's lock on the events:
// an administrator ends every session, or the server restarts. The cards
// presented afterwards are stored, each once, in order, with its own time,
// by the same program. The server is the test's own, which it stops and
// starts again.

#include "DeviceEvents.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace sarvik;

namespace {

// A server of this test alone (scripts/pgserver.sh), which the variables of
// the store's tests name while it runs.
class OwnServer
{
public:
    ~OwnServer()
    {
        if (_started)
            script(QStringLiteral("stop"));
    }
    // Empty once it runs, else why not.
    QString start()
    {
        QByteArray exports;
        // Run as root, the script hands the server's folder to the postgres user, who must reach it.
        const auto reachable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        if (!_dir.isValid() || !QFile::setPermissions(_dir.path(), reachable)
            || !script(QStringLiteral("start"), &exports))
            return QStringLiteral("the test's own server did not start");
        _started = true;
        for (const QByteArray& line : exports.split('\n')) {
            const QByteArray assignment = line.mid(line.indexOf(' ') + 1);
            if (line.startsWith("export ") && assignment.contains('='))
                qputenv(assignment.left(assignment.indexOf('=')).constData(),
                        assignment.mid(assignment.indexOf('=') + 1));
        }
        return {};
    }
    // Stopped as for a restart, every session ended; started again on its port.
    bool pause() { return script(QStringLiteral("pause")); }
    bool resume() { return script(QStringLiteral("resume")); }

private:
    bool script(const QString& command, QByteArray* out = nullptr)
    {
        QProcess process;
        process.start(QStringLiteral("bash"),
                      {QStringLiteral(PGSERVER_SCRIPT), command, _dir.filePath(QStringLiteral("server"))});
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode()) {
            qWarning() << "pgserver.sh" << command << process.readAllStandardError();
            return false;
        }
        if (out)
            *out = process.readAllStandardOutput();
        return true;
    }

    QTemporaryDir _dir;
    bool _started = false;
};

// A session that no outage of the test ends but the server's stop.
class Administrator
{
public:
    explicit Administrator(const QSqlDatabase& store) { QSqlDatabase::cloneDatabase(store, Name).open(); }
    ~Administrator()
    {
        QSqlDatabase::database(Name, false).close();
        QSqlDatabase::removeDatabase(Name);
    }
    int count(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(Name, false));
        if (query.exec(statement) && query.next())
            return query.value(0).toInt();
        qWarning() << statement << query.lastError().text();
        return -1;
    }
    int sessionsWaitingForALock()
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                    "AND wait_event_type = 'Lock'"));
    }
    // Those waiting for a lock first, so that none of them gets it when its
    // holder goes; each is gone when this returns.
    bool endEveryOtherSession()
    {
        const QString ended = QStringLiteral("SELECT COUNT(pg_terminate_backend(pid, 60000)) FROM pg_stat_activity "
                                             "WHERE datname = current_database() AND pid <> pg_backend_pid()");
        return count(ended + QStringLiteral(" AND wait_event_type = 'Lock'")) >= 0 && count(ended) > 0;
    }

private:
    static inline const QString Name = QStringLiteral("administrator");
};

} // namespace

class tst_BackendEventsAfterTheLinkDrops : public QObject, public DeviceEvents
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void theCardsAfterTheWritersSessionEndedAreStored_data();
    void theCardsAfterTheWritersSessionEndedAreStored();

private:
    OwnServer server;
};

void tst_BackendEventsAfterTheLinkDrops::initTestCase()
{
    if (!StoreTestDatabase::postgres())
        QSKIP("A PostgreSQL server's sessions");
    const QString failed = server.start();
    if (!failed.isEmpty())
        QSKIP(qPrintable(QStringLiteral("PostgreSQL NOT TESTED: ") + failed));
}

void tst_BackendEventsAfterTheLinkDrops::init()
{
    startDeviceEvents();
}

void tst_BackendEventsAfterTheLinkDrops::cleanup()
{
    fixture.reset();
}

void tst_BackendEventsAfterTheLinkDrops::theCardsAfterTheWritersSessionEndedAreStored_data()
{
    QTest::addColumn<bool>("restart");
    QTest::newRow("every session ended") << false;
    QTest::newRow("the server restarted") << true;
}

void tst_BackendEventsAfterTheLinkDrops::theCardsAfterTheWritersSessionEndedAreStored()
{
    QFETCH(bool, restart);
    const int reader = readersOf(QStringLiteral("EW-1")).first();
    Administrator administrator(store().connections().database());
    HeldLock lock(store().connections().database());
    QVERIFY(lock.take());
    QList<Made> made;
    for (quint64 card = 11; card <= 13; ++card)
        made << present(QStringLiteral("EW-1"), reader, card);
    QTRY_COMPARE_WITH_TIMEOUT(administrator.sessionsWaitingForALock(), 1, 60000);
    if (restart) {
        QVERIFY(server.pause());
        // The controller decides and keeps the events while the server is away.
        made << present(QStringLiteral("EW-1"), reader, 14);
        made << present(QStringLiteral("EW-2"), readersOf(QStringLiteral("EW-2")).first(), 15);
        QTest::qWait(3000); // as long as the server is away
        QVERIFY(server.resume());
    } else {
        QVERIFY(administrator.endEveryOtherSession());
        made << present(QStringLiteral("EW-1"), reader, 14) << present(QStringLiteral("EW-1"), reader, 15);
    }
    for (quint64 card = 16; card <= 18; ++card)
        made << present(QStringLiteral("EW-1"), reader, card);
    QVERIFY(retriedUntilStored(made.size()));
    for (const QString& serial : {QStringLiteral("EW-1"), QStringLiteral("EW-2")})
        QCOMPARE(storedOf(serial), ofController(made, serial));
    QCOMPARE(stored().size(), made.size());
}

QTEST_GUILESS_MAIN(tst_BackendEventsAfterTheLinkDrops)
#include "tst_BackendEventsAfterTheLinkDrops.moc"
