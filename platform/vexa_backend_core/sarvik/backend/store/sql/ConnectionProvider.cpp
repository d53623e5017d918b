#include "sarvik/backend/store/sql/ConnectionProvider.h"

#include "sarvik/backend/store/BackendCoreLogging.h"
#include "sarvik/backend/store/CancellableWrites.h"
#include "sarvik/backend/store/sql/RepeatedWarnings.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/StatementCache.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DatabaseConnectionStore.h"

#include <QCoreApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <atomic>

namespace sarvik::backend {

namespace {
// Process-wide, so that two providers never hand out the same name.
std::atomic<int> nextGeneration{1};

// The thread's lock wait, once set (ConnectionProvider::setLockWait).
constexpr const char* LockWaitMsProperty = "vexaLockWaitMs";

void removeConnection(const QString& name)
{
    // A pool thread that ends after the application may outlive Qt SQL's
    // connection list; the process is ending and frees the connection anyway.
    // Before an application exists the list is there and the connection goes.
    if (!QCoreApplication::instance() && QCoreApplication::closingDown())
        return;
    StatementCache::forget(name);
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

struct ConnectionProvider::State
{
    struct Held
    {
        QString name;
        int generation = 0; // of the data the name was made for
        int pins = 0;
    };

    mutable std::mutex mutex;
    common::DatabaseConnectionData data;
    bool set = false;
    int generation = 0;
    QHash<QThread*, Held> held; // the connection each thread holds

    // Called with the mutex held.
    void choose(const common::DatabaseConnectionData& chosen, bool isSet)
    {
        if (held.value(QThread::currentThread()).pins > 0)
            throw common::APIException(common::APIException::InvalidOperation,
                                       QStringLiteral("Another database cannot be chosen inside a transaction"));
        data = chosen;
        set = isSet;
        generation = nextGeneration++;
    }

    // Removes the finished thread's connection on that thread.
    static void forget(const std::shared_ptr<State>& state, QThread* thread)
    {
        QString name;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            name = state->held.take(thread).name;
        }
        if (!name.isEmpty())
            removeConnection(name);
    }
};

ConnectionProvider::ConnectionProvider() : _state(std::make_shared<State>()) {}

ConnectionProvider::~ConnectionProvider()
{
    // The calling thread's own connection goes now; the others' go when their
    // threads finish, which keeps the state alive until then, without the
    // password.
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        _state->data = common::DatabaseConnectionData();
        _state->set = false;
    }
    State::forget(_state, QThread::currentThread());
}

void ConnectionProvider::setConnectionData(const common::DatabaseConnectionData& data)
{
    std::lock_guard<std::mutex> lock(_state->mutex);
    _state->choose(data, true);
}

void ConnectionProvider::clear()
{
    std::lock_guard<std::mutex> lock(_state->mutex);
    _state->choose(common::DatabaseConnectionData(), false);
}

common::DatabaseConnectionData ConnectionProvider::connectionData() const
{
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _state->data;
}

bool ConnectionProvider::isSet() const
{
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _state->set;
}

QSqlDatabase ConnectionProvider::database()
{
    QThread* thread = QThread::currentThread();
    common::DatabaseConnectionData data;
    QString stale;
    QString name;
    bool known = false;
    bool pinned = false;
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        known = _state->held.contains(thread);
        State::Held& held = _state->held[thread];
        pinned = held.pins > 0;
        if (pinned) {
            name = held.name;
        } else {
            if (!_state->set) {
                if (!known)
                    _state->held.remove(thread);
                throw common::APIException(common::APIException::DbConnectionError,
                                           QStringLiteral("No database chosen"));
            }
            // Asked for with nearly every statement: the name is made once per chosen database.
            if (held.name.isEmpty() || held.generation != _state->generation) {
                stale = held.name;
                held.name = QStringLiteral("vexa-%1-%2").arg(quintptr(thread)).arg(_state->generation);
                held.generation = _state->generation;
            }
            name = held.name;
            data = _state->data;
        }
    }
    if (!stale.isEmpty())
        removeConnection(stale);
    if (!known) {
        QObject::connect(
            thread, &QThread::finished, thread, [state = _state, thread] { State::forget(state, thread); },
            Qt::DirectConnection);
    }
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isValid() && db.isOpen())
            return watched(db);
    } // no copy may stay while open() replaces the connection
    if (pinned)
        throw common::APIException(common::APIException::DbConnectionError,
                                   QStringLiteral("The connection of the running transaction is gone"));
    return watched(open(name, data));
}

QSqlDatabase ConnectionProvider::watched(QSqlDatabase db)
{
    if (CancellableWrites* call = CancellableWrites::current())
        call->watch(db, &ConnectionProvider::closeNamed);
    return db;
}

QSqlDatabase ConnectionProvider::liveDatabase()
{
    {
        const QSqlDatabase db = database();
        if (SqlDialect::of(db).isSQLite())
            return db;
        QSqlQuery probe(db);
        if (probe.exec(QStringLiteral("SELECT 1")) || !SqlRunner::lostConnection(probe))
            return db;
        qCInfo(lcVexaBackendCore).noquote() << "The database server had ended a connection; it is opened anew:"
                                            << probe.lastError().text().section(QLatin1Char('\n'), 0, 0);
    } // no copy may stay while database() replaces the connection
    // Closed already unless the driver read only the server's last words.
    closeHeld();
    return database();
}

bool ConnectionProvider::hasLostConnection() const
{
    QString name;
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        const auto it = _state->held.constFind(QThread::currentThread());
        if (!_state->set || it == _state->held.constEnd() || it->name.isEmpty() || it->generation != _state->generation)
            return false;
        name = it->name;
    }
    return !QSqlDatabase::database(name, false).isOpen();
}

QString ConnectionProvider::heldName() const
{
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _state->held.value(QThread::currentThread()).name;
}

QSqlDatabase ConnectionProvider::held() const
{
    const QString name = heldName();
    return name.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(name, false);
}

bool ConnectionProvider::closeHeld()
{
    const QString name = heldName();
    return !name.isEmpty() && closeNamed(name);
}

bool ConnectionProvider::closeNamed(const QString& name)
{
    StatementCache::forget(name);
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.isOpen())
        return false;
    db.close();
    return true;
}

void ConnectionProvider::pin()
{
    std::lock_guard<std::mutex> lock(_state->mutex);
    const auto it = _state->held.find(QThread::currentThread());
    Q_ASSERT(it != _state->held.end() && !it->name.isEmpty()); // database() came first
    ++it->pins;
}

void ConnectionProvider::unpin()
{
    std::lock_guard<std::mutex> lock(_state->mutex);
    const auto it = _state->held.find(QThread::currentThread());
    Q_ASSERT(it != _state->held.end() && it->pins > 0);
    --it->pins;
}

QSqlDatabase ConnectionProvider::open(const QString& name, const common::DatabaseConnectionData& data)
{
    StatementCache::forget(name);
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
    QSqlDatabase db = common::DatabaseConnectionStore::open(data, name);
    if (!db.isOpen()) {
        const QString reason = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        RepeatedWarnings::sql().warn(lcVexaBackendCore(), QStringLiteral("Opening the database failed: ") + reason);
        throw common::APIException(common::APIException::DbConnectionError,
                                   QStringLiteral("The database cannot be opened: ") + reason);
    }
    if (data.type_ == common::DatabaseType::SQLite3) {
        QSqlQuery pragma(db);
        if (!CancellableWrites::waitWhileBusy(db, &ConnectionProvider::lockWaitMs))
            pragma.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(lockWaitMs()));
        pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        // A save's savepoint journal stays in memory: spilt to a temporary
        // file, made and deleted again with every commit, it cost more than the rows.
        pragma.exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    } else if (QThread::currentThread()->property(BoundedLockWait).toBool()) {
        QSqlQuery(db).exec(QStringLiteral("SET lock_timeout = %1").arg(lockWaitMs()));
    }
    return db;
}

void ConnectionProvider::setLockWait(int ms)
{
    QThread::currentThread()->setProperty(LockWaitMsProperty, ms);
    QString name;
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        const auto it = _state->held.constFind(QThread::currentThread());
        if (it == _state->held.constEnd() || it->generation != _state->generation)
            return;
        name = it->name;
    }
    const QSqlDatabase db = QSqlDatabase::database(name, false);
    if (!db.isOpen())
        return;
    // SQLite's busy wait reads the thread's wait itself. At least a
    // millisecond: 0 would wait without a bound on PostgreSQL.
    if (!SqlDialect::of(db).isSQLite())
        QSqlQuery(db).exec(QStringLiteral("SET lock_timeout = %1").arg(qMax(1, ms)));
    else if (!CancellableWrites::waitWhileBusy(db, &ConnectionProvider::lockWaitMs))
        QSqlQuery(db).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms));
}

int ConnectionProvider::lockWaitMs()
{
    const QVariant set = QThread::currentThread()->property(LockWaitMsProperty);
    return set.isValid() ? set.toInt() : BusyTimeoutMs;
}

} // namespace sarvik::backend
