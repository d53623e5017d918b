#include "sarvik/backend/store/sql/TransactionProbe.h"

#include "sarvik/backend/store/sql/DriverLibrary.h"
#include "sarvik/backend/store/sql/SqlDialect.h"

#include <QSqlDatabase>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace sarvik::backend {

namespace {

// Null where the library lacks it: a rollback is then tried as it comes.
decltype(&::sqlite3_get_autocommit) autocommit()
{
    static const auto function = DriverLibrary::sqlite<decltype(&::sqlite3_get_autocommit)>("sqlite3_get_autocommit");
    return function;
}

decltype(&::PQtransactionStatus) transactionStatus()
{
    static const auto function = DriverLibrary::postgres<decltype(&::PQtransactionStatus)>("PQtransactionStatus");
    return function;
}

} // namespace

bool TransactionProbe::holdsTransaction(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.isOpen())
        return false;
    return SqlDialect::of(db).isSQLite() ? sqliteHolds(db) : postgresHolds(db);
}

bool TransactionProbe::sqliteHolds(const QSqlDatabase& db)
{
    sqlite3* connection = DriverLibrary::sqliteHandle(db);
    const auto isAutocommit = autocommit();
    return !connection || !isAutocommit || isAutocommit(connection) == 0;
}

// Idle: the server ended the transaction (a failed COMMIT does); unknown: the
// connection is broken.
bool TransactionProbe::postgresHolds(const QSqlDatabase& db)
{
    PGconn* connection = DriverLibrary::postgresHandle(db);
    const auto status = transactionStatus();
    if (!connection || !status)
        return true;
    switch (status(connection)) {
    case PQTRANS_ACTIVE:
    case PQTRANS_INTRANS:
    case PQTRANS_INERROR:
        return true;
    case PQTRANS_IDLE:
    case PQTRANS_UNKNOWN:
        break;
    }
    return false;
}

} // namespace sarvik::backend
