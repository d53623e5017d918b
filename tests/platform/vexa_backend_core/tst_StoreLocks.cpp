// Locks that hold across workstations: a save meets another session's write
// lock, a run's guard is one on the whole database, and the named locks of
// transactions keep other connections out on PostgreSQL.
#include "StoreTestDatabase.h"

#include "sarvik/backend/store/InvocationContext.h"
#include "sarvik/backend/store/ResourceLockStore.h"
#include "sarvik/backend/store/RunGuard.h"
#include "sarvik/backend/store/sql/SchemaManager.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/TransactionManager.h"
#include "sarvik/common/ResourceLockedException.h"
#include "sarvik/common/APIException.h"
#include "sarvik/db/User.h"

#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <functional>

using namespace sarvik;
using backend::ResourceLockStore;
using backend::RunGuard;
using backend::StoreEntityService;
using common::APIException;
using common::LockableResource;
using common::ResourceLockType;
using LockMap = ResourceLockStore::LockMap;

namespace {

// A holder is a session token plus a display name. The token decides whose lock it is: a save made
// under this same token passes. The name is what refusals print.
const ResourceLockStore::Holder Xavier{QStringLiteral("token-x"), QStringLiteral("Xavier")};
const QString Yvonne = QStringLiteral("token-y");
// Each guard test uses this one resource, so two runs started on different stores compete for the
// same lock row, which guardExpiry finds by its toString().
const LockableResource Guard{LockableResource::GuardKind, db::EntityType::Event, 1};
const QString Refusal = QStringLiteral("A run is already running.");

// Names a lock on one user by id alone. The user need not exist, which the case of another user's
// lock relies on.
LockableResource userLock(int id)
{
    return {LockableResource::EntityKind, db::EntityType::User, id};
}

// "" when the call succeeds, else "<code>: <info>" of its APIException. The
// call runs in an invocation of the session with the token, or in none.
QString refusalOf(const QString& token, const std::function<void()>& call)
{
    // Ties the invocation context to this scope, so it is disposed of even when the call throws.
    // An empty token creates no context, and the call then runs as the backend itself rather than
    // as a session.
    struct Invocation
    {
        explicit Invocation(const QString& token) : active(!token.isEmpty())
        {
            if (!active)
                return;
            backend::InvocationContext::CreateContext();
            common::CallerContext caller;
            caller.token = token;
            caller.authenticated = 1;
            backend::InvocationContext::setCaller(caller);
        }
        ~Invocation()
        {
            if (active)
                backend::InvocationContext::DisposeContext();
        }
        // Remembers whether the constructor created a context, so that the destructor never
        // disposes of one that is not its own.
        const bool active;
    } invocation(token);
    // A refusal for others' locks is told apart, so that screens name the holders.
    try {
        call();
    } catch (const common::ResourceLockedException& e) {
        // The suffix with the holders tells this exception from a plain APIException, such as the
        // refusal of a second run. Info and holders go in through one arg call, so a placeholder
        // inside the info text is not expanded.
        return QStringLiteral("%1: %2 (held by %3)").arg(e.getCode().first).arg(e.getInfo(), e.holders().join(", "));
    } catch (const APIException& e) {
        return QStringLiteral("%1: %2").arg(e.getCode().first).arg(e.getInfo());
    }
    return {};
}

} // namespace

// Locks are taken directly through ResourceLockStore, and saves then go through a
// StoreEntityService on the same database to see whether they are refused. Each test gets a fresh
// database. Time is a fixed base plus an offset that only advance moves, and the stores made by
// newStore all read it, so expiry is tested without waiting.
class tst_StoreLocks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aSaveMeetsAnotherSessionsWriteLock_data();
    void aSaveMeetsAnotherSessionsWriteLock();
    void aReleasedOrExpiredLockNoLongerRefuses();
    void aRunGuardIsOneOnTheDatabase();
    void aNamedLockKeepsOtherConnectionsOut();

private:
    std::shared_ptr<StoreEntityService> newStore();
    std::shared_ptr<db::User> storedUser(const QString& name);
    QString storedName(int id) const;
    // Reads the expiry from the lock table itself. Gives 0 when the guard has no row, so a lost
    // lock does not pass for a renewed one.
    qint64 guardExpiry();
    void advance(qint64 ms) { offset += ms; }

    std::unique_ptr<StoreTestDatabase> database;
    std::shared_ptr<StoreEntityService> store;
    std::unique_ptr<ResourceLockStore> locks;
    const QDateTime base = QDateTime::currentDateTimeUtc();
    // Atomic, so that a store may read the clock on another thread while advance changes it.
    std::atomic<qint64> offset{0};
};

void tst_StoreLocks::init()
{
    database = std::make_unique<StoreTestDatabase>();
    STORE_TEST_DATABASE(*database);
    // QtTest runs all slots on one object, so the time an earlier test advanced has to be taken
    // back here.
    offset = 0;
    store = newStore();
    // The lock store works on the store's own connections, transactions and clock. The clock
    // lambda holds a raw pointer, so the store must outlive the lock store.
    locks = std::make_unique<ResourceLockStore>(store->connections(), store->transactions(),
                                                [s = store.get()] { return s->now(); });
}

void tst_StoreLocks::cleanup()
{
    // Reverse order of init: the lock store refers to the store, and the store is connected to the
    // database.
    locks.reset();
    store.reset();
    database.reset();
}

// Another workstation's store on the same database and clock.
std::shared_ptr<StoreEntityService> tst_StoreLocks::newStore()
{
    // The clock is set before the connection, so the store is on test time from its first contact
    // with the database. Its lambda captures this test object, which must outlive the store.
    auto made = StoreEntityService::create();
    made->setClock([this] { return base.addMSecs(offset); });
    made->setConnection(database->data());
    return made;
}

std::shared_ptr<db::User> tst_StoreLocks::storedUser(const QString& name)
{
    auto user = std::static_pointer_cast<db::User>(store->create(db::EntityType::User));
    user->setDisplayName(name);
    store->persist(db::EntityType::User, user);
    return user;
}

// Asks for the current user only. An ordinary removal closes the row instead of deleting it, and
// such a user reads as "(gone)" here.
QString tst_StoreLocks::storedName(int id) const
{
    const auto user = std::static_pointer_cast<db::User>(
        store->getById(db::EntityType::User, id, common::EntityQueryMethod::Current));
    return user ? user->getDisplayName() : QStringLiteral("(gone)");
}

qint64 tst_StoreLocks::guardExpiry()
{
    QSqlQuery query = backend::SqlRunner::run(
        store->connections().database(),
        QStringLiteral("SELECT expires_at FROM %1 WHERE resource = ?").arg(backend::SchemaManager::LockTable),
        {Guard.toString()});
    return query.next() ? query.value(0).toLongLong() : 0;
}

void tst_StoreLocks::aSaveMeetsAnotherSessionsWriteLock_data()
{
    QTest::addColumn<int>("lockedUser"); // 0: the edited one, -1: all users, else another user
    QTest::addColumn<ResourceLockType>("type");
    QTest::addColumn<QString>("saver");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("refused");
    const auto write = ResourceLockType::Write;
    const auto read = ResourceLockType::Read;
    QTest::newRow("another's entity lock, update") << 0 << write << Yvonne << false << true;
    QTest::newRow("another's entity lock, removal") << 0 << write << Yvonne << true << true;
    QTest::newRow("another's lock of all users") << -1 << write << Yvonne << false << true;
    // The number is added to the edited user's id: with id 1 the lock is on user 6, who is not
    // stored. A write lock on one user must not reach another.
    QTest::newRow("another's lock of another user") << 5 << write << Yvonne << false << false;
    QTest::newRow("another's read lock shares") << 0 << read << Yvonne << false << false;
    QTest::newRow("another's read lock of all users shares") << -1 << read << Yvonne << true << false;
    QTest::newRow("the holder's own save") << 0 << write << Xavier.token << false << false;
    // The empty token means no invocation, so there is no session to compare with the holder, and
    // even a write lock lets the removal through.
    QTest::newRow("the backend's own save") << 0 << write << QString() << true << false;
}

void tst_StoreLocks::aSaveMeetsAnotherSessionsWriteLock()
{
    QFETCH(int, lockedUser);
    QFETCH(ResourceLockType, type);
    QFETCH(QString, saver);
    QFETCH(bool, remove);
    QFETCH(bool, refused);
    const auto user = storedUser(QStringLiteral("before"));
    // A lock on all users is of another kind, with -1 in place of an id. It must be found although
    // the save only names a single user.
    const LockableResource resource = lockedUser == -1
        ? LockableResource{LockableResource::EntitySetKind, db::EntityType::User, -1}
        : userLock(lockedUser == 0 ? user->getId() : user->getId() + lockedUser);
    QVERIFY(locks->acquire({{resource, type}}, Xavier));

    const QString refusal = refusalOf(saver, [&] {
        user->setDisplayName(QStringLiteral("after"));
        if (remove)
            store->remove(db::EntityType::User, user);
        else
            store->update(db::EntityType::User, user);
    });
    if (refused) {
        // The info of a lock refusal is just the holder's name, so the name appears twice: once as
        // info, once in the list of holders.
        QCOMPARE(refusal, QStringLiteral("%1: Xavier (held by Xavier)").arg(APIException::ResourceNotAvailable.first));
        // The exception alone does not prove that nothing was written, so the stored name is read
        // back.
        QCOMPARE(storedName(user->getId()), QStringLiteral("before"));
    } else {
        QCOMPARE(refusal, QString());
        QCOMPARE(storedName(user->getId()), remove ? QStringLiteral("(gone)") : QStringLiteral("after"));
    }
}

void tst_StoreLocks::aReleasedOrExpiredLockNoLongerRefuses()
{
    const auto user = storedUser(QStringLiteral("before"));
    const LockMap lock{{userLock(user->getId()), ResourceLockType::Write}};
    // Saves as the other session and returns the refusal. A refused name stays in the object only,
    // and the next call replaces it.
    const auto save = [&](const QString& name) {
        user->setDisplayName(name);
        return refusalOf(Yvonne, [&] { store->update(db::EntityType::User, user); });
    };
    QVERIFY(locks->acquire(lock, Xavier));
    QVERIFY(!save(QStringLiteral("while held")).isEmpty());
    locks->release(lock, Xavier);
    QCOMPARE(save(QStringLiteral("released")), QString());

    QVERIFY(locks->acquire(lock, Xavier));
    // Both sides of the limit: one second before the expiry the lock still refuses. The further
    // 2000 ms end one second past it, and the same save goes through with no release.
    advance((ResourceLockStore::ExpirySeconds - 1) * 1000);
    QVERIFY(!save(QStringLiteral("not yet expired")).isEmpty());
    advance(2000);
    QCOMPARE(save(QStringLiteral("expired")), QString());
    QCOMPARE(storedName(user->getId()), QStringLiteral("expired"));
}

void tst_StoreLocks::aRunGuardIsOneOnTheDatabase()
{
    const auto other = newStore(); // another workstation
    const auto start = [](StoreEntityService& on, const QString& by) {
        return std::make_unique<RunGuard>(on, Guard, by, Refusal);
    };
    // The text a refused start must give: the caller's own refusal followed by the name of whoever
    // holds the guard, read from the lock.
    const auto refused = [](const char* holder) {
        return QStringLiteral("%1: %2 It was started by %3.")
            .arg(APIException::InvalidOperation.first)
            .arg(Refusal, QLatin1String(holder));
    };
    auto first = start(*store, QStringLiteral("Xavier"));
    QCOMPARE(refusalOf({}, [&] { start(*other, QStringLiteral("Yvonne")); }), refused("Xavier"));
    // The guard cannot be taken twice even by the same name on the same store.
    QCOMPARE(refusalOf({}, [&] { start(*store, QStringLiteral("Xavier")); }), refused("Xavier"));

    // Renewed while it runs, as the clock moves past the first expiry.
    const qint64 firstExpiry = guardExpiry();
    advance(100 * 1000);
    // The clock jumps at once but the renewal comes in its own time, so the row is polled until
    // its expiry has moved.
    QTRY_VERIFY(guardExpiry() > firstExpiry);
    advance(100 * 1000);
    QCOMPARE(refusalOf({}, [&] { start(*other, QStringLiteral("Yvonne")); }), refused("Xavier"));

    // Ending the run frees the guard immediately. The next start needs no clock change, and a
    // refusal there would throw and fail the test.
    first.reset();
    auto second = start(*other, QStringLiteral("Yvonne"));
    second.reset();

    // A run whose process died leaves its row until it expires.
    QVERIFY(locks->acquire({{Guard, ResourceLockType::Write}}, {QStringLiteral("run:dead"), QStringLiteral("Zed")}));
    QCOMPARE(refusalOf({}, [&] { start(*other, QStringLiteral("Yvonne")); }), refused("Zed"));
    // Nothing renews a lock that was taken directly through the lock store, so after this step it
    // is stale and the next start may take it over.
    advance((ResourceLockStore::ExpirySeconds + 1) * 1000);
    QCOMPARE(refusalOf({}, [&] { start(*other, QStringLiteral("Yvonne")); }), QString());
}

void tst_StoreLocks::aNamedLockKeepsOtherConnectionsOut()
{
    if (!StoreTestDatabase::postgres())
        QSKIP("SQLite: the transaction itself keeps other writers out.");
    const auto other = newStore();
    const qint64 key = backend::TransactionManager::advisoryKeyOf(QStringLiteral("shared-resource"));
    // Tries the lock from the second connection and gives it straight back, or a successful probe
    // would itself block keepLocked. It cannot be asked on the store's own connection, since
    // PostgreSQL grants an advisory lock again to the session that holds it.
    const auto otherTakes = [&] {
        QSqlQuery query = backend::SqlRunner::run(other->connections().database(),
                                                  QStringLiteral("SELECT pg_try_advisory_lock(?)"), {key});
        const bool taken = query.next() && query.value(0).toBool();
        if (taken)
            backend::SqlRunner::run(other->connections().database(), QStringLiteral("SELECT pg_advisory_unlock(?)"),
                                    {key});
        return taken;
    };
    QVERIFY(otherTakes());
    store->begin();
    store->transactions().keepLocked(QStringLiteral("shared-resource"));
    QVERIFY(!otherTakes());
    // No unlock is called: the end of the transaction frees the lock, by commit here and by
    // rollback below.
    store->commit();
    QVERIFY(otherTakes());
    store->begin();
    store->transactions().keepLocked(QStringLiteral("shared-resource"));
    store->rollback();
    QVERIFY(otherTakes());
}

QTEST_GUILESS_MAIN(tst_StoreLocks)
#include "tst_StoreLocks.moc"
