/*
 * Hands each thread its own database connection, opened on first use, because a Qt SQL connection
 * may be used only in the thread that created it. Connection names combine the thread and a
 * generation number; new connection data raises the generation, and each thread replaces its
 * connection at its next database() call. The mutex guards the shared state but is released before
 * connections are opened or closed.
 */
#include "sarvik/backend/ConnectionProvider.h"

#include "sarvik/common/APIException.h"
#include "sarvik/common/DatabaseConnectionStore.h"

#include <QHash>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <atomic>

namespace sarvik::backend {

namespace {

Q_LOGGING_CATEGORY(connections, "vexa.store")

// Process-wide, so that two providers never hand out the same name.
std::atomic<int> nextGeneration{1};

// The inner block ends the local handle before removeDatabase(), which would otherwise warn that
// the connection is still in use. The false keeps the lookup from opening a closed connection.
void removeConnection(const QString& name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

// Held by shared pointer, so that a thread's finished handler can tell through a weak one whether
// the provider still exists.
struct ConnectionProvider::State
{
    mutable std::mutex mutex;
    common::DatabaseConnectionData data;
    bool set = false;
    int generation = 0;
    QHash<QThread*, QString> names; // the connection each thread holds
};

ConnectionProvider::ConnectionProvider() : _state(std::make_shared<State>()) {}

ConnectionProvider::~ConnectionProvider()
{
    closeAll();
}

void ConnectionProvider::setConnectionData(const common::DatabaseConnectionData& data)
{
    std::lock_guard<std::mutex> lock(_state->mutex);
    _state->data = data;
    _state->set = true;
    // Open connections are not touched here. A thread holding generation 1 finds at its next
    // database() call that its name now ends in 2, closes the old connection and opens another.
    _state->generation = nextGeneration++;
}

// From here on database() throws until new data is set.
void ConnectionProvider::clear()
{
    std::lock_guard<std::mutex> lock(_state->mutex);
    _state->data = common::DatabaseConnectionData();
    _state->set = false;
    _state->generation = nextGeneration++;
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
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        if (!_state->set)
            throw common::APIException(common::APIException::DbConnectionError, QStringLiteral("No database chosen"));
        name = QStringLiteral("vexa-%1-%2").arg(quintptr(thread)).arg(_state->generation);
        const QString held = _state->names.value(thread);
        known = _state->names.contains(thread);
        // A name from an older generation is noted under the lock and closed after it.
        if (held != name && known)
            stale = held;
        _state->names.insert(thread, name);
        data = _state->data;
    }
    if (!stale.isEmpty())
        removeConnection(stale);
    // The handler is attached when the thread has no entry yet, not again on a change of
    // generation: it takes whatever name the thread holds at its end.
    if (!known) {
        // The connection belongs to the thread and goes with it.
        std::weak_ptr<State> weak = _state;
        QObject::connect(
            thread, &QThread::finished, thread,
            [weak, thread] {
                const auto state = weak.lock();
                if (!state)
                    return;
                QString name;
                {
                    std::lock_guard<std::mutex> lock(state->mutex);
                    // Taking the entry out also keeps closeAll() from removing the same connection
                    // again.
                    name = state->names.take(thread);
                }
                if (!name.isEmpty())
                    removeConnection(name);
            },
            Qt::DirectConnection);
    }
    QSqlDatabase db = QSqlDatabase::database(name, false);
    if (db.isValid() && db.isOpen())
        return db;
    return open(name, data);
}

QSqlDatabase ConnectionProvider::open(const QString& name, const common::DatabaseConnectionData& data)
{
    // Reached when the connection of this name is not open; a leftover is dropped before the name
    // is reused.
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
    QSqlDatabase db = common::DatabaseConnectionStore::open(data, name);
    if (!db.isOpen()) {
        // The error text is read first, as the next line gives up the handle so that the name can
        // be removed.
        const QString reason = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        qCWarning(connections).noquote() << "Opening the database failed:" << reason;
        throw common::APIException(common::APIException::DbConnectionError,
                                   QStringLiteral("The database cannot be opened: ") + reason);
    }
    // SQLite keeps both settings per connection, so they are set at each opening: wait up to 5000
    // ms for a lock, and enforce foreign keys, which is off by default.
    if (data.type_ == common::DatabaseType::SQLite3) {
        QSqlQuery pragma(db);
        pragma.exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
        pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    return db;
}

void ConnectionProvider::closeAll()
{
    QHash<QThread*, QString> names;
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        // Swapping empties the shared table, so a second call finds nothing to close.
        names.swap(_state->names);
    }
    for (const QString& name : qAsConst(names))
        removeConnection(name);
}

} // namespace sarvik::backend
