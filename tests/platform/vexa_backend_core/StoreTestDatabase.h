#pragma once

#include "sarvik/common/DatabaseConnectionData.h"
#include "sarvik/common/dto/DatabaseNode.h"

#include <QTemporaryDir>

class QSqlDatabase;

#include <memory>

// A fresh database for one test: a SQLite file in a temporary folder, or,
// when VEXA_TEST_STORE=postgres, a new database on the test server that the
// PORVANE_TEST_PG_* variables name. Dropped again afterwards.
class StoreTestDatabase
{
public:
    // WithSchema: the store's schema as the store makes it on an empty
    // database, copied from one made once in this process, which costs a
    // fraction of creating its several hundred tables for every test. The
    // store then opens an existing database of its model: its schema status
    // says not created. Empty: nothing, for the tests of the schema itself,
    // of other models and of what only a new database does.
    enum class Start { WithSchema, Empty };

    static bool postgres();
    // On a PostgreSQL server, whether a session of the connection's database
    // waits for a lock it asked for: another workstation's transaction holds it.
    static bool lockAwaited(const QSqlDatabase& connection);
    // PostgreSQL shows a session the other sessions' activity as it was when
    // its transaction first looked; a session holding a lock for a test drops
    // that view before each look, or never sees a wait that began later.
    static void freshActivity(const QSqlDatabase& connection);
    // The reason to skip, empty when the database is ready.
    QString create(Start start = Start::WithSchema);
    ~StoreTestDatabase();

    sarvik::common::DatabaseConnectionData data() const { return _data; }
    // The saved connection an operator would choose for this database.
    sarvik::common::DatabaseNode node(const QString& name) const;
    QString sqlitePath() const;

private:
    sarvik::common::DatabaseConnectionData server() const;
    void dropPostgres();

    std::unique_ptr<QTemporaryDir> _dir;
    sarvik::common::DatabaseConnectionData _data;
};

// QSKIPs a store test that cannot run, loudly for PostgreSQL; a Start may follow.
#define STORE_TEST_DATABASE(database, ...)                                                                             \
    do {                                                                                                               \
        const QString reason = (database).create(__VA_ARGS__);                                                         \
        if (!reason.isEmpty())                                                                                         \
            QSKIP(qPrintable(reason));                                                                                 \
    } while (false)
