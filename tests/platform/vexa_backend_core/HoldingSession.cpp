/*
 * Keeps a transaction open on a connection of its own so that other sessions' writes have to wait.
 * hold() begins it and letGo() rolls it back, so the session leaves no change behind. In between,
 * awaited() and refuseWaiting() look at or cancel the statements queued on PostgreSQL.
 */
#include "HoldingSession.h"

#include "StoreTestDatabase.h"

#include "sarvik/common/DatabaseConnectionStore.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <utility>

HoldingSession::HoldingSession(const sarvik::common::DatabaseConnectionData& data)
    : name(QStringLiteral("holding-session-") + QUuid::createUuid().toString(QUuid::Id128)),
      connection(sarvik::common::DatabaseConnectionStore::open(data, name))
{
    postgres = connection.driverName() == QLatin1String("QPSQL");
}

HoldingSession::~HoldingSession()
{
    letGo();
    connection.close();
    connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

bool HoldingSession::hold(const QString& table, Held what)
{
    QSqlQuery hold(connection);
    const QString mode = what == Held::ReadsToo ? QStringLiteral("ACCESS EXCLUSIVE") : QStringLiteral("EXCLUSIVE");
    // BEGIN IMMEDIATE takes SQLite's write lock at once, where a plain BEGIN would leave it to the
    // first write. PostgreSQL accepts LOCK TABLE just inside a transaction and keeps the lock
    // until that ends.
    held = hold.exec(postgres ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"))
        && (!postgres || hold.exec(QStringLiteral("LOCK TABLE %1 IN %2 MODE").arg(table, mode)));
    if (!held)
        qWarning() << "Not held:" << hold.lastError().text();
    return held;
}

bool HoldingSession::awaited() const
{
    return !postgres || StoreTestDatabase::lockAwaited(connection);
}

void HoldingSession::refuseWaiting() const
{
    // Inside the transaction that hold() opened, PostgreSQL may repeat the session list it read
    // earlier, and a writer that connected since would be missed.
    StoreTestDatabase::freshActivity(connection);
    if (postgres)
        QSqlQuery(connection)
            .exec(QStringLiteral(
                "SELECT pg_cancel_backend(a.pid) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                "WHERE NOT l.granted AND a.datname = current_database()"));
}

void HoldingSession::letGo()
{
    if (std::exchange(held, false))
        QSqlQuery(connection).exec(QStringLiteral("ROLLBACK"));
}

int HoldingSession::count(const QString& query) const
{
    StoreTestDatabase::freshActivity(connection);
    QSqlQuery read(connection);
    // No row gives -1 like a failed query, but a NULL value gives 0.
    return read.exec(query) && read.next() ? read.value(0).toInt() : -1;
}
