#pragma once

#include "sarvik/common/LibraryFunction.h"

#include <QString>

class QSqlDatabase;
struct pg_conn;
struct sqlite3;

namespace sarvik::backend {

// What the store asks of the database libraries beside Qt's drivers: their functions, looked up in the library the
// driver loaded with its first connection (the program itself does not load it; null where one is missing), and a
// connection's handle of its library (null for another driver's connection).
class DriverLibrary
{
public:
    template <typename Function>
    static Function sqlite(const char* name)
    {
        return resolved<Function>("sqlite3", 0, name);
    }
    template <typename Function>
    static Function postgres(const char* name)
    {
        return resolved<Function>("pq", 5, name);
    }
    static sqlite3* sqliteHandle(const QSqlDatabase& db);
    static pg_conn* postgresHandle(const QSqlDatabase& db);

private:
    template <typename Function>
    static Function resolved(const char* library, int version, const char* name)
    {
        QLibrary loaded(QString::fromLatin1(library), version);
        Function found = nullptr;
        common::resolveFunction(loaded, name, found);
        return found;
    }
};

} // namespace sarvik::backend
