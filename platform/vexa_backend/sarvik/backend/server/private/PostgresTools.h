#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace sarvik::common {
struct DatabaseConnectionData;
}

namespace sarvik::backend {

class ChildProcesses;

// pg_dump and pg_restore of the postgresql-client package, run as the given
// ChildProcesses with their arguments as a list (never through a shell) and
// the password in a PgPassFile. Failures throw APIException with a text for
// the operator.
class PostgresTools
{
public:
    // The newest installed pair that can talk to a server of that major
    // version (the tools must not be older than the server): on the PATH or
    // under /usr/lib/postgresql/<version>/bin. Empty with the reason.
    static QString folderFor(ChildProcesses& processes, int serverMajor, QString* reason);

    // pg_dump -Fc of the connection's database into the file; of the
    // database as an exported snapshot sees it, when one is named.
    static void dump(ChildProcesses& processes, const QString& folder, const common::DatabaseConnectionData& data,
                     const QString& file, const QString& snapshot = {});
    // The archive's table of contents; throws when the file is no archive.
    static QStringList contents(ChildProcesses& processes, const QString& folder, const QString& file);
    // pg_restore of the archive into the connection's database, which exists and is empty.
    static void restore(ChildProcesses& processes, const QString& folder, const common::DatabaseConnectionData& data,
                        const QString& file);

    // Tests look for the tools only in these folders; nullopt: the usual places.
    static void setSearchFoldersForTesting(const std::optional<QStringList>& folders);

    // The libpq connection string of the connection, without its password.
    static QString connectionString(const common::DatabaseConnectionData& data);
    // The major version a tool reports ("pg_dump (PostgreSQL) 15.4 ..."), 0 when unknown.
    static int majorVersionOf(const QString& versionText);

private:
    static QString run(ChildProcesses& processes, const QString& program, const QStringList& arguments,
                       const common::DatabaseConnectionData& data);
};

} // namespace sarvik::backend
