#include "sarvik/backend/server/private/SqliteBackup.h"

#include "sarvik/backend/server/private/BackupPart.h"
#include "sarvik/backend/server/private/SqliteCopyVfs.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/LibraryFunction.h"
#include "sarvik/common/OwnerOnlyFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QThread>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <memory>

namespace sarvik::backend {

using common::APIException;

namespace {

constexpr int busyMs = 5000;

[[noreturn]] void refuseBackup(const QString& text)
{
    throw APIException(APIException::InvalidData, text);
}

[[noreturn]] void failSqlite(const QString& text)
{
    throw APIException(APIException::InvalidOperation, text);
}

// libsqlite3 loads with the first backup, not at every start of the program
// (the store reaches SQLite through Qt's driver).
struct SqliteLibrary
{
    decltype(&::sqlite3_backup_finish) sqlite3_backup_finish = nullptr;
    decltype(&::sqlite3_backup_init) sqlite3_backup_init = nullptr;
    decltype(&::sqlite3_backup_step) sqlite3_backup_step = nullptr;
    decltype(&::sqlite3_busy_timeout) sqlite3_busy_timeout = nullptr;
    decltype(&::sqlite3_close) sqlite3_close = nullptr;
    decltype(&::sqlite3_column_text) sqlite3_column_text = nullptr;
    decltype(&::sqlite3_errmsg) sqlite3_errmsg = nullptr;
    decltype(&::sqlite3_errstr) sqlite3_errstr = nullptr;
    decltype(&::sqlite3_finalize) sqlite3_finalize = nullptr;
    decltype(&::sqlite3_open_v2) sqlite3_open_v2 = nullptr;
    decltype(&::sqlite3_prepare_v2) sqlite3_prepare_v2 = nullptr;
    decltype(&::sqlite3_step) sqlite3_step = nullptr;
    decltype(&::sqlite3_vfs_find) sqlite3_vfs_find = nullptr;
    decltype(&::sqlite3_vfs_register) sqlite3_vfs_register = nullptr;
};

const SqliteLibrary& sqlite()
{
    static const SqliteLibrary loaded = [] {
        QLibrary library(QStringLiteral("sqlite3"), 0);
        SqliteLibrary found;
        bool complete = true;
        const auto resolve = [&](auto& function, const char* name) {
            complete = common::resolveFunction(library, name, function) && complete;
        };
        resolve(found.sqlite3_backup_finish, "sqlite3_backup_finish");
        resolve(found.sqlite3_backup_init, "sqlite3_backup_init");
        resolve(found.sqlite3_backup_step, "sqlite3_backup_step");
        resolve(found.sqlite3_busy_timeout, "sqlite3_busy_timeout");
        resolve(found.sqlite3_close, "sqlite3_close");
        resolve(found.sqlite3_column_text, "sqlite3_column_text");
        resolve(found.sqlite3_errmsg, "sqlite3_errmsg");
        resolve(found.sqlite3_errstr, "sqlite3_errstr");
        resolve(found.sqlite3_finalize, "sqlite3_finalize");
        resolve(found.sqlite3_open_v2, "sqlite3_open_v2");
        resolve(found.sqlite3_prepare_v2, "sqlite3_prepare_v2");
        resolve(found.sqlite3_step, "sqlite3_step");
        resolve(found.sqlite3_vfs_find, "sqlite3_vfs_find");
        resolve(found.sqlite3_vfs_register, "sqlite3_vfs_register");
        if (!complete)
            failSqlite(QStringLiteral("Cannot load the SQLite library: %1").arg(library.errorString()));
        return found;
    }();
    return loaded;
}

struct Closer
{
    void operator()(sqlite3* handle) const { sqlite().sqlite3_close(handle); }
};
using Handle = std::unique_ptr<sqlite3, Closer>;

QString errorOf(sqlite3* handle)
{
    return QString::fromUtf8(sqlite().sqlite3_errmsg(handle));
}

// Null with the reason in error when the file cannot be opened so.
Handle open(const QString& path, int flags, QString& error, const char* vfs = nullptr)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite().sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, vfs);
    Handle handle(raw);
    if (rc != SQLITE_OK) {
        error = raw ? errorOf(raw) : QString::fromUtf8(sqlite().sqlite3_errstr(rc));
        return nullptr;
    }
    sqlite().sqlite3_busy_timeout(raw, busyMs);
    return handle;
}

// The first column of each row; empty when the statement fails.
QStringList column(sqlite3* handle, const char* sql, bool& ok)
{
    QStringList values;
    sqlite3_stmt* statement = nullptr;
    ok = sqlite().sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) == SQLITE_OK;
    int rc = SQLITE_ROW;
    while (ok && (rc = sqlite().sqlite3_step(statement)) == SQLITE_ROW)
        values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite().sqlite3_column_text(statement, 0)));
    ok = ok && rc == SQLITE_DONE;
    sqlite().sqlite3_finalize(statement);
    return values;
}

// Empty when the whole file reads back intact. The full check also compares
// every index with its table; the quick one checks the pages' structure.
QString integrityProblem(sqlite3* handle, bool full)
{
    bool ok = false;
    const QStringList result = column(handle, full ? "PRAGMA integrity_check" : "PRAGMA quick_check", ok);
    if (!ok)
        return errorOf(handle);
    return result == QStringList{QStringLiteral("ok")} ? QString() : result.join(QLatin1Char('\n'));
}

// Reads the file through memory mapping, as far as it goes: what a copy or
// a check reads once costs no copy into the page cache.
void mapIntoMemory(sqlite3* handle)
{
    bool ok = false;
    column(handle, "PRAGMA mmap_size = 1073741824", ok);
}

// A read transaction on the source from here on: the copy is the database
// as it is now, whatever commits while it is read.
void holdSnapshot(sqlite3* source)
{
    bool ok = false;
    column(source, "BEGIN", ok);
    if (ok)
        column(source, "SELECT COUNT(*) FROM sqlite_master", ok);
    if (!ok)
        failSqlite(QStringLiteral("The database could not be read for the backup: %1").arg(errorOf(source)));
}

// Retries while a writer briefly holds the source.
void copyPages(sqlite3* source, sqlite3* target)
{
    sqlite3_backup* backup = sqlite().sqlite3_backup_init(target, "main", source, "main");
    if (!backup)
        failSqlite(QStringLiteral("The backup could not be started: %1").arg(errorOf(target)));
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < busyMs / 50; ++attempt) {
        rc = sqlite().sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        QThread::msleep(50);
    }
    sqlite().sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        failSqlite(
            QStringLiteral("The database could not be copied: %1").arg(QString::fromUtf8(sqlite().sqlite3_errstr(rc))));
}

void checkCopy(const QString& path)
{
    QString error;
    const Handle copy = open(path, SQLITE_OPEN_READONLY, error);
    if (!copy)
        failSqlite(QStringLiteral("The copy could not be read back: %1").arg(error));
    // A page-for-page copy of a database that passed its own checks: its
    // indexes match as the source's do, what can go wrong is the pages.
    mapIntoMemory(copy.get());
    const QString problem = integrityProblem(copy.get(), false);
    if (!problem.isEmpty())
        failSqlite(QStringLiteral("The copy is damaged: %1").arg(problem));
}

QString canonical(const QString& path)
{
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : real;
}

} // namespace

bool SqliteBackup::isDatabaseFile(const QString& database, const QString& target)
{
    const QString open = canonical(database);
    const QString chosen = canonical(target);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        if (chosen == open + QLatin1String(suffix))
            return true;
    }
    return false;
}

void SqliteBackup::backup(const QString& database, const QString& target, const std::function<void()>& taken)
{
    if (target.trimmed().isEmpty() || !QFileInfo(target).isAbsolute())
        refuseBackup(QStringLiteral("Choose the backup file by its full path."));
    if (isDatabaseFile(database, target) || isDatabaseFile(database, BackupPart::of(target)))
        refuseBackup(QStringLiteral("The backup cannot be written onto the database in use."));
    if (QFileInfo(target).isDir())
        refuseBackup(QStringLiteral("The backup target is a folder."));
    QString error;
    const Handle source = open(database, SQLITE_OPEN_READONLY, error);
    if (!source)
        failSqlite(QStringLiteral("The database could not be opened for the backup: %1").arg(error));
    mapIntoMemory(source.get());
    const QString part = BackupPart::of(target);
    BackupPart::begin(target);
    BackupPart::finish(
        target,
        [&] {
            // SQLite keeps the mode of the file it finds. Written in large
            // blocks: a page at a time, the disk sync and the removal of the
            // copy a later backup replaces took twice as long.
            const Handle copy = open(part, SQLITE_OPEN_READWRITE, error,
                                     SqliteCopyVfs::name(sqlite().sqlite3_vfs_find, sqlite().sqlite3_vfs_register));
            if (!copy)
                failSqlite(QStringLiteral("The backup file could not be created: %1").arg(error));
            // The part file is thrown away when anything fails: it needs no
            // journal, and is written as a plain file copy is.
            bool ok = false;
            column(copy.get(), "PRAGMA journal_mode = OFF", ok);
            column(copy.get(), "PRAGMA synchronous = OFF", ok);
            holdSnapshot(source.get());
            if (taken)
                taken();
            copyPages(source.get(), copy.get());
            column(source.get(), "COMMIT", ok);
            // One self-contained file: the copy keeps no write-ahead log.
            column(copy.get(), "PRAGMA journal_mode = DELETE", ok);
        },
        [&] { checkCopy(part); });
}

void SqliteBackup::checkRestorable(const QString& path, int modelVersion)
{
    if (!QFileInfo(path).isFile())
        refuseBackup(QStringLiteral("The backup file %1 does not exist.").arg(path));
    QString error;
    const Handle handle = open(path, SQLITE_OPEN_READWRITE, error);
    if (!handle)
        refuseBackup(QStringLiteral("The file is not a database: %1").arg(error));
    const QString problem = integrityProblem(handle.get(), true);
    if (!problem.isEmpty())
        refuseBackup(QStringLiteral("The file is not an intact database: %1").arg(problem));
    bool ok = false;
    const QStringList versions = column(handle.get(), "SELECT model_version FROM vexa_meta WHERE id = 1", ok);
    if (!ok || versions.size() != 1)
        refuseBackup(QStringLiteral("The file is not a database of this program."));
    const int version = versions.front().toInt();
    if (version > modelVersion)
        refuseBackup(QStringLiteral("The backup was written by a newer version of this program (data model %1; this "
                                    "program knows data models up to %2).")
                         .arg(version)
                         .arg(modelVersion));
}

void SqliteBackup::copyToNewFile(const QString& source, const QString& target)
{
    QFile in(source);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly))
        failSqlite(QStringLiteral("The backup could not be read: %1").arg(in.errorString()));
    // O_EXCL: an existing file is never overwritten, not even one made
    // meanwhile. Owner-only as the live database: the copy holds its secrets.
    const int descriptor = common::OwnerOnlyFiles::open(target, O_WRONLY | O_EXCL);
    if (descriptor < 0 || !out.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        if (descriptor >= 0)
            ::close(descriptor);
        refuseBackup(QStringLiteral("The file %1 already exists or cannot be created.").arg(target));
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFile::NoError)
            break;
        if (out.write(chunk) != chunk.size()) {
            out.close();
            QFile::remove(target);
            failSqlite(QStringLiteral("The restored database could not be written: %1").arg(out.errorString()));
        }
    }
    if (in.error() != QFile::NoError || !out.flush()) {
        out.close();
        QFile::remove(target);
        failSqlite(QStringLiteral("The backup could not be copied."));
    }
}

} // namespace sarvik::backend
