#include "sarvik/common/DatabaseConnectionStore.h"

#include "sarvik/common/ConnStoreLogging.h"
#include "sarvik/common/OwnerOnlyFiles.h"

#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace sarvik::common {

namespace {
QSqlDatabase openSqlite(const DatabaseConnectionData& data, const QString& name)
{
    // Made here rather than by SQLite, which would follow the umask; its
    // journal, WAL and shared-memory files take the database file's mode.
    OwnerOnlyFiles::createIfMissing(data.path_);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(data.path_);
    db.open();
    return db;
}

QSqlDatabase openPostgres(const DatabaseConnectionData& data, const QString& name)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(data.path_);
    if (data.port_ > 0)
        db.setPort(data.port_);
    db.setUserName(data.username_);
    db.setDatabaseName(data.databaseName_);
    db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    // Without a password libpq looks in its password file.
    if (!data.password_.isEmpty())
        db.open(data.username_, data.password_);
    else
        db.open();
    return db;
}

} // namespace

QSqlDatabase DatabaseConnectionStore::open(const DatabaseConnectionData& data, const QString& name)
{
    switch (data.type_) {
    case DatabaseType::SQLite3:
        return openSqlite(data, name);
    case DatabaseType::PostgreSQL:
        return openPostgres(data, name);
    default:
        return QSqlDatabase();
    }
}

bool DatabaseConnectionStore::testDatabaseConnection(const DatabaseConnectionData& data)
{
    const QString name = QStringLiteral("vexa-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = open(data, name);
        ok = db.isOpen() && QSqlQuery(db).exec(QStringLiteral("SELECT 1"));
        if (!ok && db.isValid())
            qCInfo(lcVexaConnStore) << "Connection test failed:" << db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace sarvik::common
