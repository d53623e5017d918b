/*
 * Takes the native SQLite or libpq handle out of a Qt SQL connection, matched by the type name its
 * driver reports.
 */
#include "sarvik/backend/store/sql/DriverLibrary.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace sarvik::backend {

namespace {

// The driver's handle of that type, else null.
template <typename Handle>
Handle* handleOf(const QSqlDatabase& db, const char* typeName)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), typeName) != 0)
        return nullptr;
    // The variant holds the pointer itself, so its data is the address of a Handle*; the cast
    // relies on the name check above.
    return *static_cast<Handle* const*>(handle.constData());
}

} // namespace

sqlite3* DriverLibrary::sqliteHandle(const QSqlDatabase& db)
{
    return handleOf<sqlite3>(db, "sqlite3*");
}

pg_conn* DriverLibrary::postgresHandle(const QSqlDatabase& db)
{
    return handleOf<PGconn>(db, "PGconn*");
}

} // namespace sarvik::backend
