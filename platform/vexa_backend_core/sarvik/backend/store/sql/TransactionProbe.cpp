#include "sarvik/backend/store/sql/TransactionProbe.h"

#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/common/LibraryFunction.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace sarvik::backend {

namespace {

// From the library Qt's driver loaded with its first connection; the program
// itself does not load it. Null where it is missing: a rollback is then
// tried as it comes.
template <typename Function>
Function fromLibrary(const char* library, int version, const char* name)
{
    QLibrary loaded(QString::fromLatin1(library), version);
    Function found = nullptr;
    common::resolveFunction(loaded, name, found);
    return found;
}

decltype(&::sqlite3_get_autocommit) autocommit()
{
    static const auto function =
        fromLibrary<decltype(&::sqlite3_get_autocommit)>("sqlite3", 0, "sqlite3_get_autocommit");
    return function;
}

decltype(&::PQtransactionStatus) transactionStatus()
{
    static const auto function = fromLibrary<decltype(&::PQtransactionStatus)>("pq", 5, "PQtransactionStatus");
    return function;
}

// The driver's handle of that type, else null.
template <typename Handle>
Handle* handleOf(const QSqlDatabase& db, const char* typeName)
{
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), typeName) != 0)
        return nullptr;
    return *static_cast<Handle* const*>(handle.constData());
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
    sqlite3* connection = handleOf<sqlite3>(db, "sqlite3*");
    const auto isAutocommit = autocommit();
    return !connection || !isAutocommit || isAutocommit(connection) == 0;
}

// Idle: the server ended the transaction (a failed COMMIT does); unknown: the
// connection is broken.
bool TransactionProbe::postgresHolds(const QSqlDatabase& db)
{
    PGconn* connection = handleOf<PGconn>(db, "PGconn*");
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
