#include "sarvik/backend/store/sql/TransactionManager.h"

#include "sarvik/backend/store/BackendCoreLogging.h"
#include "sarvik/backend/store/CancellableWrites.h"
#include "sarvik/backend/store/sql/ConnectionProvider.h"
#include "sarvik/backend/store/sql/RepeatedWarnings.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/TransactionProbe.h"
#include "sarvik/common/APIException.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QThread>

#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace sarvik::backend {

namespace {
std::atomic<quint64> nextManagerId{1};

// SQLite allows one writer per file; in this process the writers queue here
// rather than spinning on SQLITE_BUSY.
std::timed_mutex& sqliteWriteLock()
{
    static std::timed_mutex lock;
    return lock;
}

std::atomic<int> writersQueued{0};

// A thread that must never wait without a bound waits for this program's
// other writers no longer than for another program's; a call that may be
// given up looks again at every slice of its wait.
void lockForWriting()
{
    ++writersQueued;
    const auto dequeued = qScopeGuard([] { --writersQueued; });
    const bool bounded = QThread::currentThread()->property(ConnectionProvider::BoundedLockWait).toBool();
    CancellableWrites* call = CancellableWrites::current();
    if (!bounded && !call) {
        sqliteWriteLock().lock();
        return;
    }
    const QDeadlineTimer deadline =
        bounded ? QDeadlineTimer(ConnectionProvider::lockWaitMs()) : QDeadlineTimer(QDeadlineTimer::Forever);
    constexpr qint64 SliceMs = 20;
    for (;;) {
        const qint64 left = deadline.remainingTime(); // -1: no bound
        const qint64 waitMs = !call ? left : left < 0 ? SliceMs : std::min(SliceMs, left);
        if (sqliteWriteLock().try_lock_for(std::chrono::milliseconds(waitMs)))
            return;
        CancellableWrites::refuseIfGivenUp();
        if (deadline.hasExpired())
            throw common::APIException(common::APIException::DbConnectionError,
                                       QStringLiteral("The database is locked by another writer of this program"));
    }
}

// A writer queued behind this program's others, which may have waited on
// another program's hold, says so when the database went meanwhile: a bare
// "no database" would hide why it came too late.
void requireChosenStill(ConnectionProvider& connections, const QSqlDatabase& db, qint64 waitedMs)
{
    if (!connections.isSet())
        throw common::APIException(
            common::APIException::DbConnectionError,
            QStringLiteral("The database was closed while this write waited %1 ms behind this program's other writes")
                .arg(waitedMs));
    if (connections.database().connectionName() != db.connectionName())
        throw common::APIException(common::APIException::DbConnectionError,
                                   QStringLiteral("Another database was chosen"));
}

std::shared_ptr<std::recursive_mutex> namedLock(const QString& resource)
{
    static std::mutex guard;
    static QHash<QString, std::shared_ptr<std::recursive_mutex>> locks;
    std::lock_guard<std::mutex> lock(guard);
    auto& entry = locks[resource];
    if (!entry)
        entry = std::make_shared<std::recursive_mutex>();
    return entry;
}

void runAll(const std::vector<std::function<void()>>& fns)
{
    for (const auto& fn : fns) {
        try {
            fn();
        } catch (const std::exception& e) {
            qCWarning(lcVexaBackendCore) << "Transaction callback failed:" << e.what();
        }
    }
}

} // namespace

struct TransactionManager::ThreadState
{
    int depth = 0;
    bool writeLocked = false;
    std::vector<std::function<void()>> beforeCommit;
    QStringList withCommit;
    std::vector<std::function<void()>> afterCommit;
    std::vector<std::function<void()>> afterRollback;
    std::vector<std::shared_ptr<void>> keptAlive;
    std::vector<std::shared_ptr<std::recursive_mutex>> keptLocked;
};

TransactionManager::TransactionManager(ConnectionProvider& connections)
    : _connections(connections), _id(nextManagerId++)
{
}

TransactionManager::~TransactionManager() = default;

int TransactionManager::queuedWriters()
{
    return writersQueued.load();
}

TransactionManager::ThreadState& TransactionManager::state() const
{
    // Keyed by a never reused id, so a new manager never sees an old one's state.
    thread_local std::unordered_map<quint64, ThreadState> states;
    return states[_id];
}

void TransactionManager::begin()
{
    ThreadState& s = state();
    QSqlDatabase db = _connections.database();
    if (s.depth > 0) {
        // Outside a transaction SQLite's SAVEPOINT would begin another, which
        // the outermost commit would then store as if it were the whole.
        if (!TransactionProbe::holdsTransaction(db))
            throw common::APIException(common::APIException::InvalidOperation,
                                       QStringLiteral("The database ended the running transaction"));
        SqlRunner::run(db, QStringLiteral("SAVEPOINT vexa_sp_%1").arg(s.depth));
        ++s.depth;
        return;
    }
    CancellableWrites::refuseIfGivenUp();
    const bool sqlite = SqlDialect::of(db).isSQLite();
    if (sqlite) {
        QElapsedTimer queued;
        queued.start();
        lockForWriting();
        // Asked again once the lock is held: a database closed or chosen
        // meanwhile is not written through the stale connection, so that
        // writers queued behind a busy store end at once when it closes.
        try {
            requireChosenStill(_connections, db, queued.elapsed());
        } catch (...) {
            sqliteWriteLock().unlock();
            throw;
        }
    }
    _connections.pin();
    try {
        SqlRunner::run(db, SqlDialect::of(db).beginTransaction());
    } catch (...) {
        _connections.unpin();
        if (sqlite)
            sqliteWriteLock().unlock();
        throw;
    }
    s.writeLocked = sqlite;
    s.depth = 1;
}

void TransactionManager::commit()
{
    ThreadState& s = state();
    if (s.depth == 0)
        return;
    if (s.depth > 1) {
        // The savepoint ends here whatever its release does; a failure throws to the outer level.
        --s.depth;
        SqlRunner::run(_connections.database(), QStringLiteral("RELEASE SAVEPOINT vexa_sp_%1").arg(s.depth));
        return;
    }
    // The give-up of the thread's call and this commit meet here: the one that comes first wins.
    CancellableWrites* call = CancellableWrites::current();
    bool committing = false;
    try {
        const QSqlDatabase db = _connections.database();
        auto before = std::move(s.beforeCommit);
        s.beforeCommit.clear();
        for (const auto& fn : before)
            fn();
        _committing.invoke();
        committing = !call || call->beginCommit();
        if (!committing)
            CancellableWrites::refuse();
        runCommit(db, std::move(s.withCommit));
    } catch (...) {
        rollback();
        if (call && committing)
            call->commitEnded(false);
        throw;
    }
    if (call)
        call->commitEnded(true);
    finish(true);
}

// One string, run whole; SQLite's driver runs one statement each. The query
// tells the first statement's result: the COMMIT's comes last, and a commit
// that fails (a deferred check, the disk full) fails there alone.
void TransactionManager::runCommit(const QSqlDatabase& db, QStringList statements)
{
    if (SqlDialect::of(db).isSQLite()) {
        for (const QString& statement : qAsConst(statements))
            SqlRunner::run(db, statement);
        SqlRunner::run(db, QStringLiteral("COMMIT"));
        return;
    }
    statements << QStringLiteral("COMMIT");
    QSqlQuery query(db);
    if (!query.exec(statements.join(QStringLiteral("; "))))
        SqlRunner::fail(query, QStringLiteral("A database statement failed"));
    while (query.nextResult()) {}
    if (query.lastError().isValid())
        SqlRunner::fail(query, QStringLiteral("The commit failed"));
}

void TransactionManager::rollback()
{
    ThreadState& s = state();
    if (s.depth == 0)
        return;
    if (s.depth > 1) {
        rollbackSavepoint(--s.depth);
        return;
    }
    // The transaction ends whatever its rollback does: the thread is unpinned
    // and its locks go, and a connection left in doubt is opened anew.
    runAll({[this] { _rollingBack.invoke(); }});
    std::optional<SqlRunner::Refusal> refusal;
    {
        const QSqlDatabase db = _connections.held();
        if (TransactionProbe::holdsTransaction(db))
            refusal = SqlRunner::runUnlogged(db, QStringLiteral("ROLLBACK"));
    }
    if (refusal) {
        _connections.closeHeld();
        RepeatedWarnings::sql().warn(lcVexaBackendCore(),
                                     QStringLiteral("Rollback failed; the connection is closed: ") + refusal->reason);
    }
    finish(false);
}

// A connection that is gone, or a transaction the database ended, holds no
// savepoint: the outermost level ends the transaction. A session the server
// ended since its last reply is found by the statement: its driver tells the
// connection closed once libpq read the end, and the outermost level closes
// one whose ROLLBACK it refuses, so no thread uses it again.
void TransactionManager::rollbackSavepoint(int level)
{
    const QSqlDatabase db = _connections.held();
    for (const QString& statement : {QStringLiteral("ROLLBACK TO SAVEPOINT vexa_sp_%1").arg(level),
                                     QStringLiteral("RELEASE SAVEPOINT vexa_sp_%1").arg(level)}) {
        if (!TransactionProbe::holdsTransaction(db))
            return;
        const auto refusal = SqlRunner::runUnlogged(db, statement);
        if (refusal && refusal->lostConnection)
            return;
        if (refusal)
            throw common::APIException(common::APIException::InvalidOperation,
                                       QStringLiteral("A database statement failed: ") + refusal->reason);
    }
}

void TransactionManager::finish(bool committed)
{
    ThreadState& s = state();
    auto after = committed ? std::move(s.afterCommit) : std::move(s.afterRollback);
    const bool unlock = s.writeLocked;
    s = ThreadState();
    _connections.unpin();
    if (unlock)
        sqliteWriteLock().unlock();
    // From here on no lock of this transaction is held: the handlers may wait
    // for other writers.
    if (committed)
        _committed.invoke();
    else
        _rolledBack.invoke();
    runAll(after);
}

bool TransactionManager::isInTransaction() const
{
    return state().depth > 0;
}

int TransactionManager::depth() const
{
    return state().depth;
}

void TransactionManager::beforeCommit(std::function<void()> fn)
{
    ThreadState& s = state();
    if (s.depth > 0)
        s.beforeCommit.push_back(std::move(fn));
}

void TransactionManager::commitWith(const QString& statement)
{
    ThreadState& s = state();
    if (s.depth > 0)
        s.withCommit << statement;
}

void TransactionManager::afterCommit(std::function<void()> fn)
{
    ThreadState& s = state();
    if (s.depth > 0)
        s.afterCommit.push_back(std::move(fn));
    else
        runAll({fn});
}

void TransactionManager::afterRollback(std::function<void()> fn)
{
    ThreadState& s = state();
    if (s.depth > 0)
        s.afterRollback.push_back(std::move(fn));
}

void TransactionManager::keepAlive(std::shared_ptr<void> object)
{
    ThreadState& s = state();
    if (s.depth > 0)
        s.keptAlive.push_back(std::move(object));
}

qint64 TransactionManager::advisoryKeyOf(const QString& resource)
{
    const QByteArray digest = QCryptographicHash::hash(resource.toUtf8(), QCryptographicHash::Sha256);
    quint64 key = 0;
    for (int i = 0; i < 8; ++i)
        key = (key << 8) | quint8(digest[i]);
    return qint64(key);
}

void TransactionManager::keepLocked(const QString& resource)
{
    ThreadState& s = state();
    if (s.depth == 0)
        return;
    auto lock = namedLock(resource);
    lock->lock();
    // Unlocked by the holder's deleter when the state is reset.
    s.keptLocked.push_back(
        std::shared_ptr<std::recursive_mutex>(lock.get(), [lock](std::recursive_mutex* m) { m->unlock(); }));
    // After the process's own lock, so that this process's waiters queue
    // there instead of each holding a connection in the server's queue.
    SqlRunner::lockAcrossWorkstations(_connections.database(), advisoryKeyOf(resource));
}

} // namespace sarvik::backend
