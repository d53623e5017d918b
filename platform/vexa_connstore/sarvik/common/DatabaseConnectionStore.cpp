/*
 * Opens SQLite or PostgreSQL connections through Qt's SQL drivers and checks that they work. open
 * picks the driver from type_ and returns the connection whether or not opening succeeded.
 * openError runs open under a throwaway name, sends one small query and turns any failure into
 * text, and testDatabaseConnection reduces that text to a bool, so an empty text must mean
 * success.
 */
#include "sarvik/common/DatabaseConnectionStore.h"

#include "sarvik/common/ConnStoreLogging.h"
#include "sarvik/common/OwnerOnlyFiles.h"

#include <QDir>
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
    // Port 0, or a negative one, is not passed on, which leaves the driver's default in force.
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
        // An invalid QSqlDatabase reports isOpen() as false, so callers handle an unknown type
        // like a failed open.
        return QSqlDatabase();
    }
}

QString DatabaseConnectionStore::openError(const DatabaseConnectionData& data, bool* notADatabase)
{
    // addDatabase replaces a connection of the same name, so a fresh UUID keeps simultaneous
    // checks apart.
    const QString name = QStringLiteral("vexa-check-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString error;
    {
        // This block ends the lives of db and query before removeDatabase, which needs every copy
        // of the connection gone.
        QSqlDatabase db = open(data, name);
        QSqlQuery query(db);
        const bool sqlite = data.type_ == DatabaseType::SQLite3;
        const bool ok = db.isOpen()
            && query.exec(sqlite ? QStringLiteral("SELECT count(*) FROM sqlite_master") : QStringLiteral("SELECT 1"));
        // When opening failed the query never ran, so the reason is held by the connection
        // instead.
        const QSqlError failure = db.isOpen() ? query.lastError() : db.lastError();
        // SQLITE_NOTADB
        const bool noDatabase = !ok && sqlite && failure.nativeErrorCode() == QLatin1String("26");
        if (notADatabase)
            *notADatabase = noDatabase;
        if (noDatabase)
            error = QStringLiteral("The file %1 is not a database.").arg(QDir::toNativeSeparators(data.path_));
        else if (!ok)
            error = failure.text().trimmed();
        // A driver may fail without giving a text; without this fallback the caller would read the
        // empty string as success.
        if (!ok && error.isEmpty())
            error = QStringLiteral("The database could not be opened.");
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

bool DatabaseConnectionStore::testDatabaseConnection(const DatabaseConnectionData& data)
{
    const QString error = openError(data);
    if (!error.isEmpty())
        qCInfo(lcVexaConnStore).noquote() << "Connection test failed:" << error;
    return error.isEmpty();
}

} // namespace sarvik::common
