#include "sarvik/backend/store/sql/TransactionProbe.h"

#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/common/LibraryFunction.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace sarvik::backend {

namespace {

// From the library Qt's driver loaded with the first SQLite connection; the
// program itself does not load it. Null where it is missing: a rollback is
// then tried as it comes.
decltype(&::sqlite3_get_autocommit) autocommit()
{
    static const auto function = [] {
        QLibrary library(QStringLiteral("sqlite3"), 0);
        decltype(&::sqlite3_get_autocommit) found = nullptr;
        common::resolveFunction(library, "sqlite3_get_autocommit", found);
        return found;
    }();
    return function;
}

} // namespace

bool TransactionProbe::holdsTransaction(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.isOpen())
        return false;
    if (!SqlDialect::of(db).isSQLite())
        return true;
    const QVariant handle = db.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return true;
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    const auto isAutocommit = autocommit();
    return !connection || !isAutocommit || isAutocommit(connection) == 0;
}

} // namespace sarvik::backend
