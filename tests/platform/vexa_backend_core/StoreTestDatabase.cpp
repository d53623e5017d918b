#include "StoreTestDatabase.h"

#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/DatabaseConnectionStore.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <stdexcept>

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

// The store closes its connection on this thread when it goes.
void prepareSchema(const DatabaseConnectionData& data)
{
    sarvik::backend::StoreEntityService::create()->setConnection(data);
}

// A SQLite file holding the schema, made once per process.
QString sqliteTemplate()
{
    static const QTemporaryDir dir;
    static const QString path = [] {
        DatabaseConnectionData data;
        data.type_ = DatabaseType::SQLite3;
        data.path_ = dir.filePath(QStringLiteral("template.db"));
        prepareSchema(data);
        // Closed: the file holds everything, no write-ahead log is left.
        if (QFile::exists(data.path_ + QStringLiteral("-wal")))
            throw std::runtime_error("The SQLite template kept its write-ahead log.");
        return data.path_;
    }();
    return path;
}

// A database on the test server holding the schema, made once per process
// and dropped when it ends; nothing stays connected to it, so that new
// databases can copy it.
class PostgresTemplate
{
public:
    explicit PostgresTemplate(const DatabaseConnectionData& server)
        : _server(server), _name(QStringLiteral("vexa_template_") + QUuid::createUuid().toString(QUuid::Id128))
    {
        if (!runAdmin(_server, QStringLiteral("CREATE DATABASE %1").arg(_name), &_error)) {
            _name.clear();
            return;
        }
        DatabaseConnectionData data = _server;
        data.databaseName_ = _name;
        prepareSchema(data);
    }
    ~PostgresTemplate()
    {
        if (!_name.isEmpty())
            runAdmin(_server, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(_name));
    }
    PostgresTemplate(const PostgresTemplate&) = delete;
    PostgresTemplate& operator=(const PostgresTemplate&) = delete;

    // Empty when it could not be created, then error() says why.
    QString name() const { return _name; }
    QString error() const { return _error; }

private:
    DatabaseConnectionData _server;
    QString _name;
    QString _error;
};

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

QString StoreTestDatabase::create(Start start)
{
    if (!postgres()) {
        _dir = std::make_unique<QTemporaryDir>();
        _data.type_ = DatabaseType::SQLite3;
        _data.path_ = _dir->filePath(QStringLiteral("store.db"));
        if (start == Start::WithSchema && !QFile::copy(sqliteTemplate(), _data.path_))
            throw std::runtime_error("The SQLite template could not be copied.");
        return {};
    }
    const DatabaseConnectionData admin = server();
    if (admin.path_.isEmpty() || admin.port_ == 0 || admin.username_.isEmpty() || admin.databaseName_.isEmpty())
        return QStringLiteral("PostgreSQL NOT TESTED: no test server");
    _data = admin;
    _data.databaseName_ = QStringLiteral("vexa_test_") + QUuid::createUuid().toString(QUuid::Id128);
    QString sql = QStringLiteral("CREATE DATABASE %1").arg(_data.databaseName_);
    if (start == Start::WithSchema) {
        static const PostgresTemplate schema(admin);
        if (schema.name().isEmpty())
            return QStringLiteral("PostgreSQL NOT TESTED: ") + schema.error();
        sql += QStringLiteral(" TEMPLATE ") + schema.name();
    }
    QString error;
    if (!runAdmin(admin, sql, &error))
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
