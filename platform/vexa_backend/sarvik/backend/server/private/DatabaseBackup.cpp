/*
 * Backs up the open database and restores a backup into a new database beside it, never into the
 * one in use. SQLite goes through SqliteBackup's file copies, PostgreSQL through client tools run
 * as child processes, with short-lived connections for what has to be asked in SQL. Backup and
 * restore both run inside namedAtTheEnd, which logs what was given up when the program ends. A
 * restore checks its source, makes the copy, checks the copy's data model and only then returns a
 * node describing it; a copy that fails these checks is removed.
 */
#include "sarvik/backend/server/private/DatabaseBackup.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/server/private/BackupPart.h"
#include "sarvik/backend/server/private/ChildProcesses.h"
#include "sarvik/backend/server/private/PostgresTools.h"
#include "sarvik/backend/server/private/SqliteBackup.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DatabaseConnectionStore.h"
#include "sarvik/common/DatabaseHelper.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <functional>
#include <mutex>

namespace sarvik::backend {

using common::APIException;
using common::DatabaseType;

namespace {

[[noreturn]] void refuseBackupFile(const QString& text)
{
    throw APIException(APIException::InvalidData, text);
}

// A connection of its own on the worker's thread, closed and removed with the object.
class Scratch
{
public:
    // The random name keeps connections apart when two objects live at once, as in
    // restorePostgres, where the server connection stays open while another one reads the restored
    // database.
    explicit Scratch(const common::DatabaseConnectionData& data)
        : _name(QStringLiteral("vexa-backup-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = common::DatabaseConnectionStore::open(data, _name);
        if (!db.isOpen())
            throw APIException(APIException::DbConnectionError, db.lastError().text().trimmed());
    }
    ~Scratch()
    {
        // The handle is a temporary, gone before removeDatabase, which must not find the
        // connection still referenced. The false keeps the lookup from opening a closed connection
        // again.
        QSqlDatabase::database(_name, false).close();
        QSqlDatabase::removeDatabase(_name);
    }
    // The first column of the first row; null when there is none.
    QVariant value(const QString& sql, const QVariantList& values = {}) const
    {
        QSqlQuery query(QSqlDatabase::database(_name, false));
        // PostgreSQL prepares neither SHOW nor CREATE DATABASE.
        bool ok = false;
        if (values.isEmpty()) {
            ok = query.exec(sql);
        } else {
            query.prepare(sql);
            for (const QVariant& value : values)
                query.addBindValue(value);
            ok = query.exec();
        }
        if (!ok)
            throw APIException(APIException::InvalidOperation, query.lastError().text().trimmed());
        // A statement without a result, such as BEGIN or CREATE DATABASE, has no row to step to
        // and so gives a null value too.
        return query.next() ? query.value(0) : QVariant();
    }

private:
    QString _name;
};

std::mutex snapshotTakenMutex;
std::function<void()> snapshotTakenHook;

void snapshotTaken()
{
    // Copied under the lock and run outside it, so that a hook which sets another hook does not
    // deadlock.
    std::function<void()> hook;
    {
        const std::lock_guard<std::mutex> lock(snapshotTakenMutex);
        hook = snapshotTakenHook;
    }
    if (hook)
        hook();
}

int serverMajor(const common::DatabaseConnectionData& data)
{
    // The setting is major * 10000 plus the minor: 150004 / 10000 gives 15. Each call opens a
    // connection, and throws when that fails.
    return Scratch(data).value(QStringLiteral("SHOW server_version_num")).toInt() / 10000;
}

bool isAbsoluteFile(const QString& path)
{
    return !path.trimmed().isEmpty() && QFileInfo(path).isAbsolute();
}

void removeWithCompanions(const QString& path)
{
    // SQLite looks for these names beside a database file: a log left behind would be found by a
    // later file of the same name. Removing one that does not exist does nothing.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

DatabaseBackup::DatabaseBackup(common::DatabaseConnectionData open, common::DatabaseNode node, int modelVersion,
                               std::shared_ptr<ChildProcesses> processes)
    : _open(std::move(open)), _node(std::move(node)), _modelVersion(modelVersion), _processes(std::move(processes))
{
}

void DatabaseBackup::setSnapshotTakenForTesting(std::function<void()> taken)
{
    const std::lock_guard<std::mutex> lock(snapshotTakenMutex);
    snapshotTakenHook = std::move(taken);
}

bool DatabaseBackup::isDatabaseName(const QString& name)
{
    // One leading letter or underscore and up to 62 further characters make 63, the length
    // PostgreSQL keeps of a name by default. "shop_2" passes; "2shop" and "Shop" do not.
    static const QRegularExpression pattern(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    return pattern.match(name).hasMatch();
}

bool DatabaseBackup::isPostgres() const
{
    return _open.type_ == DatabaseType::PostgreSQL;
}

// Empty means that a backup is possible. For PostgreSQL this connects to the server to learn its
// version, so an unreachable server shows as an exception, not as a reason.
QString DatabaseBackup::unavailableReason() const
{
    if (_open.type_ == DatabaseType::SQLite3)
        return {};
    if (!isPostgres())
        return QStringLiteral("Only SQLite and PostgreSQL databases can be backed up here.");
    QString reason;
    PostgresTools::folderFor(*_processes, serverMajor(_open), &reason);
    return reason;
}

// The same lookup as in unavailableReason, for callers that need the folder: here a missing one is
// thrown as InstallError.
QString DatabaseBackup::toolsFolder() const
{
    QString reason;
    const QString folder = PostgresTools::folderFor(*_processes, serverMajor(_open), &reason);
    if (folder.isEmpty())
        throw APIException(APIException::InstallError, reason);
    return folder;
}

void DatabaseBackup::namedAtTheEnd(const QString& made, const std::function<void()>& work) const
{
    try {
        work();
    } catch (...) {
        // Whatever failed, the line is logged only when the program is ending by then; the
        // exception goes on unchanged in both cases.
        if (_processes->ending())
            qCWarning(lcVexaBackend).noquote() << QStringLiteral("The program ends: %1 is not made.").arg(made);
        throw;
    }
}

void DatabaseBackup::backup(const QString& target) const
{
    namedAtTheEnd(QStringLiteral("the backup to %1").arg(target), [&] {
        if (isPostgres()) {
            backupPostgres(target);
            return;
        }
        // SQLite has an empty reason and passes; other types stop here. PostgreSQL has left above,
        // its tools being looked up in backupPostgres.
        const QString reason = unavailableReason();
        if (!reason.isEmpty())
            throw APIException(APIException::NotSupported, reason);
        SqliteBackup::backup(_open.path_, target, snapshotTaken);
    });
}

void DatabaseBackup::backupPostgres(const QString& target) const
{
    if (!isAbsoluteFile(target))
        refuseBackupFile(QStringLiteral("Choose the backup file by its full path."));
    if (QFileInfo(target).isDir())
        refuseBackupFile(QStringLiteral("The backup target is a folder."));
    // Looked up before the part file is begun, so that missing tools end the backup with no file
    // made or removed.
    const QString folder = toolsFolder();
    const QString part = BackupPart::of(target);
    // pg_dump writes into the file it finds, keeping its mode.
    BackupPart::begin(target);
    BackupPart::finish(
        target,
        [&] {
            // pg_dump reads the snapshot this transaction holds until it is done.
            const Scratch held(_open);
            // Repeatable read keeps the whole transaction on one snapshot, the one exported next.
            // It is never committed: having only read, it simply ends when held closes its
            // connection.
            held.value(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
            const QString snapshot = held.value(QStringLiteral("SELECT pg_export_snapshot()")).toString();
            // What others commit from here on stays out of the dump, however long the dump takes.
            snapshotTaken();
            PostgresTools::dump(*_processes, folder, _open, part, snapshot);
        },
        [&] { PostgresTools::contents(*_processes, folder, part); });
}

void DatabaseBackup::checkSource(const QString& source) const
{
    if (!isAbsoluteFile(source))
        refuseBackupFile(QStringLiteral("Choose the backup file by its full path."));
    // Only the file's presence is tested here; whether it holds a usable backup is decided by the
    // restore of each type.
    if (!QFileInfo(source).isFile())
        refuseBackupFile(QStringLiteral("The backup file %1 does not exist.").arg(source));
}

common::DatabaseNode DatabaseBackup::restoreCopy(const QString& source, const common::DatabaseNode& wanted) const
{
    const QString made = isPostgres()
        ? QStringLiteral("the restore of %1 into the new database %2").arg(source, wanted.databaseName_)
        : QStringLiteral("the restore of %1 into a new database file").arg(source);
    // Filled inside the work. An exception leaves through namedAtTheEnd, so the return is reached
    // only with the node of a finished restore.
    common::DatabaseNode node;
    namedAtTheEnd(made, [&] {
        checkSource(source);
        if (isPostgres()) {
            node = restorePostgres(source, wanted);
            return;
        }
        if (_open.type_ != DatabaseType::SQLite3)
            throw APIException(APIException::NotSupported, unavailableReason());
        node = restoreSqlite(source, wanted);
    });
    return node;
}

common::DatabaseNode DatabaseBackup::newNode(const QString& name) const
{
    // What is not set here, such as the server's address, stays as in the node in use. The
    // password comes from the open connection, and the new node counts as neither used nor chosen
    // yet.
    common::DatabaseNode node = _node;
    node.type_ = _open.type_;
    node.name_ = name;
    node.password_ = _open.password_;
    node.lastUsed_ = QDateTime();
    node.chosen_ = false;
    return node;
}

// "<backup>-restored.sqlite" beside the database in use, numbered when taken.
QString DatabaseBackup::newFileFor(const QString& source) const
{
    const QDir folder = QFileInfo(_open.path_).absoluteDir();
    // A source "shop.sqlite" gives "shop-restored.sqlite", then "shop-restored-2.sqlite",
    // "shop-restored-3.sqlite" and so on until a name is free. Only the last suffix is cut:
    // "shop.old.sqlite" gives "shop.old-restored.sqlite".
    const QString base = QFileInfo(source).completeBaseName() + QStringLiteral("-restored");
    QString path = folder.filePath(base + QStringLiteral(".sqlite"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1-%2.sqlite").arg(base).arg(n));
    return path;
}

common::DatabaseNode DatabaseBackup::restoreSqlite(const QString& source, const common::DatabaseNode& wanted) const
{
    // The live file may be mid-write, and its newest pages wait in its log: a backup is taken with backup().
    if (SqliteBackup::isDatabaseFile(_open.path_, source))
        refuseBackupFile(QStringLiteral("Choose a backup file: the database in use cannot be restored from."));
    // Only an empty path gets a free name searched for; a path the caller gave is taken as it is
    // and refused below when it exists.
    const QString target = wanted.path_.isEmpty() ? newFileFor(source) : wanted.path_;
    if (!isAbsoluteFile(target) || !common::DatabaseHelper::isPathCorrect(target))
        refuseBackupFile(QStringLiteral("A database file cannot be made at %1.").arg(target));
    if (QFileInfo::exists(target) || SqliteBackup::isDatabaseFile(_open.path_, target))
        refuseBackupFile(QStringLiteral("The file %1 already exists: a restore never replaces a file.").arg(target));
    // Outside the try on purpose of the cleanup: the catch removes the target only after the copy
    // was completed, so a failed copy never leads to deleting a file this call did not make.
    SqliteBackup::copyToNewFile(source, target);
    try {
        SqliteBackup::checkRestorable(target, _modelVersion);
    } catch (...) {
        removeWithCompanions(target);
        throw;
    }
    common::DatabaseNode node = newNode(wanted.name_.isEmpty() ? QFileInfo(target).completeBaseName() : wanted.name_);
    node.path_ = target;
    // newNode carried these over from the node in use; a database file is found by its path alone.
    node.port_ = 0;
    node.username_.clear();
    node.password_.clear();
    node.databaseName_.clear();
    return node;
}

common::DatabaseNode DatabaseBackup::restorePostgres(const QString& source, const common::DatabaseNode& wanted) const
{
    const QString name = wanted.databaseName_;
    if (!isDatabaseName(name))
        refuseBackupFile(
            QStringLiteral("The new database's name may hold only lower-case letters, digits and underscores, "
                           "must not start with a digit and is at most 63 characters long."));
    const QString folder = toolsFolder();
    // Listing the archive comes before anything is created on the server, so a wrong file leaves
    // nothing to undo. The pattern finds an entry such as "TABLE public vexa_meta", with any
    // schema name in the middle.
    const QStringList contents = PostgresTools::contents(*_processes, folder, source);
    if (!contents.filter(QRegularExpression(QStringLiteral("\\bTABLE \\S+ vexa_meta\\b"))).size())
        refuseBackupFile(QStringLiteral("The file is not a backup of a database of this program."));
    // Connected to the database in use, not to the new one: PostgreSQL cannot drop the database a
    // session is connected to, and drop runs over this connection.
    const Scratch server(_open);
    if (server.value(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name}).isValid())
        refuseBackupFile(
            QStringLiteral("The database %1 already exists: a restore never replaces a database.").arg(name));
    // The name is checked above: it needs no quoting beyond the identifier's.
    server.value(QStringLiteral("CREATE DATABASE \"%1\"").arg(name));
    common::DatabaseConnectionData restored = _open;
    restored.databaseName_ = name;
    // What the restore made goes again when it fails; the failure is what the operator reads.
    const auto drop = [&] {
        try {
            // FORCE ends sessions still connected to the new database, which would otherwise make
            // the drop fail.
            server.value(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
        } catch (const std::exception&) {
        }
    };
    // CREATE DATABASE stands before this try: if it fails because the name was taken meanwhile,
    // drop does not run and the other database stays.
    try {
        PostgresTools::restore(*_processes, folder, restored, source);
        // The connection is a temporary, closed at the end of this statement and so before drop
        // can run.
        const QVariant version =
            Scratch(restored).value(QStringLiteral("SELECT model_version FROM vexa_meta WHERE id = 1"));
        // No row with id 1: the table is there but names no data model.
        if (!version.isValid())
            refuseBackupFile(QStringLiteral("The file is not a backup of a database of this program."));
        // Older and equal models pass, since initializing the backend on a database upgrades its
        // schema. With _modelVersion 12, a backup of model 11 or 12 is accepted and one of 13
        // refused.
        if (version.toInt() > _modelVersion)
            refuseBackupFile(
                QStringLiteral("The backup was written by a newer version of this program (data model %1; this "
                               "program knows data models up to %2).")
                    .arg(version.toInt())
                    .arg(_modelVersion));
    } catch (...) {
        drop();
        throw;
    }
    // Host, port and user remain those of the server in use, where the new database was created;
    // only the names differ.
    common::DatabaseNode node = newNode(wanted.name_.isEmpty() ? name : wanted.name_);
    node.databaseName_ = name;
    return node;
}

} // namespace sarvik::backend
