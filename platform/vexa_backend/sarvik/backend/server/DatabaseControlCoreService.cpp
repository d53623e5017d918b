/*
 * Holds the chosen database as a node for display and connection data for opening, and builds the
 * connect, backup and restore tasks on that pair. Choosing a database runs connect(), which drops
 * the earlier choice, checks the driver, tries to open the database and stores the new pair last.
 * Backup and restore start from backupOfOpen(), so they fail until a choice has succeeded. The
 * tasks capture this, so the service has to outlive them.
 */
#include "sarvik/backend/server/DatabaseControlCoreService.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/server/private/ChildProcesses.h"
#include "sarvik/backend/server/private/DatabaseBackup.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DatabaseConnectionStore.h"
#include "sarvik/common/DatabaseHelper.h"
#include "sarvik/common/SecretStore.h"
#include "sarvik/db/ModelDescriptors.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

namespace sarvik::backend {

using common::APIException;
using common::DatabaseType;

DatabaseControlCoreService::DatabaseControlCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService)
    : DatabaseControlServiceBase(std::move(taskService)), _processes(std::make_shared<ChildProcesses>())
{
}

std::shared_ptr<qorb::common::AsyncFunction<common::DatabaseNode>> DatabaseControlCoreService::getDatabaseConnection()
{
    return makeCoreFunction<common::DatabaseNode>(*_taskService, [this] {
        std::lock_guard<std::mutex> lock(_mutex);
        return _node;
    });
}

std::shared_ptr<qorb::common::AsyncTask>
DatabaseControlCoreService::setDatabaseConnection(common::DatabaseNode connection)
{
    // The data is taken while the node still has its password. The node is stripped afterwards, so
    // what getDatabaseConnection() hands out carries none.
    auto data = common::DatabaseConnectionData::fromNode(connection);
    // SQLite connections skip the lookup; a PostgreSQL password given in the node takes precedence
    // over the stored one.
    if (data.password_.isEmpty() && connection.type_ == DatabaseType::PostgreSQL)
        data.password_ = common::SecretStore::databasePassword(connection);
    connection.password_.clear();
    return makeCoreTask(*_taskService, [this, connection, data] { connect(connection, data); });
}

std::shared_ptr<qorb::common::AsyncTask> DatabaseControlCoreService::connectToDatabase(common::DatabaseNode connection)
{
    return setDatabaseConnection(std::move(connection));
}

void DatabaseControlCoreService::setKeepCache(bool keepCache)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _keepCache = keepCache;
}

bool DatabaseControlCoreService::keepsCache() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _keepCache;
}

std::optional<common::DatabaseConnectionData> DatabaseControlCoreService::connectionData() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _data;
}

void DatabaseControlCoreService::failConnection(const QString& message)
{
    // Called without _mutex held, so a slot of the signal can call connectionData() or
    // keepsCache() without a deadlock.
    qCWarning(lcVexaBackend).noquote() << "Database connection error:" << message;
    getMeta()->databaseConnectionError(message);
    throw APIException(APIException::DbConnectionError, message);
}

void DatabaseControlCoreService::connect(const common::DatabaseNode& node, const common::DatabaseConnectionData& data)
{
    // A choice that fails must not leave the earlier database in use.
    keep(common::DatabaseNode(), std::nullopt);
    const QString driver = driverOf(data.type_);
    if (driver.isEmpty())
        failConnection(QStringLiteral("Only SQLite and PostgreSQL databases can be used."));
    // A missing driver is a fault of the installation, so it is thrown directly and
    // databaseConnectionError is not emitted.
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw APIException(APIException::InstallError, QStringLiteral("The SQL driver %1 is missing.").arg(driver));
    const QString error = openError(data);
    if (!error.isEmpty())
        failConnection(error);
    // Reached when all checks have passed; until then connectionData() returns nothing.
    keep(node, data);
}

void DatabaseControlCoreService::keep(const common::DatabaseNode& node,
                                      const std::optional<common::DatabaseConnectionData>& data)
{
    // Both members change under one lock, so no reader can pair the node of one choice with the
    // data of another.
    std::lock_guard<std::mutex> lock(_mutex);
    _node = node;
    _data = data;
}

DatabaseBackup DatabaseControlCoreService::backupOfOpen() const
{
    // The lock covers building the backup object, not its use: it is released on return, so a long
    // backup doesn't block the other methods. Sharing _processes with each backup object lets
    // endChildProcesses() reach the tools of all of them.
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_data)
        throw APIException(APIException::DbConnectionError, QStringLiteral("No database is in use."));
    return DatabaseBackup(*_data, _node, db::ModelDescriptors::getLatestModelDescriptor()->getVersion(), _processes);
}

void DatabaseControlCoreService::endChildProcesses()
{
    _processes->end();
}

std::shared_ptr<qorb::common::AsyncFunction<QString>> DatabaseControlCoreService::getBackupUnavailableReason()
{
    // Without a database in use the task fails with DbConnectionError instead of returning a
    // reason.
    return makeCoreFunction<QString>(*_taskService, [this] { return backupOfOpen().unavailableReason(); });
}

std::shared_ptr<qorb::common::AsyncTask> DatabaseControlCoreService::backupDatabase(QString target,
                                                                                    common::CallerContext)
{
    return makeCoreTask(*_taskService, [this, target] { backupOfOpen().backup(target); });
}

std::shared_ptr<qorb::common::AsyncFunction<common::DatabaseNode>>
DatabaseControlCoreService::restoreDatabaseCopy(QString source, common::DatabaseNode node, common::CallerContext)
{
    return makeCoreFunction<common::DatabaseNode>(*_taskService, [this, source, node] {
        common::DatabaseNode made = backupOfOpen().restoreCopy(source, node);
        // The saved connections (and the keyring) belong to the main thread;
        // the task must not wait for it, which may itself be waiting for the task.
        const auto save = [made] { common::DatabaseHelper::addDatabaseConnection(made); };
        // On the main thread the connection is saved at once. From any other thread the save is
        // queued, so the task can end before the connection appears among the saved ones.
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            save();
        else
            QMetaObject::invokeMethod(QCoreApplication::instance(), save, Qt::QueuedConnection);
        // The save lambda has its own copy, taken before this line, so clearing the password here
        // affects just the returned node.
        made.password_.clear();
        return made;
    });
}

QString DatabaseControlCoreService::driverOf(DatabaseType type)
{
    switch (type) {
    case DatabaseType::SQLite3:
        return QStringLiteral("QSQLITE");
    case DatabaseType::PostgreSQL:
        return QStringLiteral("QPSQL");
    default:
        // An empty name is how connect() learns that the type is not supported.
        return {};
    }
}

// Empty when the database opens and answers.
QString DatabaseControlCoreService::openError(const common::DatabaseConnectionData& data)
{
    // A path of blanks counts as none. SQLite would not report an empty name as an error, since it
    // opens a temporary database for it.
    if (data.path_.trimmed().isEmpty())
        return QStringLiteral("No database was given.");
    return common::DatabaseConnectionStore::openError(data);
}

} // namespace sarvik::backend
