#pragma once

#include <QSqlDatabase>
#include <QString>

// A session on the store's PostgreSQL server that no outage of a test ends
// but the server's stop.
class ServerAdministrator
{
public:
    explicit ServerAdministrator(const QSqlDatabase& store);
    ~ServerAdministrator();
    ServerAdministrator(const ServerAdministrator&) = delete;
    ServerAdministrator& operator=(const ServerAdministrator&) = delete;

    // The first column of the statement's first row, -1 when it failed.
    int count(const QString& statement);
    int sessionsWaitingForALock();
    // Those waiting for a lock first, so that none of them gets it when its
    // holder goes; each is gone when this returns.
    bool endEveryOtherSession();

private:
    static inline const QString Name = QStringLiteral("administrator");
};
