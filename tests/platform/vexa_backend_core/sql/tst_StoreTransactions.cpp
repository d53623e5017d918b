// Transactions across threads: another database chosen in the middle of a
// transaction, writers queued behind a busy SQLite file when the store
// closes, commit handlers that wait for another writer, a transaction whose
// connection the server ended or whose rollback the database refused, and
// calls whose writes are given up.
#include "HeldCommit.h"
#include "HoldingSession.h"
#include "LogCapture.h"
#include "StoreTestDatabase.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/CancellableWrites.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/sql/TransactionManager.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/LibraryFunction.h"
#include "sarvik/db/User.h"

#include <QRegularExpression>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <QSqlError>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <optional>
#include <vector>

using namespace sarvik;
using backend::StoreEntityService;
using E = common::EntityQueryMethod;

namespace {

std::shared_ptr<db::Entity> newUser(StoreEntityService& store, const QString& name)
{
    auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    user->setDisplayName(name);
    return user;
}

void addUser(StoreEntityService& store, const QString& name)
{
    store.persist(db::EntityType::User, newUser(store, name));
}

using backend::CancellableWrites;

const QString GivenUp = QStringLiteral("The writes were given up before any of them was stored");

QStringList userNames(const common::DatabaseConnectionData& data)
{
    auto store = StoreEntityService::create();
    store->setConnection(data);
    QStringList names;
    for (const auto& user : store->getAll(db::EntityType::User, E::All))
        names << std::static_pointer_cast<db::User>(user)->getDisplayName();
    names.sort();
    return names;
}

// Makes the connection refuse what it is sent from now on while it still
// looks alive, as an interruption that outlasts the statement it was meant
// for does: SQLite's through a progress handler that interrupts every
// statement, PostgreSQL's through libpq's pipeline mode, entered around the
// driver once it has read its replies, in which libpq refuses the driver's
// queries. False when that did not take.
bool refuseWhatFollows(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    void* connection = *static_cast<void* const*>(handle.constData());
    if (StoreTestDatabase::postgres()) {
        QLibrary pq(QStringLiteral("pq"), 5);
        int (*enterPipelineMode)(void*) = nullptr; // PQenterPipelineMode
        return common::resolveFunction(pq, "PQenterPipelineMode", enterPipelineMode)
            && QSqlQuery(db).exec(QStringLiteral("SELECT 1")) // the driver's last reply read
            && enterPipelineMode(connection) == 1;
    }
    QLibrary sqlite(QStringLiteral("sqlite3"), 0);
    void (*progressHandler)(void*, int, int (*)(void*), void*) = nullptr; // sqlite3_progress_handler
    if (!common::resolveFunction(sqlite, "sqlite3_progress_handler", progressHandler))
        return false;
    progressHandler(
        connection, 1, [](void*) { return 1; }, nullptr);
    return true;
}

// A thread of its own that runs what it is given in turn, as the program's
// writers do; each run tells what it threw.
class Writer
{
public:
    Writer()
    {
        _thread.start();
        _context.moveToThread(&_thread);
    }
    ~Writer()
    {
        _thread.quit();
        _thread.wait();
    }
    std::future<QString> post(std::function<void()> job)
    {
        auto done = std::make_shared<std::promise<QString>>();
        QMetaObject::invokeMethod(
            &_context,
            [job = std::move(job), done] {
                try {
                    job();
                    done->set_value({});
                } catch (const std::exception& e) {
                    done->set_value(QString::fromUtf8(e.what()));
                }
            },
            Qt::QueuedConnection);
        return done->get_future();
    }
    QString run(std::function<void()> job)
    {
        auto result = post(std::move(job));
        return result.wait_for(std::chrono::minutes(2)) == std::future_status::ready ? result.get()
                                                                                     : QStringLiteral("stuck");
    }

private:
    QThread _thread;
    QObject _context;
};

// A session of its own on the database of the store's connection.
class Session
{
public:
    Session(const QSqlDatabase& store, const QString& name) : _name(name)
    {
        QSqlDatabase::cloneDatabase(store, _name).open();
    }
    ~Session()
    {
        QSqlDatabase::database(_name, false).close();
        QSqlDatabase::removeDatabase(_name);
    }
    bool run(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(_name, false));
        if (query.exec(statement))
            return true;
        qWarning() << statement << query.lastError().text();
        return false;
    }
    QString text(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(_name, false));
        return query.exec(statement) && query.next() ? query.value(0).toString() : QString();
    }
    int count(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(_name, false));
        return query.exec(statement) && query.next() ? query.value(0).toInt() : -1;
    }

private:
    const QString _name;
};

} // namespace

class tst_StoreTransactions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aTransactionEndsOnTheDatabaseItBeganOn();
    void writersQueuedBehindABusyFileEndWhenTheStoreCloses();
    void commitHandlersMayWaitForAnotherWriter_data();
    void commitHandlersMayWaitForAnotherWriter();
    void aTransactionGivenUpAfterItsSessionEndedEnds_data();
    void aTransactionGivenUpAfterItsSessionEndedEnds();
    void aCommitTheServerRefusedIsNotRolledBackAgain();
    void aTransactionWhoseSessionTheServerEndedEnds_data();
    void aTransactionWhoseSessionTheServerEndedEnds();
    void aRollbackRefusedOnALiveConnectionClosesIt();
    void aTransactionTheDatabaseEndedTakesNoMoreWork_data();
    void aTransactionTheDatabaseEndedTakesNoMoreWork();
    void aHoldSeesAWriterThatBeganToWaitAfterItLooked();
    void callsGivenUpWhileTheyWaitStoreNothing();
    void aGiveUpAndACommitMeetInOnePlace_data();
    void aGiveUpAndACommitMeetInOnePlace();

private:
    // The server process of the thread's connection.
    qint64 sessionOf(Writer& writer);

    std::unique_ptr<StoreTestDatabase> database;
    std::shared_ptr<StoreEntityService> store;
};

void tst_StoreTransactions::init()
{
    database = std::make_unique<StoreTestDatabase>();
    STORE_TEST_DATABASE(*database);
    store = StoreEntityService::create();
    store->setConnection(database->data());
}

void tst_StoreTransactions::cleanup()
{
    store.reset();
    database.reset();
}

void tst_StoreTransactions::aTransactionEndsOnTheDatabaseItBeganOn()
{
    StoreTestDatabase other;
    STORE_TEST_DATABASE(other);
    store->setConnection(other.data()); // its schema, then back
    store->setConnection(database->data());

    // A worker's transaction is half done when the other database is chosen.
    QSemaphore halfDone;
    QSemaphore chosen;
    QString failure;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            store->begin();
            addUser(*store, QStringLiteral("before"));
            halfDone.release();
            chosen.acquire();
            addUser(*store, QStringLiteral("after"));
            store->commit();
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
            store->rollback();
            halfDone.release();
        }
    }));
    worker->start();
    QVERIFY(halfDone.tryAcquire(1, 10000));
    store->connections().setConnectionData(other.data());
    chosen.release();
    QVERIFY(worker->wait(10000));
    QCOMPARE(failure, QString());
    QCOMPARE(userNames(database->data()), (QStringList{QStringLiteral("after"), QStringLiteral("before")}));
    QCOMPARE(store->getCount(db::EntityType::User, common::ConstantPredicate::All, E::All), 0);

    // The thread inside the transaction cannot choose another one itself.
    store->begin();
    addUser(*store, QStringLiteral("own"));
    try {
        store->setConnection(database->data());
        QFAIL("Another database was chosen inside a transaction");
    } catch (const common::APIException& e) {
        QCOMPARE(e.getCode(), common::APIException::InvalidOperation);
    }
    store->commit();
    QCOMPARE(userNames(other.data()), QStringList{QStringLiteral("own")});
}

// Another program holds the SQLite file's write lock. The process's writers
// queue for it one after another, each to wait out the busy timeout; once the
// store is closed, those still queued end at once instead of each waiting on
// the connection of the closed database: only the writer at the file waits,
// and the others say that the close came while they waited their turn.
void tst_StoreTransactions::writersQueuedBehindABusyFileEndWhenTheStoreCloses()
{
    if (StoreTestDatabase::postgres())
        QSKIP("The process's own write lock is SQLite's.");
    const QString holder = QStringLiteral("other-program");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holder);
        other.setDatabaseName(database->sqlitePath());
        QVERIFY(other.open());
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE")));
    }
    const auto releaseFile = qScopeGuard([&holder] {
        QSqlQuery(QSqlDatabase::database(holder, false)).exec(QStringLiteral("ROLLBACK"));
        QSqlDatabase::database(holder, false).close();
        QSqlDatabase::removeDatabase(holder);
    });

    constexpr int Writers = 4;
    std::atomic<int> started{0};
    std::mutex failuresMutex;
    QStringList failures;
    std::vector<std::unique_ptr<QThread>> writers;
    for (int i = 0; i < Writers; ++i) {
        writers.emplace_back(QThread::create([&, i] {
            try {
                ++started;
                addUser(*store, QStringLiteral("writer %1").arg(i));
            } catch (const std::exception& e) {
                const std::lock_guard<std::mutex> lock(failuresMutex);
                failures << QString::fromUtf8(e.what());
            }
        }));
        writers.back()->start();
    }
    QTRY_COMPARE_WITH_TIMEOUT(started.load(), Writers, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(sarvik::backend::TransactionManager::queuedWriters(), Writers - 1, 10000);
    store->clearConnection();
    for (const auto& writer : writers)
        QVERIFY(writer->wait(60000));

    QCOMPARE(failures.size(), Writers);
    const int atTheFile = int(std::count_if(failures.begin(), failures.end(), [](const QString& failure) {
        return failure.contains(QLatin1String("database is locked"));
    }));
    const int queued = int(std::count_if(failures.begin(), failures.end(), [](const QString& failure) {
        return failure.contains(QLatin1String("The database was closed while this write waited"));
    }));
    QVERIFY2(atTheFile == 1 && queued == Writers - 1, qPrintable(failures.join(QLatin1Char('\n'))));
}

void tst_StoreTransactions::commitHandlersMayWaitForAnotherWriter_data()
{
    QTest::addColumn<QString>("handler");
    QTest::newRow("after-commit callback") << QStringLiteral("callback");
    QTest::newRow("committed delegate") << QStringLiteral("delegate");
    QTest::newRow("persisted handler") << QStringLiteral("persisted");
}

void tst_StoreTransactions::commitHandlersMayWaitForAnotherWriter()
{
    QFETCH(QString, handler);
    std::atomic<bool> waited{false};
    bool otherWriterDone = false;
    // Saves on another thread and waits for it, as a handler that hands
    // follow-up work to a worker would.
    const auto waitForAnotherWriter = [&] {
        if (waited.exchange(true))
            return; // the other writer's own commit
        auto* writer = QThread::create([this] { addUser(*store, QStringLiteral("follow-up")); });
        writer->start();
        otherWriterDone = writer->wait(10000);
        if (otherWriterDone)
            delete writer; // left running otherwise: it is stuck
    };
    qorb::common::DelegateConnection committed;
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({newUser(*store, QStringLiteral("first"))}, common::DataSet::createdTag);
    if (handler == QLatin1String("callback")) {
        store->begin();
        store->registerTransactionCallbacks(waitForAnotherWriter);
        store->persistDataSet(set);
        store->commit();
    } else if (handler == QLatin1String("delegate")) {
        committed = store->onCommitted(waitForAnotherWriter);
        store->persistDataSet(set);
    } else {
        set->addPersistedHandler([&](common::DataSet&, const auto&) { waitForAnotherWriter(); });
        store->persistDataSet(set);
    }
    committed.disconnect();
    QVERIFY(waited);
    QVERIFY(otherWriterDone);
    QCOMPARE(store->getCount(db::EntityType::User, common::ConstantPredicate::All, E::All), 2);
}

qint64 tst_StoreTransactions::sessionOf(Writer& writer)
{
    qint64 pid = 0;
    writer.run([&] {
        QSqlQuery query(store->connections().database());
        if (query.exec(QStringLiteral("SELECT pg_backend_pid()")) && query.next())
            pid = query.value(0).toLongLong();
    });
    return pid;
}

void tst_StoreTransactions::aTransactionGivenUpAfterItsSessionEndedEnds_data()
{
    QTest::addColumn<QString>("givenUp");
    QTest::addColumn<int>("rollbackLines"); // "Rollback failed; the connection is closed"
    QTest::addColumn<bool>("refused"); // the ending throws
    // The savepoint's first: nothing before it has logged the server's words.
    QTest::newRow("a savepoint rolled back, then the transaction") << QStringLiteral("savepoint") << 0 << false;
    QTest::newRow("rolled back") << QStringLiteral("rollback") << 1 << false;
    QTest::newRow("committed after a statement found the session ended") << QStringLiteral("commit") << 0 << true;
}

// The server ends a writer's session while its transaction is idle, as a
// dropped link or an administrator does; the writer then gives the
// transaction up, or commits it. The transaction ends whatever its end
// meets, and the thread's next one stores on a new connection.
void tst_StoreTransactions::aTransactionGivenUpAfterItsSessionEndedEnds()
{
    QFETCH(QString, givenUp);
    QFETCH(int, rollbackLines);
    QFETCH(bool, refused);
    if (!StoreTestDatabase::postgres())
        QSKIP("A server's sessions are PostgreSQL's.");
    Session admin(store->connections().database(), QStringLiteral("admin"));
    Writer writer;
    QCOMPARE(writer.run([this] { addUser(*store, QStringLiteral("before")); }), QString());
    const qint64 first = sessionOf(writer);
    QVERIFY(first);

    QSemaphore idle;
    QSemaphore ended;
    std::unique_ptr<LogCapture> log;
    auto job = writer.post([&] {
        store->begin();
        addUser(*store, QStringLiteral("lost"));
        if (givenUp == QLatin1String("savepoint")) {
            store->begin();
            addUser(*store, QStringLiteral("lost too"));
        }
        idle.release();
        ended.acquire();
        if (givenUp == QLatin1String("commit")) {
            try {
                addUser(*store, QStringLiteral("lost as well"));
            } catch (const common::APIException&) {
            }
            store->commit();
            return;
        }
        if (givenUp == QLatin1String("savepoint"))
            store->rollback();
        store->rollback();
    });
    QVERIFY(idle.tryAcquire(1, 60000));
    QVERIFY(admin.run(QStringLiteral("SELECT pg_terminate_backend(%1, 60000)").arg(first)));
    log = std::make_unique<LogCapture>();
    ended.release();
    QCOMPARE(job.wait_for(std::chrono::minutes(2)), std::future_status::ready);
    QCOMPARE(!job.get().isEmpty(), refused);
    const QStringList warnings = log->texts(QtWarningMsg);
    log.reset();
    QCOMPARE(warnings.filter(QStringLiteral("Rollback failed; the connection is closed")).size(), rollbackLines);
    if (givenUp == QLatin1String("savepoint"))
        QCOMPARE(warnings, QStringList());

    bool stillInside = true;
    QCOMPARE(writer.run([&] {
        stillInside = store->isInTransaction();
        backend::Transaction transaction(store->transactions());
        addUser(*store, QStringLiteral("after"));
        transaction.commit();
    }),
             QString());
    QVERIFY(!stillInside);
    const qint64 next = sessionOf(writer);
    QVERIFY(next && next != first);
    QCOMPARE(userNames(database->data()), (QStringList{QStringLiteral("after"), QStringLiteral("before")}));
}

// The server ends a transaction whose COMMIT it refuses (a deferred check
// here) and keeps the session: the transaction ends without a ROLLBACK,
// which the server would only answer with a warning, on the connection it
// kept.
void tst_StoreTransactions::aCommitTheServerRefusedIsNotRolledBackAgain()
{
    if (!StoreTestDatabase::postgres())
        QSKIP("A deferred check is PostgreSQL's.");
    Session admin(store->connections().database(), QStringLiteral("admin"));
    Writer writer;
    const qint64 session = sessionOf(writer);
    QVERIFY(session);
    const QString refused = writer.run([this] {
        const QSqlDatabase db = store->connections().database();
        QSqlQuery(db).exec(QStringLiteral("CREATE TEMP TABLE checked_at_commit (id INTEGER UNIQUE DEFERRABLE "
                                          "INITIALLY DEFERRED)"));
        backend::Transaction transaction(store->transactions());
        for (int i = 0; i < 2; ++i)
            backend::SqlRunner::run(db, QStringLiteral("INSERT INTO checked_at_commit (id) VALUES (1)"));
        transaction.commit();
    });
    QVERIFY2(refused.contains(QLatin1String("duplicate key")), qPrintable(refused));
    QCOMPARE(admin.text(QStringLiteral("SELECT query FROM pg_stat_activity WHERE pid = %1").arg(session)),
             QStringLiteral("COMMIT"));
    QCOMPARE(writer.run([this] { addUser(*store, QStringLiteral("after")); }), QString());
    QCOMPARE(sessionOf(writer), session);
}

void tst_StoreTransactions::aTransactionWhoseSessionTheServerEndedEnds_data()
{
    QTest::addColumn<QString>("endedAt");
    QTest::newRow("a statement waiting for a lock") << QStringLiteral("lock");
    QTest::newRow("the commit") << QStringLiteral("commit");
    QTest::newRow("a savepoint's release") << QStringLiteral("savepoint");
}

// The server ends a writer's session inside its transaction, as a dropped
// link or a restarted server does: the transaction ends with it, refused as
// the connection error it is, and the thread's next one stores on a new
// connection.
void tst_StoreTransactions::aTransactionWhoseSessionTheServerEndedEnds()
{
    QFETCH(QString, endedAt);
    if (!StoreTestDatabase::postgres())
        QSKIP("A server's sessions are PostgreSQL's.");
    Session holder(store->connections().database(), QStringLiteral("holder"));
    Session admin(store->connections().database(), QStringLiteral("admin"));
    Writer writer;
    QCOMPARE(writer.run([this] { addUser(*store, QStringLiteral("before")); }), QString());
    if (endedAt == QLatin1String("lock"))
        QVERIFY(holder.run(QStringLiteral("BEGIN"))
                && holder.run(QStringLiteral("LOCK TABLE e_user IN EXCLUSIVE MODE")));

    QSemaphore inside;
    QSemaphore ended;
    auto lost = writer.post([&] {
        backend::Transaction transaction(store->transactions());
        const bool waits = endedAt == QLatin1String("lock");
        if (waits)
            inside.release();
        addUser(*store, QStringLiteral("lost")); // behind the lock until its session ends, if locked
        std::optional<backend::Transaction> savepoint;
        if (endedAt == QLatin1String("savepoint")) {
            savepoint.emplace(store->transactions());
            addUser(*store, QStringLiteral("lost too"));
        }
        if (!waits) {
            inside.release();
            ended.acquire();
        }
        if (savepoint)
            savepoint->commit();
        transaction.commit();
    });
    QVERIFY(inside.tryAcquire(1, 60000));
    if (endedAt == QLatin1String("lock")) {
        QTRY_COMPARE_WITH_TIMEOUT(admin.count(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                                                             "current_database() AND wait_event_type = 'Lock'")),
                                  1, 60000);
    }
    // The waiting writer first: it never gets the lock of a holder that went.
    const QString endSessions = QStringLiteral("SELECT pg_terminate_backend(pid, 60000) FROM pg_stat_activity WHERE "
                                               "datname = current_database() AND pid <> pg_backend_pid()");
    QVERIFY(admin.run(endSessions + QStringLiteral(" AND wait_event_type = 'Lock'")) && admin.run(endSessions));
    ended.release();
    QCOMPARE(lost.wait_for(std::chrono::minutes(2)), std::future_status::ready);
    // Named as the connection's loss, not as the statement's fault.
    const QString refusal = lost.get();
    QVERIFY2(refusal.startsWith(common::APIException::DbConnectionError.second + QStringLiteral(" --- ")),
             qPrintable(refusal));

    bool stillInside = true;
    QCOMPARE(writer.run([&] {
        stillInside = store->isInTransaction();
        addUser(*store, QStringLiteral("after"));
    }),
             QString());
    QVERIFY(!stillInside);
    QCOMPARE(userNames(database->data()), (QStringList{QStringLiteral("after"), QStringLiteral("before")}));
}

// The database refuses the ROLLBACK of a connection that still looks alive:
// its transaction may still be open there, with its locks. The connection in
// doubt is closed, which ends that transaction, and the thread's next
// transaction runs on a new one, not on the old one that might happen to work
// again.
void tst_StoreTransactions::aRollbackRefusedOnALiveConnectionClosesIt()
{
    const bool postgres = StoreTestDatabase::postgres();
    Writer writer;
    // A temporary table is seen by the connection that made it alone.
    QCOMPARE(writer.run([this] {
        backend::SqlRunner::run(store->connections().database(),
                                QStringLiteral("CREATE TEMP TABLE made_here (id INTEGER)"));
    }),
             QString());
    const qint64 first = postgres ? sessionOf(writer) : 0;

    auto log = std::make_unique<LogCapture>();
    bool refusing = false;
    QCOMPARE(writer.run([&] {
        backend::Transaction givenUp(store->transactions());
        addUser(*store, QStringLiteral("lost"));
        refusing = refuseWhatFollows(store->connections().database());
    }),
             QString());
    const QStringList warnings = log->texts(QtWarningMsg);
    log.reset();
    QVERIFY(refusing);
    QCOMPARE(warnings.filter(QStringLiteral("Rollback failed; the connection is closed")).size(), 1);
    if (postgres) {
        // The server ends the session in doubt, and its transaction with it.
        Session admin(store->connections().database(), QStringLiteral("admin"));
        const QString sessionInDoubt =
            QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1").arg(first);
        QTRY_COMPARE_WITH_TIMEOUT(admin.count(sessionInDoubt), 0, 60000);
    }

    bool stillInside = true;
    bool sameConnection = true;
    QCOMPARE(writer.run([&] {
        stillInside = store->isInTransaction();
        backend::Transaction transaction(store->transactions());
        addUser(*store, QStringLiteral("after"));
        transaction.commit();
        sameConnection = QSqlQuery(store->connections().database()).exec(QStringLiteral("SELECT id FROM made_here"));
    }),
             QString());
    QVERIFY(!stillInside);
    QVERIFY(!sameConnection);
    if (postgres)
        QVERIFY(sessionOf(writer) != first);
    QCOMPARE(userNames(database->data()), QStringList{QStringLiteral("after")});
}

void tst_StoreTransactions::aTransactionTheDatabaseEndedTakesNoMoreWork_data()
{
    QTest::addColumn<bool>("onPostgres");
    QTest::addColumn<bool>("inSavepoint");
    QTest::addColumn<QString>("reason"); // of the statement that met the end
    const QString full = QStringLiteral("database or disk is full");
    QTest::newRow("SQLite's full disk") << false << false << full;
    QTest::newRow("SQLite's full disk in a savepoint") << false << true << full;
    QTest::newRow("a session ended in a savepoint")
        << true << true << QStringLiteral("terminating connection due to administrator command");
}

// The database ends a transaction itself: SQLite rolls it back when the disk
// is full, and another session ends a PostgreSQL writer's. Its savepoint and
// the transaction then end without a rollback, which would only fail and be
// told, and a caller that carries on after the failure stores nothing more in
// it: not even what fits, which a savepoint outside any transaction would
// have stored at once.
void tst_StoreTransactions::aTransactionTheDatabaseEndedTakesNoMoreWork()
{
    QFETCH(bool, onPostgres);
    QFETCH(bool, inSavepoint);
    QFETCH(QString, reason);
    if (onPostgres != StoreTestDatabase::postgres())
        QSKIP("The other database's end of a transaction");
    const auto limitTheFile = [this](const QString& pages) {
        QSqlQuery(store->connections().database()).exec(QStringLiteral("PRAGMA max_page_count = ") + pages);
    };
    Writer writer;
    const qint64 first = onPostgres ? sessionOf(writer) : 0;
    std::optional<Session> admin;
    if (onPostgres)
        admin.emplace(store->connections().database(), QStringLiteral("admin"));

    auto log = std::make_unique<LogCapture>();
    backend::SqlRunner::setVerbose(true); // every statement tried
    const auto quiet = qScopeGuard([] { backend::SqlRunner::setVerbose(false); });
    QSemaphore inside;
    QSemaphore ended;
    QString failure;
    QStringList refused;
    bool stillInside = true;
    auto job = writer.post([&] {
        store->begin();
        addUser(*store, QStringLiteral("lost"));
        std::optional<backend::Transaction> savepoint;
        if (inSavepoint)
            savepoint.emplace(store->transactions());
        try {
            if (onPostgres) {
                inside.release();
                ended.acquire();
                addUser(*store, QStringLiteral("lost too"));
            } else {
                limitTheFile(QStringLiteral("1")); // no page more than it has
                addUser(*store, QString(20000, QLatin1Char('x')));
            }
        } catch (const common::APIException& e) {
            failure = QString::fromUtf8(e.what());
        }
        savepoint.reset();
        for (const auto& work : std::vector<std::function<void()>>{[this] { addUser(*store, QStringLiteral("small")); },
                                                                   [this] { store->commit(); }}) {
            try {
                work();
            } catch (const std::exception& e) {
                refused << QString::fromUtf8(e.what());
            }
        }
        stillInside = store->isInTransaction();
    });
    if (onPostgres) {
        QVERIFY(inside.tryAcquire(1, 60000));
        QVERIFY(admin->run(QStringLiteral("SELECT pg_terminate_backend(%1, 60000)").arg(first)));
        ended.release();
    }
    QCOMPARE(job.wait_for(std::chrono::minutes(2)), std::future_status::ready);
    QCOMPARE(job.get(), QString());
    const QStringList statements = log->texts(QtInfoMsg);
    const QStringList warnings = log->texts(QtWarningMsg);
    log.reset();
    QVERIFY2(failure.contains(reason), qPrintable(failure));
    QCOMPARE(refused.size(), 2);
    QVERIFY(!stillInside);
    // No rollback tried, of the savepoint or of the transaction.
    QCOMPARE(statements.filter(QRegularExpression(QStringLiteral("^ROLLBACK\\b"))), QStringList());
    // Nor one told as failed.
    QCOMPARE(warnings.filter(
                 QRegularExpression(QStringLiteral("roll(ing )?back"), QRegularExpression::CaseInsensitiveOption)),
             QStringList());

    bool closed = false;
    QCOMPARE(writer.run([&] {
        closed = store->connections().hasLostConnection();
        if (!onPostgres)
            limitTheFile(QStringLiteral("1073741823"));
        addUser(*store, QStringLiteral("after"));
    }),
             QString());
    QCOMPARE(closed, onPostgres); // a SQLite connection stays good
    if (onPostgres)
        QVERIFY(sessionOf(writer) != first);
    QCOMPARE(userNames(database->data()), QStringList{QStringLiteral("after")});
}

// The hold that the screen tests take for another workstation: it sees a
// writer that began to wait after its first look, and what it refuses is
// refused to the writer, which stores nothing.
void tst_StoreTransactions::aHoldSeesAWriterThatBeganToWaitAfterItLooked()
{
    const bool postgres = StoreTestDatabase::postgres();
    const QStringList before = userNames(database->data());
    HoldingSession holder(database->data());
    QVERIFY(holder.hold(QStringLiteral("e_user")));
    const QString waitingSessions = QStringLiteral(
        "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'");
    if (postgres)
        QCOMPARE(holder.count(waitingSessions), 0);
    Writer writer;
    auto waiting = writer.post([this] { addUser(*store, QStringLiteral("held")); });
    QTRY_VERIFY_WITH_TIMEOUT(holder.awaited(), 60000); // SQLite's writers wait without a sign
    if (postgres)
        QCOMPARE(holder.count(waitingSessions), 1);
    holder.refuseWaiting();
    QVERIFY(waiting.wait_for(std::chrono::minutes(2)) == std::future_status::ready);
    const QString refusal = waiting.get();
    QVERIFY2(refusal.contains(postgres ? QLatin1String("canceling statement due to user request")
                                       : QLatin1String("database is locked")),
             qPrintable(refusal));
    holder.letGo();
    QCOMPARE(userNames(database->data()), before);
}

// Calls wait for another session that holds the users, their reads too (on SQLite one of them in SQLite's busy wait,
// the other queued for this program's write turn; on PostgreSQL both in the server's lock queue). Given up, they end
// at once while the hold stands, refused as the give-up, and store nothing once the hold goes; the threads store
// again, on a new connection: the cancellation sent on the old one may still reach what it runs. (A session's
// log-out, which gives up the session's calls, is the backend's: tst_BackendSessionCalls.)
void tst_StoreTransactions::callsGivenUpWhileTheyWaitStoreNothing()
{
    constexpr int waiting = 2;
    const bool postgres = StoreTestDatabase::postgres();
    HoldingSession holder(database->data());
    QVERIFY(holder.hold(QStringLiteral("e_user"), HoldingSession::Held::ReadsToo));
    std::vector<std::unique_ptr<Writer>> writers;
    std::vector<std::shared_ptr<CancellableWrites>> calls;
    std::vector<std::future<QString>> outcomes;
    std::vector<qint64> servedBy; // the server's session of each thread's connection
    for (int i = 0; i < waiting; ++i) {
        writers.push_back(std::make_unique<Writer>());
        servedBy.push_back(sessionOf(*writers.back()));
        calls.push_back(CancellableWrites::create(QStringLiteral("call %1").arg(i)));
        outcomes.push_back(writers.back()->post([this, i, call = calls.back()] {
            // Far longer than the test runs: only a give-up or the hold's end ends the wait.
            store->connections().setLockWait(600000);
            const CancellableWrites::Scope scope(call);
            addUser(*store, QStringLiteral("given up %1").arg(i));
        }));
    }
    QTRY_VERIFY_WITH_TIMEOUT(postgres ? holder.count(QStringLiteral(
                                            "SELECT COUNT(*) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                                            "WHERE NOT l.granted AND a.datname = current_database()"))
                                     == waiting
                                      : backend::TransactionManager::queuedWriters() == waiting - 1,
                             60000);
    for (const auto& call : calls)
        QVERIFY(call->giveUp());
    for (auto& outcome : outcomes) {
        QTRY_VERIFY_WITH_TIMEOUT(outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready, 60000);
        const QString refusal = outcome.get();
        QVERIFY2(refusal.endsWith(GivenUp), qPrintable(refusal));
    }
    QVERIFY(holder.isHolding());
    holder.letGo();
    QStringList stored;
    for (int i = 0; i < waiting; ++i) {
        if (postgres)
            QVERIFY(sessionOf(*writers.at(i)) != servedBy.at(i));
        QCOMPARE(writers.at(i)->run([this, i] { addUser(*store, QStringLiteral("after %1").arg(i)); }), QString());
        stored << QStringLiteral("after %1").arg(i);
    }
    QCOMPARE(userNames(database->data()), stored);
}

void tst_StoreTransactions::aGiveUpAndACommitMeetInOnePlace_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("givenUp");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("given up before the commit") << "before the commit" << true << QStringList();
    QTest::newRow("given up while its commit runs: too late, the call goes on")
        << "during the commit" << false << QStringList{"first", "second"};
    QTest::newRow("given up once committed: the call goes on")
        << "once committed" << false << QStringList{"first", "second"};
    QTest::newRow("given up after the server ended its session") << "session ended" << true << QStringList();
}

// A call's give-up, from another thread, meets the call's commit: the one that comes first wins. Given up before,
// the commit is refused as the give-up and nothing is stored, also on a connection the server ended meanwhile; once
// a commit has begun the give-up comes too late, also while the commit still waits (behind another workstation's
// commit), and the call's later writes store as well; a wait for its commits ends with it. The thread stores
// again.
void tst_StoreTransactions::aGiveUpAndACommitMeetInOnePlace()
{
    QFETCH(QString, when);
    QFETCH(bool, givenUp);
    QFETCH(QStringList, stored);
    const bool sessionEnds = when == QLatin1String("session ended");
    const bool duringTheCommit = when == QLatin1String("during the commit");
    if (sessionEnds && !StoreTestDatabase::postgres())
        QSKIP("A server's sessions are PostgreSQL's.");
    Session admin(store->connections().database(), QStringLiteral("admin"));
    Writer writer;
    const qint64 session = sessionOf(writer);
    const auto call = CancellableWrites::create(QStringLiteral("a call"));
    std::optional<HeldCommit> held;
    if (duringTheCommit)
        held.emplace(database->data());
    QSemaphore reached;
    QSemaphore decided;
    const auto meet = [&] {
        if (duringTheCommit) {
            HeldCommit::arm(store->connections().database());
            return;
        }
        reached.release();
        decided.acquire();
    };
    auto outcome = writer.post([&] {
        const CancellableWrites::Scope scope(call);
        {
            backend::Transaction transaction(store->transactions());
            addUser(*store, QStringLiteral("first"));
            if (when != QLatin1String("once committed"))
                store->transactions().beforeCommit(meet);
            transaction.commit();
        }
        if (when == QLatin1String("once committed"))
            meet();
        addUser(*store, QStringLiteral("second"));
    });
    QVERIFY(held ? held->awaited() : reached.tryAcquire(1, 60000));
    if (sessionEnds)
        QVERIFY(session && admin.run(QStringLiteral("SELECT pg_terminate_backend(%1, 60000)").arg(session)));
    QCOMPARE(call->giveUp(), givenUp);
    QCOMPARE(call->isGivenUp(), givenUp);
    if (held) {
        // A wait for it that ends first: the commit may still store.
        QVERIFY(!call->awaitCommits(QDeadlineTimer(0)));
        held->letGo();
    }
    decided.release();
    QCOMPARE(outcome.wait_for(std::chrono::minutes(2)), std::future_status::ready);
    const QString refusal = outcome.get();
    QVERIFY2(givenUp ? refusal.endsWith(GivenUp) : refusal.isEmpty(), qPrintable(refusal));
    QCOMPARE(writer.run([this] { addUser(*store, QStringLiteral("after")); }), QString());
    stored << QStringLiteral("after");
    stored.sort();
    QCOMPARE(userNames(database->data()), stored);
}

QTEST_MAIN(tst_StoreTransactions)
#include "tst_StoreTransactions.moc"
