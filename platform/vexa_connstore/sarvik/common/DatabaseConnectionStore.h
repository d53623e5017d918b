#pragma once

#include "sarvik/common/DatabaseConnectionData.h"

#include "vexa_connstore_export.h"

#include <QSqlDatabase>
#include <QString>

namespace sarvik::common {

// Opens database connections. The password is handed to the driver on its
// own, never inside a connection string, and error texts carry none.
class VEXA_CONNSTORE_EXPORT DatabaseConnectionStore
{
public:
    // Opens a connection registered under the name; check isOpen() and
    // lastError(). SQLite creates the file's folder first; PostgreSQL gives up
    // after 5 seconds. The caller removes the connection when done with it.
    static QSqlDatabase open(const DatabaseConnectionData& data, const QString& name);

    // Whether a connection can be opened and answers a query. Blocks; the
    // connection it makes is removed again.
    static bool testDatabaseConnection(const DatabaseConnectionData& data);
};

} // namespace sarvik::common
