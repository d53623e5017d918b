#pragma once

#include "vexa_backend_core_export.h"

#include "sarvik/common/DatabaseConnectionData.h"

#include <QSqlDatabase>

#include <memory>
#include <mutex>

namespace sarvik::backend {

// One connection per thread and database choice, named
// "vexa-<thread>-<generation>". Choosing another database starts a new
// generation: each thread drops its stale connection the next time it asks,
// except while it is pinned (inside a transaction), so that a transaction
// ends on the database it began on. Qt lets a connection be used and closed
// only on its own thread: each thread's connection is closed by that thread,
// when it asks for a newer one or when it finishes.
class VEXA_BACKEND_CORE_EXPORT ConnectionProvider
{
public:
    // How long an SQLite statement waits for another connection's lock.
    static constexpr int BusyTimeoutMs = 5000;
    // A thread with this property true waits as long for a lock on PostgreSQL
    // too: one that must never wait without a bound (the device writer, which
    // keeps what the store does not take and tries again).
    static constexpr const char* BoundedLockWait = "vexaBoundedLockWait";
    // Such a thread waits that long for a lock, also for this program's other
    // writers of an SQLite file, from now on (BusyTimeoutMs until set);
    // its open connection takes it at once.
    void setLockWait(int ms);
    // The calling thread's: what setLockWait gave, else BusyTimeoutMs.
    static int lockWaitMs();

    ConnectionProvider();
    ~ConnectionProvider();
    ConnectionProvider(const ConnectionProvider&) = delete;
    ConnectionProvider& operator=(const ConnectionProvider&) = delete;

    // Both throw APIException(InvalidOperation) on a pinned thread: its
    // transaction would otherwise go on against another database.
    void setConnectionData(const common::DatabaseConnectionData& data);
    // No database chosen any more; connections close as with a new choice.
    void clear();
    common::DatabaseConnectionData connectionData() const;
    bool isSet() const;

    // The calling thread's open connection. SQLite connections wait up to
    // BusyTimeoutMs for a lock and check foreign keys; a call that can be given
    // up (CancellableWrites) watches the connection its statements run on,
    // and its SQLite waits give up with it. Throws APIException
    // (DbConnectionError) when it cannot be opened, or when a pinned
    // thread's connection is gone.
    QSqlDatabase database();
    // The same, once a statement found that the PostgreSQL server still holds
    // it: one the server ended since its last use (a dropped link, a
    // restarted server) is opened anew rather than failing the caller's first
    // statement. For a thread whose uses are far apart.
    QSqlDatabase liveDatabase();
    // Whether the calling thread asked for a connection to the chosen
    // database and holds none that is open, asking no server: one that could
    // not be opened, or a PostgreSQL connection a statement found ended.
    bool hasLostConnection() const;
    // The calling thread's connection as it is, opening none and throwing
    // nothing: invalid when it holds none, closed when its driver found it
    // ended. For the end of a transaction, which must not fail on it.
    QSqlDatabase held() const;
    // Closes the calling thread's connection, whose next use then opens
    // another: one whose transaction a failed rollback may have left open,
    // with its locks. False when it was not open.
    bool closeHeld();
    // The same for the calling thread's connection of that name.
    static bool closeNamed(const QString& name);
    // Keeps the calling thread on the connection it holds (database() was
    // called before) until the matching unpin.
    void pin();
    void unpin();

private:
    struct State;
    QString heldName() const;
    QSqlDatabase open(const QString& name, const common::DatabaseConnectionData& data);
    // Watched by the thread's call that can be given up, if any.
    static QSqlDatabase watched(QSqlDatabase db);

    std::shared_ptr<State> _state;
};

} // namespace sarvik::backend
