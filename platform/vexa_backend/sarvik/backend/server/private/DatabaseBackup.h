#pragma once

#include "sarvik/common/DatabaseConnectionData.h"
#include "sarvik/common/dto/DatabaseNode.h"

#include <QString>

#include <functional>
#include <memory>

namespace sarvik::backend {

class ChildProcesses;

// Backup and restore of the database in use. SQLite: a copy through a
// connection of its own (SqliteBackup); PostgreSQL: pg_dump and pg_restore
// (PostgresTools), run as the given ChildProcesses, which the program's end
// stops. A restore always makes a new database beside the one in use, which
// stays untouched. Failures throw APIException with a text for the operator;
// what a failed backup or restore made goes, and one that fails once the end
// has begun is named in the log as not made. Any thread.
class DatabaseBackup
{
public:
    // open: what the store is opened with; node: its saved connection;
    // modelVersion: the newest data model this program knows.
    DatabaseBackup(common::DatabaseConnectionData open, common::DatabaseNode node, int modelVersion,
                   std::shared_ptr<ChildProcesses> processes);

    // Empty when backup and restore can run.
    QString unavailableReason() const;
    void backup(const QString& target) const;
    // The new database from the backup file. SQLite: a new file, wanted's
    // path or else one beside the database in use; PostgreSQL: the database
    // wanted names, on the server in use. Named after wanted's name, or the
    // new file or database. The node carries the password of the connection
    // in use.
    common::DatabaseNode restoreCopy(const QString& source, const common::DatabaseNode& wanted) const;

    // Tests run this on the backup's thread once the copy's snapshot is
    // held and before it is read: what commits meanwhile stays out of the
    // copy. Empty: nothing.
    static void setSnapshotTakenForTesting(std::function<void()> taken);

    // A PostgreSQL database name the restore accepts: lower-case letters,
    // digits and underscores, not starting with a digit, at most 63 characters.
    static bool isDatabaseName(const QString& name);

private:
    bool isPostgres() const;
    void backupPostgres(const QString& target) const;
    // Runs work; names what it was making in the log when it fails once the end has begun.
    void namedAtTheEnd(const QString& made, const std::function<void()>& work) const;
    void checkSource(const QString& source) const;
    QString toolsFolder() const;
    common::DatabaseNode restoreSqlite(const QString& source, const common::DatabaseNode& wanted) const;
    common::DatabaseNode restorePostgres(const QString& source, const common::DatabaseNode& wanted) const;
    QString newFileFor(const QString& source) const;
    common::DatabaseNode newNode(const QString& name) const;

    common::DatabaseConnectionData _open;
    common::DatabaseNode _node;
    int _modelVersion;
    std::shared_ptr<ChildProcesses> _processes;
};

} // namespace sarvik::backend
