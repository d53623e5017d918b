#pragma once

// What every store benchmark does around its rounds.

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DatabaseConnectionData.h"

#include <QSqlDatabase>
#include <QtGlobal>

#include <optional>

namespace bench {

inline sarvik::common::DatabaseConnectionData connectionOf(sarvik::backend::StoreEntityService& store)
{
    const QSqlDatabase database = store.connections().database();
    sarvik::common::DatabaseConnectionData data;
    data.type_ = database.driverName() == QLatin1String("QSQLITE") ? sarvik::common::DatabaseType::SQLite3
                                                                   : sarvik::common::DatabaseType::PostgreSQL;
    data.path_ = database.databaseName();
    return data;
}

// Without debug lines; both stores' rounds take minutes,
// and QtTest would stop the function at five.
inline void prepareEnvironment()
{
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");
}

// The rounds on PostgreSQL when a server is given (printed only), then on
// SQLite, whose figures give the ratios.
template <typename Measure, typename Print>
auto measureStores(Measure measure, Print print) -> decltype(measure())
{
    if (!qEnvironmentVariableIsEmpty("PORVANE_TEST_PG_HOST")) {
        qputenv("VEXA_TEST_STORE", "postgres");
        if (const auto postgres = measure())
            print("PostgreSQL", *postgres);
    }
    qunsetenv("VEXA_TEST_STORE");
    auto sqlite = measure();
    if (sqlite)
        print("SQLite", *sqlite);
    return sqlite;
}

} // namespace bench
