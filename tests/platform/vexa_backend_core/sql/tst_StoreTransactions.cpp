// Transactions across threads: another database chosen in the middle of a
// transaction, writers queued behind a busy SQLite file when the store
// closes, and commit handlers that wait for another writer.
#include "StoreTestDatabase.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/User.h"

#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <mutex>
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

private:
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
// the connection of the closed database: only the writer at the file waits.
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
    store->clearConnection();
    for (const auto& writer : writers)
        QVERIFY(writer->wait(60000));

    QCOMPARE(failures.size(), Writers);
    const int atTheFile = int(std::count_if(failures.begin(), failures.end(), [](const QString& failure) {
        return failure.contains(QLatin1String("database is locked"));
    }));
    QVERIFY2(atTheFile <= 1, qPrintable(failures.join(QLatin1Char('\n'))));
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

QTEST_MAIN(tst_StoreTransactions)
#include "tst_StoreTransactions.moc"
