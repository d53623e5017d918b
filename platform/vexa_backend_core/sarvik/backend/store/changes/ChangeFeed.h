#pragma once

#include "vexa_backend_core_export.h"

#include "qorb/common/Delegate.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace sarvik::backend {

class ChangeLog;
class ConnectionProvider;

// One row of the change log as a follower reads it.
struct ChangeRecord
{
    qint64 id = 0;
    qint64 commitId = 0;
    QString workstation;
    QString session;
    int family = 0;
    int kind = 0;
    int type = 0;
    QList<int> ids;
    QByteArray data;
};

// Follows the change log for the changes other workstations commit, on a
// thread of its own with its own connection: on PostgreSQL woken by the
// log's notification channel and checked every 500 ms, reconnecting with
// back-off (250 ms doubling to 5 s) when the connection is lost; on SQLite
// by polling the file's data version every 250 ms. Either way it reads the
// rows after the last one it has seen, so nothing is lost while it was cut
// off, unless the log was pruned past that row: then it announces a reload.
class VEXA_BACKEND_CORE_EXPORT ChangeFeed
{
public:
    static constexpr int PollIntervalMs = 250;
    static constexpr int HealthIntervalMs = 500;
    static constexpr int FirstRetryMs = 250;
    static constexpr int LastRetryMs = 5000;
    static constexpr int ChunkRows = 500;
    // A notification is read this long after it came, with those that follow.
    static constexpr int CoalesceMs = 20;

    ChangeFeed(ConnectionProvider& connections, const ChangeLog& log);
    ~ChangeFeed();
    ChangeFeed(const ChangeFeed&) = delete;
    ChangeFeed& operator=(const ChangeFeed&) = delete;

    // Follows the chosen database from its newest row on (nothing older is
    // news); read on the calling thread's connection. Stops first.
    void start();
    // Waits until the deadline at most for the feed's thread to end: false,
    // logged, when it still waits for the database then (a server that does
    // not answer); it is left to end by itself, as it only reads the log and
    // tells nothing after the call.
    bool stop(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));

    // Other workstations' committed changes, one call per commit however many
    // rows it has, in log order, on the feed's thread. A handler that throws
    // after the store's connection on that thread was lost gets the commit
    // again once reconnected; one that throws otherwise makes a reload.
    qorb::common::DelegateConnection onRemoteCommit(std::function<void(const QList<ChangeRecord>&)> handler);
    // The log no longer holds what this workstation last saw: everything must be read anew.
    qorb::common::DelegateConnection onReload(std::function<void()> handler);
    // Waits until every row committed before the call has been announced (tests, benchmark).
    bool waitUntilCaughtUp(int timeoutMs);
    qint64 lastSeenId() const;
    // The server process of the listening connection (PostgreSQL); 0 when there is none.
    qint64 listenerProcessId() const;

private:
    struct State;
    class Worker;

    ConnectionProvider& _connections;
    const ChangeLog& _log;
    std::shared_ptr<State> _state;
};

} // namespace sarvik::backend
