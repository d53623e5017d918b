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
    // BusyTimeoutMs for a lock and check foreign keys. Throws APIException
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
    // Keeps the calling thread on the connection it holds (database() was
    // called before) until the matching unpin.
    void pin();
    void unpin();

private:
    struct State;
    QSqlDatabase open(const QString& name, const common::DatabaseConnectionData& data);

    std::shared_ptr<State> _state;
};

} // namespace sarvik::backend
