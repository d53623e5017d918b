#include "StoreTestDatabase.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DatabaseConnectionStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QUuid>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

using sarvik::common::DatabaseConnectionData;
using sarvik::common::DatabaseConnectionStore;
using sarvik::common::DatabaseType;

namespace {

// The first value of the statement's first row goes to value.
bool runAdmin(const DatabaseConnectionData& server, const QString& sql, QString* error = nullptr,
              QVariant* value = nullptr)
{
    const QString name = QStringLiteral("store-test-admin-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = DatabaseConnectionStore::open(server, name);
        QSqlQuery query(db);
        ok = db.isOpen() && query.exec(sql);
        if (!ok && error)
            *error = db.isOpen() ? query.lastError().text() : db.lastError().text();
        if (ok && value && query.next())
            *value = query.value(0);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// A folder that every test process of a run shares (scripts/test.sh names
// one): the schema's templates are made there once for the run, not once per
// process. Without it each process makes its own.
QString sharedFolder()
{
    return qEnvironmentVariable("PORVANE_TEST_TEMPLATES");
}

// Held while a process makes the run's template, which the others then take.
// Only a lock of a process that died is stale: making a template under load
// may take long.
class SharedLock
{
public:
    explicit SharedLock(const QString& path) : _lock(path + QStringLiteral(".lock"))
    {
        _lock.setStaleLockTime(0);
        if (!_lock.lock())
            throw std::runtime_error("The tests' shared template folder could not be locked.");
    }

private:
    QLockFile _lock;
};

// The store closes its connection on this thread when it goes.
void prepareSchema(const DatabaseConnectionData& data)
{
    sarvik::backend::StoreEntityService::create()->setConnection(data);
}

void makeSqliteTemplate(const QString& path)
{
    DatabaseConnectionData data;
    data.type_ = DatabaseType::SQLite3;
    data.path_ = path;
    prepareSchema(data);
    // Closed: the file holds everything, no write-ahead log is left.
    if (QFile::exists(data.path_ + QStringLiteral("-wal")))
        throw std::runtime_error("The SQLite template kept its write-ahead log.");
}

// The store's digest of its schema: a template made for another schema (a
// shared folder kept from an earlier build) is never taken.
QString schemaKey()
{
    static const QString key = sarvik::backend::StoreEntityService::create()->mapping().descriptorHash().left(16);
    return key;
}

// A SQLite file holding the schema, made once per run or per process.
QString sqliteTemplate()
{
    static const QTemporaryDir dir;
    static const QString path = [] {
        const QString shared = sharedFolder();
        if (shared.isEmpty()) {
            const QString own = dir.filePath(QStringLiteral("template.db"));
            makeSqliteTemplate(own);
            return own;
        }
        const QDir folder(shared);
        const QString path = folder.filePath(QStringLiteral("template-%1.db").arg(schemaKey()));
        const SharedLock lock(path);
        if (!QFile::exists(path)) {
            // Made beside it and renamed once whole, so a process that died
            // making it leaves no half under its name.
            const QString made =
                folder.filePath(QStringLiteral("making-%1.db").arg(QCoreApplication::applicationPid()));
            for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(made + suffix);
            makeSqliteTemplate(made);
            if (!QFile::rename(made, path))
                throw std::runtime_error("The SQLite template could not be shared.");
        }
        return path;
    }();
    return path;
}

// A database on the test server holding the schema; nothing stays connected
// to it, so that new databases can copy it. Made once per run, kept until the
// server goes, or made once per process and dropped when it ends.
class PostgresTemplate
{
public:
    explicit PostgresTemplate(const DatabaseConnectionData& server) : _server(server)
    {
        const QString shared = sharedFolder();
        if (shared.isEmpty()) {
            _owned = make();
            return;
        }
        const QString record =
            QDir(shared).filePath(QStringLiteral("postgres-%1-%2.template").arg(_server.port_).arg(schemaKey()));
        const SharedLock lock(record);
        QFile file(record);
        // Only while the server still has it: another server may have had the port.
        if (file.open(QIODevice::ReadOnly)) {
            _name = QString::fromLatin1(file.readAll());
            QVariant found;
            if (QRegularExpression(QStringLiteral("^vexa_template_[0-9a-f]{32}$")).match(_name).hasMatch()
                && runAdmin(_server, QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(_name),
                            &_error, &found)
                && found.toInt() == 1)
                return;
        }
        // Nobody connects to it again by mistake.
        if (!make()
            || !runAdmin(_server, QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS false").arg(_name), &_error)) {
            _name.clear();
            return;
        }
        QSaveFile save(record);
        if (!save.open(QIODevice::WriteOnly) || save.write(_name.toLatin1()) != _name.size() || !save.commit())
            throw std::runtime_error("The PostgreSQL template could not be shared.");
    }
    ~PostgresTemplate()
    {
        if (_owned)
            runAdmin(_server, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(_name));
    }
    PostgresTemplate(const PostgresTemplate&) = delete;
    PostgresTemplate& operator=(const PostgresTemplate&) = delete;

    // Empty when it could not be created, then error() says why.
    QString name() const { return _name; }
    QString error() const { return _error; }

private:
    bool make()
    {
        _name = QStringLiteral("vexa_template_") + QUuid::createUuid().toString(QUuid::Id128);
        if (!runAdmin(_server, QStringLiteral("CREATE DATABASE %1").arg(_name), &_error)) {
            _name.clear();
            return false;
        }
        DatabaseConnectionData data = _server;
        data.databaseName_ = _name;
        prepareSchema(data);
        return true;
    }

    DatabaseConnectionData _server;
    QString _name;
    QString _error;
    bool _owned = false;
};

// From PostgreSQL 15 a new database can be copied file by file rather than
// page by page through the write-ahead log: on a server kept in memory (as
// scripts/test.sh keeps it when there is room) at about half the cost. On a
// disk the copied files' writing and removal cost more than the log.
QString copyStrategy(const DatabaseConnectionData& server)
{
    static const QString strategy = [&server] {
        QVariant version;
        QVariant folder;
        runAdmin(server, QStringLiteral("SHOW server_version_num"), nullptr, &version);
        runAdmin(server, QStringLiteral("SHOW data_directory"), nullptr, &folder);
        const bool inMemory = QStorageInfo(folder.toString()).fileSystemType() == "tmpfs";
        return version.toInt() >= 150000 && inMemory ? QStringLiteral(" STRATEGY FILE_COPY") : QString();
    }();
    return strategy;
}

// Drops the tests' databases one after another on a thread of its own: a
// drop waits for a checkpoint, for every process of the server and for the
// test's own connections to end, which the next test need not wait for. What
// is queued is dropped before the application ends; without an application,
// or after it, a drop runs at once.
class Dropper
{
public:
    static Dropper& instance()
    {
        static Dropper dropper;
        return dropper;
    }

    void drop(const DatabaseConnectionData& server, const QString& name)
    {
        std::unique_lock<std::mutex> lock(_mutex);
        if (_finished || !QCoreApplication::instance()) {
            lock.unlock();
            dropNow(server, name);
            return;
        }
        if (!_thread.joinable()) {
            _thread = std::thread([this] { run(); });
            qAddPostRoutine([] { instance().finish(); });
        }
        _queue.push_back({server, name});
        _wake.notify_one();
    }

private:
    struct Drop
    {
        DatabaseConnectionData server;
        QString name;
    };

    Dropper() = default;
    ~Dropper() { finish(); }

    static void dropNow(const DatabaseConnectionData& server, const QString& name)
    {
        runAdmin(server, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    }

    void run()
    {
        std::unique_lock<std::mutex> lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _finished || !_queue.empty(); });
            if (_queue.empty())
                return;
            const Drop next = _queue.front();
            _queue.pop_front();
            lock.unlock();
            dropNow(next.server, next.name);
            lock.lock();
        }
    }

    void finish()
    {
        {
            const std::lock_guard<std::mutex> lock(_mutex);
            _finished = true;
        }
        _wake.notify_one();
        if (_thread.joinable())
            _thread.join();
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Drop> _queue;
    std::thread _thread;
    bool _finished = false;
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

bool StoreTestDatabase::lockAwaited(const QSqlDatabase& connection)
{
    freshActivity(connection);
    QSqlQuery query(connection);
    return query.exec(QStringLiteral("SELECT COUNT(*) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                                     "WHERE NOT l.granted AND a.datname = current_database()"))
        && query.next() && query.value(0).toInt() > 0;
}

void StoreTestDatabase::freshActivity(const QSqlDatabase& connection)
{
    if (connection.driverName() == QLatin1String("QPSQL"))
        QSqlQuery(connection).exec(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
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
        sql += QStringLiteral(" TEMPLATE ") + schema.name() + copyStrategy(admin);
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
    Dropper::instance().drop(server(), _data.databaseName_);
}

StoreTestDatabase::~StoreTestDatabase()
{
    if (_data.type_ == DatabaseType::PostgreSQL && !_data.databaseName_.isEmpty())
        dropPostgres();
}
