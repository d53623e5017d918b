#pragma once

class QSqlDatabase;

namespace sarvik::backend {

// Whether a connection still holds the transaction begun on it, as its
// database library tells without a round trip. SQLite ends one itself after
// some failures (a full disk, an I/O error); PostgreSQL's library knows the
// transaction's state from the server's last reply, and a connection it
// found ended holds none: a rollback of either would only fail.
class TransactionProbe
{
public:
    static bool holdsTransaction(const QSqlDatabase& db);

private:
    static bool sqliteHolds(const QSqlDatabase& db);
    static bool postgresHolds(const QSqlDatabase& db);
};

} // namespace sarvik::backend
