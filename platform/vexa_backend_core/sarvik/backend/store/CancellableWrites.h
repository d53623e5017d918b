#pragma once

#include "vexa_backend_core_export.h"

#include <QDeadlineTimer>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QSqlDatabase;
struct pg_cancel;
struct pg_conn;

namespace sarvik::backend {

// The store's writes of one call (a facade's, on the thread that serves it), which may be given up from any thread
// until one of them commits: the one place where a give-up and a commit meet, so that exactly one of them wins.
// Given up, none of the call's statements runs any more and none of its transactions commits, and what of the call
// waits on the store is told to stop: its PostgreSQL statement is cancelled, its SQLite write waiting for another
// program's write transaction or for this program's other writers gives up. Once a commit of the call has begun the
// give-up comes too late, and the call's writes end as they would have. It knows no other part of the store: the
// connections hand it how long to wait for a lock and how to close a connection.
class VEXA_BACKEND_CORE_EXPORT CancellableWrites : public std::enable_shared_from_this<CancellableWrites>
{
public:
    // Makes the writes the calling thread's call for the scope's life; an outer call stays the thread's. On leaving,
    // a connection that a cancellation of the call may still reach is closed, so that it cancels no later call's
    // statement.
    class Scope
    {
    public:
        explicit Scope(std::shared_ptr<CancellableWrites> writes);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        // False when an outer call stays the thread's.
        bool madeThreadsCall() const { return bool(_writes); }

    private:
        std::shared_ptr<CancellableWrites> _writes; // null when an outer call stays the thread's
    };

    // What the call is, for the log.
    static std::shared_ptr<CancellableWrites> create(const QString& described);
    ~CancellableWrites();
    CancellableWrites(const CancellableWrites&) = delete;
    CancellableWrites& operator=(const CancellableWrites&) = delete;

    // Runs, on the thread that gives the writes up, once they are; at once when they are already. Set before the
    // call runs.
    void whenGivenUp(std::function<void()> handler);
    // Any thread, never waiting on the store: true when the writes are given up, now or before; false when a commit
    // of them came first (it ends as it would have).
    bool giveUp();
    bool isGivenUp() const { return _givenUp.load(std::memory_order_acquire); }

    // Waits until no commit of the writes runs or the deadline has passed: false when one may still store.
    bool awaitCommits(QDeadlineTimer deadline);

    // What the store asks on the call's thread. The thread's call, null outside one.
    static CancellableWrites* current();
    // Throws the give-up's refusal when the thread's call is given up.
    static void refuseIfGivenUp();
    [[noreturn]] static void refuse();
    // Closes the calling thread's connection of that name; false when it was not open.
    using Close = bool (*)(const QString& connectionName);
    // The calling thread's wait for a lock, in ms.
    using LockWait = int (*)();
    // The connection whose running statement a give-up cancels: PostgreSQL's; nothing for another. One a
    // cancellation was sent on is closed as the call ends.
    void watch(const QSqlDatabase& db, Close close);
    // Before a commit: false when the writes are given up (the commit is then refused); after true, no give-up
    // wins until commitEnded.
    bool beginCommit();
    void commitEnded(bool committed);
    // For SQLite's connections: a wait for another program's lock (as SQLite's busy timeout, the thread's lock wait
    // at most) that gives up with the thread's call. False when the library lacks what it needs.
    static bool waitWhileBusy(const QSqlDatabase& db, LockWait lockWait);

private:
    explicit CancellableWrites(QString described);
    static int busyWait(void* unused, int count);
    // Waits up to ms; false when given up meanwhile.
    bool pause(int ms);
    void interrupt();
    void unwatch();

    const QString _described;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::atomic<bool> _givenUp{false};
    int _committing = 0;
    bool _committed = false;
    std::function<void()> _whenGivenUp;
    // The watched PostgreSQL connection and what cancels its statement; the sender of a cancellation holds the lock
    // while it runs, so that the call leaves its connection only once it has.
    std::mutex _cancelMutex;
    pg_conn* _watched = nullptr;
    QString _watchedName;
    Close _close = nullptr;
    pg_cancel* _cancel = nullptr;
    bool _cancelSent = false;
};

} // namespace sarvik::backend
