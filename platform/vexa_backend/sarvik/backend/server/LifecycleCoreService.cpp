/*
 * Starts and stops the backend's work on the chosen database. Initialising opens the store with
 * the data kept by the database control, applies the seed, decides whether cached entities may
 * stay, and then emits the initialise signals. De-initialising emits their counterparts in reverse
 * order before it closes the store. Both hold _steps from beginning to end, so they never overlap,
 * and a directly connected slot must not wait for another of these tasks.
 */
#include "sarvik/backend/server/LifecycleCoreService.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/records/ShutdownDeadline.h"
#include "sarvik/backend/server/DatabaseControlCoreService.h"
#include "sarvik/backend/server/FirstRunSeed.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/EntityCacheService.h"

#include <QDebug>
#include <QStringList>

namespace sarvik::backend {

using common::APIException;

LifecycleCoreService::LifecycleCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                           std::shared_ptr<StoreEntityService> store,
                                           std::shared_ptr<DatabaseControlCoreService> databaseControl,
                                           std::shared_ptr<common::EntityCacheService> entityCache,
                                           std::shared_ptr<const ShutdownDeadline> endsBy)
    : LifecycleServiceBase(std::move(taskService)), _store(std::move(store)),
      _databaseControl(std::move(databaseControl)), _entityCache(std::move(entityCache)), _endsBy(std::move(endsBy))
{
}

std::shared_ptr<qorb::common::AsyncTask> LifecycleCoreService::initialize()
{
    return makeCoreTask(*_taskService, [this] { initializeNow(); });
}

std::shared_ptr<qorb::common::AsyncTask> LifecycleCoreService::authenticateSignalSockets()
{
    // There is nothing to authenticate or reconnect in this backend, so callers get a task that
    // does no work.
    return _taskService->createNoOpTask();
}

std::shared_ptr<qorb::common::AsyncTask> LifecycleCoreService::reconnect()
{
    return _taskService->createNoOpTask();
}

std::shared_ptr<qorb::common::AsyncTask> LifecycleCoreService::deinitialize()
{
    return makeCoreTask(*_taskService, [this] { deinitializeNow(); });
}

void LifecycleCoreService::initializeNow()
{
    const std::lock_guard<std::mutex> turn(_steps);
    const QString target = openStore();
    // Seeding needs the open store and comes before the signals, so their receivers find the
    // expected records in place.
    FirstRunSeed::apply(*_store);
    {
        // Reached when opening and seeding have succeeded, so a failed start leaves _lastTarget as
        // it was. The cache survives when keeping is on and the target is unchanged.
        std::lock_guard<std::mutex> lock(_mutex);
        // Another database's records must never be served from the cache.
        if (!_databaseControl->keepsCache() || target != _lastTarget)
            _entityCache->invalidateAll();
        _lastTarget = target;
    }
    const auto status = _store->schemaStatus();
    qCInfo(lcVexaBackend).noquote() << "Backend initialised on"
                                    << (status.created ? "a new database." : "the database.");
    auto* meta = getMeta();
    emit meta->initializeDatabase();
    emit meta->initializeACUCommunication();
    emit meta->initializeServices();
}

QString LifecycleCoreService::openStore()
{
    const auto data = _databaseControl->connectionData();
    // failConnection() doesn't return, so data holds a value from here on.
    if (!data)
        _databaseControl->failConnection(QStringLiteral("No database connection has been chosen."));
    try {
        _store->setConnection(*data);
    } catch (const APIException& e) {
        // A connection error goes through failConnection(), which announces it and throws a new
        // exception with the same code. Other errors pass on unchanged and unannounced.
        if (e.getCode() == APIException::DbConnectionError)
            _databaseControl->failConnection(e.getInfo());
        throw;
    }
    return targetOf(*data);
}

QString LifecycleCoreService::targetOf(const common::DatabaseConnectionData& data)
{
    // The password is left out, so changing it alone doesn't count as another database. An SQLite
    // file a.db with port 0 and no user or database name gives the type's number followed by
    // |a.db|0||.
    return QStringList{QString::number(int(data.type_)), data.path_, QString::number(data.port_), data.username_,
                       data.databaseName_}
        .join(QLatin1Char('|'));
}

void LifecycleCoreService::deinitializeNow()
{
    const std::lock_guard<std::mutex> turn(_steps);
    auto* meta = getMeta();
    // Emitted while the store is still open, so directly connected slots can finish their work on
    // it.
    emit meta->deinitializeServices();
    emit meta->deinitializeACUCommunication();
    emit meta->deinitializeDatabase();
    _store->clearConnection(_endsBy->lastWaitsBy());
    // A kept cache stays for the next start, where initializeNow() compares the target before
    // using it.
    if (!_databaseControl->keepsCache())
        _entityCache->invalidateAll();
    qCInfo(lcVexaBackend) << "Backend de-initialised.";
}

} // namespace sarvik::backend
