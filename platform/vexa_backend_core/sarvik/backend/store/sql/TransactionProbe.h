#pragma once

class QSqlDatabase;

namespace sarvik::backend {

// Whether a connection still holds the transaction begun on it. SQLite ends
// one itself after some failures (a full disk, an I/O error), and a
// connection its driver found ended holds none: a rollback of either would
// only fail.
class TransactionProbe
{
public:
    static bool holdsTransaction(const QSqlDatabase& db);
};

} // namespace sarvik::backend
