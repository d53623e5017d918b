/*
 * Follows the change log on a thread of its own and hands the commits of other workstations to the
 * handlers, whole and in the order of their ids. A Worker owns the connection and reads from the
 * last id seen; notifications wake it on PostgreSQL, a changed data version on SQLite. ChangeFeed
 * and Worker meet in State, which both hold, so that a worker left behind by stop still has it.
 * start notes the newest id before the thread runs, so only later commits are told; stop has the
 * worker close its connection on the worker's own thread.
 */
#include "sarvik/backend/store/changes/ChangeFeed.h"

#include "sarvik/backend/store/BackendCoreLogging.h"
#include "sarvik/backend/store/changes/ChangeLog.h"
#include "sarvik/backend/store/sql/ConnectionProvider.h"
#include "sarvik/common/DatabaseConnectionStore.h"
#include "sarvik/common/DeadlineJoin.h"
#include "sarvik/common/ProgramEnd.h"

#include <QLoggingCategory>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace sarvik::backend {

// The mutex guards the fields from lastSeen to worker. The delegates live here too, so handlers
// stay registered when the feed is stopped and started again.
struct ChangeFeed::State
{
    mutable std::mutex mutex;
    std::condition_variable advanced;
    qint64 lastSeen = 0;
    qint64 listenerPid = 0;
    bool running = false;
    QThread* thread = nullptr;
    Worker* worker = nullptr;
    qorb::common::Delegate<const QList<ChangeRecord>&> remote;
    qorb::common::Delegate<> reload;

    qint64 seen() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lastSeen;
    }
    void see(qint64 id)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Moves forward only: with 40 seen, see(35) leaves 40.
            lastSeen = std::max(lastSeen, id);
        }
        // Told after the lock is released, so that a woken waiter does not block on it at once.
        advanced.notify_all();
    }
};

// Lives on the feed's thread, with the connection and the timers.
class ChangeFeed::Worker : public QObject
{
public:
    // Runs on the thread that calls start, before the move to the feed's thread, so it only stores
    // values and opens nothing. The unique connection name keeps this worker apart from an earlier
    // one that may still be ending.
    Worker(std::shared_ptr<State> state, ConnectionProvider& connections, const QString& workstation)
        : _state(std::move(state)), _connections(connections), _data(connections.connectionData()),
          _workstation(workstation),
          _name(QStringLiteral("vexa-feed-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
          _postgres(_data.type_ != common::DatabaseType::SQLite3)
    {
    }

    // Runs on the feed's thread, where the timers have to be started and the SQL connection opened
    // and used.
    void begin()
    {
        _tick = new QTimer(this);
        // On PostgreSQL the tick only checks that the connection is alive, since notifications
        // bring the changes; on SQLite it is the poll for changes itself.
        _tick->setInterval(_postgres ? HealthIntervalMs : PollIntervalMs);
        connect(_tick, &QTimer::timeout, this, [this] { tick(); });
        _soon = new QTimer(this);
        _soon->setSingleShot(true);
        _soon->setInterval(CoalesceMs);
        connect(_soon, &QTimer::timeout, this, [this] { read(); });
        _retry = new QTimer(this);
        _retry->setSingleShot(true);
        connect(_retry, &QTimer::timeout, this, [this] { open(); });
        open();
    }

    // From any thread: it tells nothing from now on, also when a read it is
    // in returns long after.
    void end() { _ended = true; }

    void finish()
    {
        // The timers go before the connection, so that none of them can open or read it again
        // afterwards.
        delete _tick;
        delete _soon;
        delete _retry;
        _tick = _soon = _retry = nullptr;
        close();
    }

private:
    void open()
    {
        bool opened = false;
        {
            QSqlDatabase db = common::DatabaseConnectionStore::open(_data, _name);
            opened = db.isOpen();
            if (opened && _postgres) {
                // Subscribed before the read at the end of open(), so a commit made in between is
                // either in that read or brings a notification.
                opened = db.driver()->subscribeToNotification(ChangeLog::Channel);
                connect(db.driver(),
                        QOverload<const QString&, QSqlDriver::NotificationSource, const QVariant&>::of(
                            &QSqlDriver::notification),
                        this, [this](const QString&, QSqlDriver::NotificationSource, const QVariant&) { soon(); });
                QSqlQuery pid(db);
                // A failure here does not fail the opening; listenerPid then stays 0.
                if (opened && pid.exec(QStringLiteral("SELECT pg_backend_pid()")) && pid.next()) {
                    std::lock_guard<std::mutex> lock(_state->mutex);
                    _state->listenerPid = pid.value(0).toLongLong();
                }
            } else if (opened) {
                // Lets a statement wait up to five seconds for another connection's lock before it
                // fails.
                QSqlQuery(db).exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
            }
        }
        if (!opened) {
            close();
            retryLater();
            return;
        }
        _retryMs = FirstRetryMs;
        // A data version can be compared only within one connection. -1 matches none, so the first
        // tick on SQLite reads once more.
        _dataVersion = -1;
        _tick->start();
        read(); // what was committed while the feed was away
    }

    // Notifications in a burst are read together: one read per commit
    // would load the server the committing workstations share.
    void soon()
    {
        // A running timer is not restarted, so a steady stream of notifications cannot put the
        // read off: ten within one interval give one read, at most CoalesceMs after the first.
        if (!_soon->isActive())
            _soon->start();
    }

    void close()
    {
        {
            // The false keeps Qt from opening the connection just to close it. After a failed
            // opening there is nothing to close, and only the name is removed.
            QSqlDatabase db = QSqlDatabase::database(_name, false);
            if (db.isOpen()) {
                if (_postgres)
                    db.driver()->unsubscribeFromNotification(ChangeLog::Channel);
                db.close();
            }
        }
        if (QSqlDatabase::contains(_name))
            QSqlDatabase::removeDatabase(_name);
        std::lock_guard<std::mutex> lock(_state->mutex);
        _state->listenerPid = 0;
    }

    void retryLater()
    {
        // finish() has cleared the timer: the worker is ending and must not connect again.
        if (!_retry)
            return;
        _retry->start(_retryMs);
        // The wait doubles with each failure, FirstRetryMs, then twice and four times that, up to
        // LastRetryMs; a successful open() sets it back.
        _retryMs = std::min(_retryMs * 2, LastRetryMs);
    }

    void lost(const QString& reason)
    {
        qCInfo(lcVexaBackendCore).noquote() << "The change feed lost its connection, reconnecting:" << reason;
        // Both timers rest while there is no connection; open() starts the tick again.
        _tick->stop();
        _soon->stop();
        close();
        retryLater();
    }

    void tick()
    {
        bool healthy = true;
        QString error;
        qint64 version = _dataVersion;
        if (!QSqlDatabase::contains(_name))
            return;
        {
            const QSqlDatabase db = QSqlDatabase::database(_name, false);
            QSqlQuery query(db);
            if (!db.isOpen()) {
                healthy = false;
                error = QStringLiteral("the connection was closed");
            } else if (_postgres) {
                healthy = query.exec(QStringLiteral("SELECT 1"));
                error = query.lastError().text();
            } else if (query.exec(QStringLiteral("PRAGMA data_version")) && query.next()) {
                version = query.value(0).toLongLong();
            }
        }
        // The connection goes only once no query holds it.
        if (!healthy) {
            lost(error);
        } else if (version != _dataVersion) {
            _dataVersion = version;
            read();
        }
    }

    void read()
    {
        if (!QSqlDatabase::contains(_name))
            return; // reconnecting; it reads once connected
        try {
            // Goes on until a chunk is not full, the log was pruned too far or the worker is
            // ended.
            while (!_ended && readChunk()) {}
        } catch (const std::exception& error) {
            // On SQLite what was not told is read again with the next change.
            if (_postgres)
                lost(QString::fromUtf8(error.what()));
            else
                qCWarning(lcVexaBackendCore) << "The change log could not be read:" << error.what();
        }
    }

    // A commit whose snapshots the store could not read over a lost
    // connection is read again once reconnected (throws); one that failed
    // otherwise cannot be told as it is: everything is read anew.
    void announce(const QList<ChangeRecord>& commit)
    {
        try {
            _state->remote.invoke(commit);
        } catch (const std::exception& error) {
            if (_connections.hasLostConnection())
                throw std::runtime_error(std::string("the store's connection was lost: ") + error.what());
            qCWarning(lcVexaBackendCore) << "Another workstation's change" << commit.first().id
                                         << "could not be announced, reloading:" << error.what();
            // Returns normally afterwards, so the commit counts as seen and cannot hold up the
            // ones behind it.
            _state->reload.invoke();
        }
    }

    // True when there may be more.
    bool readChunk()
    {
        const qint64 after = _state->seen();
        qint64 pruned = 0;
        QList<ChangeRecord> rows = readRows(after, pruned);
        // Rows this workstation has not seen are gone: with 100 seen and 120 pruned, 101 to 120
        // cannot be told one by one any more. Equal marks are fine, as then only rows already seen
        // were pruned.
        if (pruned > after) {
            reload(pruned);
            return false;
        }
        bool full = rows.size() == ChunkRows;
        // A commit of more rows than a chunk is read whole before it is told.
        while (full && rows.first().commitId == rows.last().commitId) {
            qint64 ignored = 0;
            const QList<ChangeRecord> more = readRows(rows.last().id, ignored);
            rows << more;
            full = more.size() == ChunkRows;
        }
        QList<QList<ChangeRecord>> commits;
        for (const ChangeRecord& row : qAsConst(rows)) {
            // Relies on the rows of one commit following each other by id; a row of another commit
            // between them would split it in two.
            if (commits.isEmpty() || commits.last().last().commitId != row.commitId)
                commits << QList<ChangeRecord>();
            commits.last() << row;
        }
        // A commit the chunk cut is read whole with the next one.
        if (full && commits.size() > 1)
            commits.removeLast();
        for (const QList<ChangeRecord>& commit : qAsConst(commits)) {
            // Checked before each commit, since the handlers may take long and stop may have come
            // meanwhile.
            if (_ended)
                return false;
            // This workstation's own commits were announced when they were saved; they are passed
            // over but still count as seen.
            if (commit.first().workstation != _workstation)
                announce(commit);
            // Only after announce has returned: a commit that threw stays unseen, and
            // waitUntilCaughtUp returns true only once the handlers are through.
            _state->see(commit.last().id);
        }
        return full;
    }

    // Up to a chunk of rows after the id, and the highest id pruned.
    QList<ChangeRecord> readRows(qint64 after, qint64& pruned)
    {
        QList<ChangeRecord> rows;
        QSqlDatabase db = QSqlDatabase::database(_name, false);
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // One statement, so the pruned mark and the rows agree. The limit
        // inside lets the server walk the key from the last id seen rather
        // than scan and sort the whole log.
        const QString sql =
            QStringLiteral("SELECT p.last_pruned, l.id, l.commit_id, l.workstation, l.session, l.family, l.kind, "
                           "l.type, l.ids, l.data FROM %1 p LEFT JOIN (SELECT * FROM %2 WHERE id > %3 "
                           "ORDER BY id LIMIT %4) l ON 1 = 1 WHERE p.id = 1 ORDER BY l.id")
                .arg(ChangeLog::PrunedTable, ChangeLog::Table)
                .arg(after)
                .arg(ChunkRows);
        if (!query.exec(sql))
            throw std::runtime_error(query.lastError().text().toStdString());
        while (query.next()) {
            pruned = query.value(0).toLongLong();
            // The left join gives one row even when nothing is new, with the pruned mark and a
            // null log id, so the mark is known in that case too.
            if (query.isNull(1))
                continue;
            ChangeRecord row;
            row.id = query.value(1).toLongLong();
            row.commitId = query.value(2).toLongLong();
            row.workstation = query.value(3).toString();
            row.session = query.value(4).toString();
            row.family = query.value(5).toInt();
            row.kind = query.value(6).toInt();
            row.type = query.value(7).toInt();
            row.ids = ChangeLog::expandIds(query.value(8).toString());
            row.data = query.value(9).toString().toUtf8();
            rows << row;
        }
        return rows;
    }

    void reload(qint64 pruned)
    {
        // Read before the handlers run: a commit made while they reload has a higher id and is
        // still told afterwards, so none falls in between.
        qint64 newest = pruned;
        {
            QSqlDatabase db = QSqlDatabase::database(_name, false);
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT MAX(id) FROM %1").arg(ChangeLog::Table)) && query.next())
                newest = std::max(newest, query.value(0).toLongLong());
        }
        if (_ended)
            return;
        qCInfo(lcVexaBackendCore) << "The change log was pruned past this workstation's last change; reloading";
        _state->reload.invoke();
        _state->see(newest);
    }

    std::shared_ptr<State> _state;
    ConnectionProvider& _connections; // the store's, whose reads announce the commits
    const common::DatabaseConnectionData _data;
    const QString _workstation;
    const QString _name;
    const bool _postgres;
    QTimer* _tick = nullptr;
    QTimer* _soon = nullptr;
    QTimer* _retry = nullptr;
    int _retryMs = FirstRetryMs;
    qint64 _dataVersion = -1;
    // Set by the thread that calls stop and read on the feed's thread, hence atomic.
    std::atomic<bool> _ended{false};
};

ChangeFeed::ChangeFeed(ConnectionProvider& connections, const ChangeLog& log)
    : _connections(connections), _log(log), _state(std::make_shared<State>())
{
}

ChangeFeed::~ChangeFeed()
{
    stop();
}

void ChangeFeed::start()
{
    stop();
    // Comes before anything is allocated: if it throws, there is no thread or worker to free, and
    // the feed stays stopped.
    const qint64 newest = ChangeLog::newestId(_connections);
    auto* thread = new QThread();
    thread->setObjectName(QStringLiteral("vexa-change-feed"));
    auto* worker = new Worker(_state, _connections, _log.workstation().toString(QUuid::WithoutBraces));
    worker->moveToThread(thread);
    {
        // All set before the thread starts, so the worker's first read already begins after
        // newest.
        std::lock_guard<std::mutex> lock(_state->mutex);
        _state->lastSeen = newest;
        _state->running = true;
        _state->thread = thread;
        _state->worker = worker;
    }
    thread->start();
    // Queued, so that begin() runs on the worker's thread once its event loop does, and not here.
    QMetaObject::invokeMethod(
        worker, [worker] { worker->begin(); }, Qt::QueuedConnection);
}

bool ChangeFeed::stop(QDeadlineTimer deadline)
{
    QThread* thread = nullptr;
    Worker* worker = nullptr;
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        // Taken out under the lock, so of two calls only one ends the worker; the other finds null
        // and returns true.
        std::swap(thread, _state->thread);
        std::swap(worker, _state->worker);
        _state->running = false;
    }
    _state->advanced.notify_all();
    if (!thread)
        return true;
    Q_ASSERT(QThread::currentThread() != thread); // a listener cannot stop its own feed
    // Comes first, so that a worker amid a long run of commits leaves it at the next one and gets
    // to finish().
    worker->end();
    // The worker closes its connection on its own thread.
    const bool closed = common::DeadlineJoin::runOn(
        worker, [worker] { worker->finish(); }, deadline);
    thread->quit();
    // Closing and waiting share the one deadline. If the worker has not closed in time, the thread
    // is not waited for at all.
    if (!closed || !thread->wait(deadline)) {
        // Both are left to it: it only reads, and tells nothing more. They go
        // once it has ended, should the process outlive it.
        QObject::connect(thread, &QThread::finished, worker, &QObject::deleteLater);
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        qCWarning(lcVexaBackendCore) << "The change feed still waits for the database; it is left to end by itself.";
        common::ProgramEnd::leaveRunning();
        return false;
    }
    // The thread has ended by now, so nothing runs in the worker any more and it can be deleted
    // from here.
    delete worker;
    delete thread;
    return true;
}

// The handler runs on the feed's thread. An exception from it makes the feed reload, or reconnect
// and tell the commit again if the store's connection was lost.
qorb::common::DelegateConnection ChangeFeed::onRemoteCommit(std::function<void(const QList<ChangeRecord>&)> handler)
{
    return _state->remote.add(std::move(handler));
}

qorb::common::DelegateConnection ChangeFeed::onReload(std::function<void()> handler)
{
    return _state->reload.add(std::move(handler));
}

bool ChangeFeed::waitUntilCaughtUp(int timeoutMs)
{
    qint64 target = 0;
    try {
        // Fixed at the start: commits made during the wait do not lengthen it. A log that cannot
        // be read gives false at once.
        target = ChangeLog::newestId(_connections);
    } catch (const std::exception&) {
        return false;
    }
    std::unique_lock<std::mutex> lock(_state->mutex);
    return _state->advanced.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                     [&] { return _state->running && _state->lastSeen >= target; });
}

qint64 ChangeFeed::lastSeenId() const
{
    return _state->seen();
}

// The server process behind the listening connection; 0 on SQLite and while no connection is open.
qint64 ChangeFeed::listenerProcessId() const
{
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _state->listenerPid;
}

} // namespace sarvik::backend
