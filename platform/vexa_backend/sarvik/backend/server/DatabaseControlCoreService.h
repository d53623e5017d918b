#pragma once

#include "sarvik/backend/DatabaseControlServiceBase.h"
#include "sarvik/common/DatabaseConnectionData.h"

#include <mutex>
#include <optional>

namespace sarvik::backend {

class ChildProcesses;
class DatabaseBackup;

// The database the backend works on. setDatabaseConnection checks that the
// chosen database can be opened and keeps it for the lifecycle service,
// which opens the store on it. Every connection failure is also announced
// through databaseConnectionError, since the program shows that signal's
// text and adds nothing of its own for DbConnectionError.
class DatabaseControlCoreService : public DatabaseControlServiceBase
{
public:
    explicit DatabaseControlCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService);

    // The chosen connection, without its password.
    std::shared_ptr<qorb::common::AsyncFunction<common::DatabaseNode>> getDatabaseConnection() override;
    // Reads a password the node lacks from SecretStore, by the node's target,
    // on the calling thread; the task checks the connection. A missing SQL
    // driver fails it with InstallError, any other problem with
    // DbConnectionError.
    std::shared_ptr<qorb::common::AsyncTask> setDatabaseConnection(common::DatabaseNode connection) override;
    // The same: the application's way of choosing the database.
    std::shared_ptr<qorb::common::AsyncTask> connectToDatabase(common::DatabaseNode connection) override;
    // Whether the lifecycle keeps the entity cache when the backend is
    // initialised again on the database it last worked on.
    void setKeepCache(bool keepCache) override;
    bool keepsCache() const;

    // Backup and restore of the database in use (DatabaseBackup). A restored
    // copy joins the saved connections, to log in to; the task's node has no
    // password.
    std::shared_ptr<qorb::common::AsyncFunction<QString>> getBackupUnavailableReason() override;
    std::shared_ptr<qorb::common::AsyncTask> backupDatabase(QString target, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<common::DatabaseNode>>
    restoreDatabaseCopy(QString source, common::DatabaseNode node, common::CallerContext context) override;

    // The program's end: the backup's and the restore's tools still running
    // are stopped, and none starts from then on; the backup or restore they
    // ran fails, leaving nothing it made. Any thread.
    void endChildProcesses();

    // What the store is to be opened with; nothing until a connection was set
    // successfully, nor after a choice that failed.
    std::optional<common::DatabaseConnectionData> connectionData() const;
    // Announces the failure and throws APIException(DbConnectionError).
    [[noreturn]] void failConnection(const QString& message);

private:
    void connect(const common::DatabaseNode& node, const common::DatabaseConnectionData& data);
    void keep(const common::DatabaseNode& node, const std::optional<common::DatabaseConnectionData>& data);
    DatabaseBackup backupOfOpen() const;
    static QString driverOf(common::DatabaseType type);
    static QString openError(const common::DatabaseConnectionData& data);

    mutable std::mutex _mutex;
    common::DatabaseNode _node;
    std::optional<common::DatabaseConnectionData> _data;
    bool _keepCache = false;
    const std::shared_ptr<ChildProcesses> _processes;
};

} // namespace sarvik::backend
