/*
 * Keeps a separate named connection to the store's server, through which a test counts sessions
 * waiting for a lock or ends all sessions but this one. Both go through count, where -1 marks
 * failure.
 */
#include "ServerAdministrator.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

ServerAdministrator::ServerAdministrator(const QSqlDatabase& store)
{
    QSqlDatabase::cloneDatabase(store, Name).open();
}

ServerAdministrator::~ServerAdministrator()
{
    QSqlDatabase::database(Name, false).close();
    QSqlDatabase::removeDatabase(Name);
}

int ServerAdministrator::count(const QString& statement)
{
    QSqlQuery query(QSqlDatabase::database(Name, false));
    if (query.exec(statement) && query.next())
        return query.value(0).toInt();
    qWarning() << statement << query.lastError().text();
    return -1;
}

int ServerAdministrator::sessionsWaitingForALock()
{
    return count(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                "AND wait_event_type = 'Lock'"));
}

bool ServerAdministrator::endEveryOtherSession()
{
    const QString ended = QStringLiteral("SELECT COUNT(pg_terminate_backend(pid, 60000)) FROM pg_stat_activity "
                                         "WHERE datname = current_database() AND pid <> pg_backend_pid()");
    // No session need be waiting, so the first count may be 0; the second must end at least one.
    // The 60000 ms timeout makes PostgreSQL wait for each session to go.
    return count(ended + QStringLiteral(" AND wait_event_type = 'Lock'")) >= 0 && count(ended) > 0;
}
