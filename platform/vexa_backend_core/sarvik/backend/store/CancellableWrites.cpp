/*
 * Lets one thread abandon the database writes of another, as long as no commit is running or done.
 * A Scope ties the object to the writing thread, where the static calls find it. The writer
 * brackets each commit with beginCommit and commitEnded, and one mutex settles whether the commit
 * or giveUp came first. Giving up cancels a watched PostgreSQL statement from a helper thread and
 * ends a wait for a SQLite lock. A second mutex guards the cancel handle, so it is not freed while
 * in use.
 */
#include "sarvik/backend/store/CancellableWrites.h"

#include "sarvik/backend/store/BackendCoreLogging.h"
#include "sarvik/backend/store/sql/DriverLibrary.h"
#include "sarvik/common/WritesGivenUpException.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSqlDatabase>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>
#include <vector>

namespace sarvik::backend {

namespace {

// Not an owner: the Scope that set it holds the shared pointer and clears this before letting go.
thread_local CancellableWrites* threadsCall = nullptr;

struct PostgresCancel
{
    decltype(&::PQgetCancel) get = DriverLibrary::postgres<decltype(&::PQgetCancel)>("PQgetCancel");
    decltype(&::PQfreeCancel) free = DriverLibrary::postgres<decltype(&::PQfreeCancel)>("PQfreeCancel");
    decltype(&::PQcancel) send = DriverLibrary::postgres<decltype(&::PQcancel)>("PQcancel");
    // The functions are looked up at run time. If one is not found, watch() does nothing and
    // statements run on uninterrupted.
    bool complete() const { return get && free && send; }
};

const PostgresCancel& postgresCancel()
{
    static const PostgresCancel functions;
    return functions;
}

// SQLite's busy handler takes no function of ours: the one the connections handed.
std::atomic<CancellableWrites::LockWait> busyLockWait{nullptr};

} // namespace

CancellableWrites::Scope::Scope(std::shared_ptr<CancellableWrites> writes)
{
    // A nested scope stays empty, so the outer call remains current and the inner destructor does
    // nothing.
    if (threadsCall || !writes)
        return;
    _writes = std::move(writes);
    threadsCall = _writes.get();
}

CancellableWrites::Scope::~Scope()
{
    if (!_writes)
        return;
    // Cleared before unwatch(), so a connection closed there runs with no current call that could
    // refuse it.
    threadsCall = nullptr;
    _writes->unwatch();
}

std::shared_ptr<CancellableWrites> CancellableWrites::create(const QString& described)
{
    // interrupt() uses shared_from_this(), which needs a shared pointer as owner.
    return std::shared_ptr<CancellableWrites>(new CancellableWrites(described));
}

CancellableWrites::CancellableWrites(QString described) : _described(std::move(described)) {}

CancellableWrites::~CancellableWrites()
{
    if (_cancel)
        postgresCancel().free(_cancel);
}

// A handler that comes after the giving up runs at once, on the caller's thread. It is called
// outside the lock, so it may use this object.
void CancellableWrites::whenGivenUp(std::function<void()> handler)
{
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        if (!isGivenUp()) {
            _whenGivenUp = std::move(handler);
            return;
        }
    }
    if (handler)
        handler();
}

bool CancellableWrites::giveUp()
{
    std::function<void()> handler;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        // A repeated call succeeds without running the handler again.
        if (isGivenUp())
            return true;
        if (_committing > 0 || _committed) {
            qCInfo(lcVexaBackendCore).noquote()
                << QStringLiteral("The writes of %1 are not given up: their commit came first.").arg(_described);
            return false;
        }
        // Set under the mutex beginCommit() takes, so a commit either started before and was seen
        // above, or will be refused.
        _givenUp.store(true, std::memory_order_release);
        handler = _whenGivenUp;
    }
    _changed.notify_all();
    qCInfo(lcVexaBackendCore).noquote()
        << QStringLiteral("The writes of %1 are given up: none of them is stored.").arg(_described);
    interrupt();
    if (handler)
        handler();
    return true;
}

bool CancellableWrites::awaitCommits(QDeadlineTimer deadline)
{
    std::unique_lock<std::mutex> lock(_mutex);
    const auto left = std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime()));
    return _changed.wait_for(lock, left, [this] { return _committing == 0; });
}

CancellableWrites* CancellableWrites::current()
{
    return threadsCall;
}

void CancellableWrites::refuseIfGivenUp()
{
    if (threadsCall && threadsCall->isGivenUp())
        refuse();
}

void CancellableWrites::refuse()
{
    throw common::WritesGivenUpException();
}

void CancellableWrites::watch(const QSqlDatabase& db, Close close)
{
    pg_conn* connection = DriverLibrary::postgresHandle(db);
    // Only the call's own thread watches: the connection it last saw needs no lock.
    if (!connection || connection == _watched || !postgresCancel().complete())
        return;
    // The handle is separate from the connection, so another thread can cancel with it while this
    // one is busy in a statement.
    pg_cancel* fresh = postgresCancel().get(connection);
    const std::lock_guard<std::mutex> lock(_cancelMutex);
    if (_cancel)
        postgresCancel().free(_cancel);
    _cancel = fresh;
    _watched = connection;
    _watchedName = db.connectionName();
    _close = close;
}

void CancellableWrites::unwatch()
{
    QString cancelled;
    Close close = nullptr;
    {
        // Waits for a cancellation being sent.
        const std::lock_guard<std::mutex> lock(_cancelMutex);
        if (_cancel)
            postgresCancel().free(_cancel);
        _cancel = nullptr;
        _watched = nullptr;
        if (_cancelSent)
            cancelled = _watchedName;
        close = _close;
    }
    // The server may take the cancellation in after the statement it was meant for.
    if (!cancelled.isEmpty() && close)
        close(cancelled);
}

// Off the thread that gives up, which may be the window's: the cancellation connects to the server.
void CancellableWrites::interrupt()
{
    {
        const std::lock_guard<std::mutex> lock(_cancelMutex);
        if (!_cancel)
            return;
        // Marked before the thread starts: should unwatch() come first, the thread finds no
        // handle, and the connection is closed all the same.
        _cancelSent = true;
    }
    std::thread([self = shared_from_this()] {
        // Held while sending, so unwatch() cannot free the handle under it or let the connection
        // go on to other work.
        const std::lock_guard<std::mutex> lock(self->_cancelMutex);
        if (!self->_cancel)
            return;
        char reason[256] = {};
        if (!postgresCancel().send(self->_cancel, reason, int(sizeof reason)))
            qCInfo(lcVexaBackendCore).noquote() << QStringLiteral("The statement of %1 could not be cancelled: %2")
                                                       .arg(self->_described, QString::fromLocal8Bit(reason).trimmed());
    }).detach();
}

// Each true must be answered by one commitEnded(); otherwise giveUp() stays refused and
// awaitCommits() runs to its deadline.
bool CancellableWrites::beginCommit()
{
    const std::lock_guard<std::mutex> lock(_mutex);
    if (isGivenUp())
        return false;
    ++_committing;
    return true;
}

void CancellableWrites::commitEnded(bool committed)
{
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        --_committing;
        // One successful commit rules out giving up for good; a failed one leaves it possible.
        _committed = _committed || committed;
    }
    _changed.notify_all();
}

bool CancellableWrites::pause(int ms)
{
    std::unique_lock<std::mutex> lock(_mutex);
    // False as soon as the writes are given up, true after the full pause. A wake-up from
    // commitEnded() does not shorten it.
    return !_changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return isGivenUp(); });
}

int CancellableWrites::busyWait(void*, int count)
{
    thread_local QElapsedTimer waiting;
    // SQLite counts from 0 for each new wait, so the clock restarts there. Returning 0 ends the
    // wait and the statement fails as busy.
    if (count == 0)
        waiting.start();
    const LockWait lockWait = busyLockWait.load();
    const qint64 left = (lockWait ? lockWait() : 0) - waiting.elapsed();
    if (left <= 0)
        return 0;
    // Short pauses first, as SQLite's own busy wait takes them.
    static constexpr int pauses[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    // Never longer than what is left: at count 3 the pause is 10 ms, but 4 ms if only 4 remain.
    // From count 12 on it is 100 ms.
    const int step = int(std::min<qint64>(left, count < int(std::size(pauses)) ? pauses[count] : 100));
    if (CancellableWrites* call = current())
        return call->pause(step) ? 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(step));
    return 1;
}

bool CancellableWrites::waitWhileBusy(const QSqlDatabase& db, LockWait lockWait)
{
    if (!lockWait)
        return false;
    // One value serves all connections: the last one handed in applies. The handler itself is set
    // per connection, so each needs this call.
    busyLockWait.store(lockWait);
    static const auto setHandler = DriverLibrary::sqlite<decltype(&::sqlite3_busy_handler)>("sqlite3_busy_handler");
    sqlite3* connection = DriverLibrary::sqliteHandle(db);
    return connection && setHandler && setHandler(connection, &CancellableWrites::busyWait, nullptr) == SQLITE_OK;
}

} // namespace sarvik::backend
