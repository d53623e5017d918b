/*
 * Stops a writer in the middle of its COMMIT and reports when it has got there. For SQLite, arm()
 * puts a commit hook on the writer's own connection, and two process-wide semaphores pass control
 * between that thread and the one calling awaited() and letGo(). For PostgreSQL, the constructor
 * takes an advisory lock on a second connection, and awaited() polls the server for a session
 * queued behind such a lock. The destructor lets go before it closes that connection.
 */
#include "HeldCommit.h"

#include "StoreTestDatabase.h"

#include "sarvik/common/DatabaseConnectionStore.h"
#include "sarvik/common/LibraryFunction.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QLibrary>
#include <QSemaphore>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

#include <atomic>
#include <utility>

namespace {

// The change log's lock that orders the commits of every workstation (ChangeLog.cpp).
constexpr qint64 ChangeLogOrderKey = 0x766578614368676c;

// Static: a hook left on a connection outlives any fixture.
struct SqliteHold
{
    std::atomic<bool> armed{false};
    QSemaphore reached;
    QSemaphore released;
};

SqliteHold& sqliteHold()
{
    static SqliteHold hold;
    return hold;
}

int holdTheCommit(void*)
{
    // The hook stays installed, but the exchange lets one arm() stop one commit: later ones find
    // the flag false and pass. Releasing reached before blocking is what wakes awaited().
    if (sqliteHold().armed.exchange(false)) {
        sqliteHold().reached.release();
        sqliteHold().released.acquire();
    }
    return 0; // the commit goes on
}

} // namespace

HeldCommit::HeldCommit(const sarvik::common::DatabaseConnectionData& data)
    : name(QStringLiteral("held-commit-") + QUuid::createUuid().toString(QUuid::Id128)),
      connection(sarvik::common::DatabaseConnectionStore::open(data, name))
{
    postgres = connection.driverName() == QLatin1String("QPSQL");
    if (!postgres) {
        // No lock is taken for SQLite; the flag just lets awaited() and letGo() go past their
        // first check.
        held = true;
        return;
    }
    QSqlQuery lock(connection);
    held = lock.exec(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(ChangeLogOrderKey));
    if (!held)
        qWarning() << "Not held:" << lock.lastError().text();
}

HeldCommit::~HeldCommit()
{
    letGo();
    connection.close();
    // Qt wants no QSqlDatabase copy left when a connection is removed, so the member is emptied
    // first.
    connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

void HeldCommit::arm(const QSqlDatabase& writersConnection)
{
    if (writersConnection.driverName() != QLatin1String("QSQLITE"))
        return;
    QLibrary sqlite(QStringLiteral("sqlite3"), 0);
    void* (*commitHook)(void*, int (*)(void*), void*) = nullptr; // sqlite3_commit_hook
    if (!sarvik::common::resolveFunction(sqlite, "sqlite3_commit_hook", commitHook)) {
        qWarning() << "No commit hook:" << sqlite.errorString();
        return;
    }
    const QVariant handle = writersConnection.driver()->handle();
    // The variant stores an sqlite3 pointer, so constData() is the address of that pointer and is
    // dereferenced once.
    commitHook(*static_cast<void* const*>(handle.constData()), &holdTheCommit, nullptr);
    sqliteHold().armed = true;
}

bool HeldCommit::awaited()
{
    if (!held)
        return false;
    if (!postgres) {
        // The permit can be taken once, so it is remembered: a repeated call still answers true,
        // and letGo() knows to free the writer.
        reachedCommit = reachedCommit || sqliteHold().reached.tryAcquire(1, 60000);
        return reachedCommit;
    }
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        QSqlQuery waiting(connection);
        if (waiting.exec(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted "
                                        "AND database = (SELECT oid FROM pg_database WHERE datname = "
                                        "current_database())"))
            && waiting.next() && waiting.value(0).toInt() > 0)
            return true;
        QThread::msleep(10);
    }
    return false;
}

void HeldCommit::letGo()
{
    if (!std::exchange(held, false))
        return;
    if (postgres) {
        QSqlQuery(connection).exec(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(ChangeLogOrderKey));
        return;
    }
    sqliteHold().armed = false;
    // released gets a permit just in return for one from reached; a spare one would let a later
    // hold pass straight through.
    if (std::exchange(reachedCommit, false) || sqliteHold().reached.tryAcquire())
        sqliteHold().released.release();
}
