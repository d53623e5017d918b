#include "StoreTestDatabase.h"

#include "sarvik/common/DatabaseConnectionStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

using sarvik::common::DatabaseConnectionData;
using sarvik::common::DatabaseConnectionStore;
using sarvik::common::DatabaseType;

namespace {

bool runAdmin(const DatabaseConnectionData& server, const QString& sql, QString* error = nullptr)
{
    const QString name = QStringLiteral("store-test-admin-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = DatabaseConnectionStore::open(server, name);
        QSqlQuery query(db);
        ok = db.isOpen() && query.exec(sql);
        if (!ok && error)
            *error = db.isOpen() ? query.lastError().text() : db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

sarvik::common::DatabaseNode StoreTestDatabase::node(const QString& name) const
{
    sarvik::common::DatabaseNode node;
    node.type_ = _data.type_;
    node.name_ = name;
    node.path_ = _data.path_;
    node.port_ = _data.port_;
    node.username_ = _data.username_;
    node.databaseName_ = _data.databaseName_;
    return node;
}

bool StoreTestDatabase::postgres()
{
    return qEnvironmentVariable("VEXA_TEST_STORE") == QLatin1String("postgres");
}

DatabaseConnectionData StoreTestDatabase::server() const
{
    DatabaseConnectionData data;
    data.type_ = DatabaseType::PostgreSQL;
    data.path_ = qEnvironmentVariable("PORVANE_TEST_PG_HOST");
    data.port_ = qEnvironmentVariableIntValue("PORVANE_TEST_PG_PORT");
    data.username_ = qEnvironmentVariable("PORVANE_TEST_PG_USER");
    data.databaseName_ = qEnvironmentVariable("PORVANE_TEST_PG_DATABASE");
    return data;
}

QString StoreTestDatabase::create()
{
    if (!postgres()) {
        _dir = std::make_unique<QTemporaryDir>();
        _data.type_ = DatabaseType::SQLite3;
        _data.path_ = _dir->filePath(QStringLiteral("store.db"));
        return {};
    }
    const DatabaseConnectionData admin = server();
    if (admin.path_.isEmpty() || admin.port_ == 0 || admin.username_.isEmpty() || admin.databaseName_.isEmpty())
        return QStringLiteral("PostgreSQL NOT TESTED: no test server");
    _data = admin;
    _data.databaseName_ = QStringLiteral("vexa_test_") + QUuid::createUuid().toString(QUuid::Id128);
    QString error;
    if (!runAdmin(admin, QStringLiteral("CREATE DATABASE %1").arg(_data.databaseName_), &error))
        return QStringLiteral("PostgreSQL NOT TESTED: ") + error;
    return {};
}

QString StoreTestDatabase::sqlitePath() const
{
    return _data.type_ == DatabaseType::SQLite3 ? _data.path_ : QString();
}

void StoreTestDatabase::dropPostgres()
{
    runAdmin(server(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(_data.databaseName_));
}

StoreTestDatabase::~StoreTestDatabase()
{
    if (_data.type_ == DatabaseType::PostgreSQL && !_data.databaseName_.isEmpty())
        dropPostgres();
}
