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

    // Why a connection cannot be opened or does not answer a query; empty
    // when it can. SQLite reads a file's header only with its schema, which is
    // read here: a file that is no database is named so ("The file <path> is
    // not a database.", and notADatabase set). Blocks; logs nothing; the
    // connection it makes is removed again.
    static QString openError(const DatabaseConnectionData& data, bool* notADatabase = nullptr);

    // Whether openError finds nothing; a failure is logged. Blocks.
    static bool testDatabaseConnection(const DatabaseConnectionData& data);
};

} // namespace sarvik::common
