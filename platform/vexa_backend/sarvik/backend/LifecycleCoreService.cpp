/*
 * Brings the backend up and down. Starting opens the store on the chosen connection, seeds it,
 * empties the entity cache and then emits the initialise signals; stopping emits the counterparts
 * in reverse order before it drops the connections. Both run as tasks that use this object, so it
 * must outlive them.
 */
#include "sarvik/backend/LifecycleCoreService.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/DatabaseControlCoreService.h"
#include "sarvik/backend/FirstRunSeed.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/EntityCacheService.h"

#include <QDebug>

namespace sarvik::backend {

using common::APIException;

LifecycleCoreService::LifecycleCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                           std::shared_ptr<StoreEntityService> store,
                                           std::shared_ptr<DatabaseControlCoreService> databaseControl,
                                           std::shared_ptr<common::EntityCacheService> entityCache)
    : LifecycleServiceBase(std::move(taskService)), _store(std::move(store)),
      _databaseControl(std::move(databaseControl)), _entityCache(std::move(entityCache))
{
}

std::shared_ptr<qorb::common::AsyncTask> LifecycleCoreService::initialize()
{
    return makeCoreTask(*_taskService, [this] { initializeNow(); });
}

// Nothing to authenticate or reconnect here, so this and reconnect() return tasks that do no work.
std::shared_ptr<qorb::common::AsyncTask> LifecycleCoreService::authenticateSignalSockets()
{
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

// The order matters: seeding needs an open store, and the cache is emptied after it so that
// nothing cached earlier survives. If a step throws, no signal is emitted.
void LifecycleCoreService::initializeNow()
{
    openStore();
    FirstRunSeed::apply(*_store);
    _entityCache->invalidateAll();
    const auto status = _store->schemaStatus();
    qInfo().noquote() << "Backend initialised on" << (status.created ? "a new database." : "the database.");
    auto* meta = getMeta();
    emit meta->initializeDatabase();
    emit meta->initializeACUCommunication();
    emit meta->initializeServices();
}

void LifecycleCoreService::openStore()
{
    const auto data = _databaseControl->connectionData();
    if (!data)
        _databaseControl->failConnection(QStringLiteral("No database connection has been chosen."));
    try {
        _store->setConnection(*data);
    } catch (const APIException& e) {
        // Only a failure to connect is passed to failConnection(); other exceptions go on to the
        // caller unchanged.
        if (e.getCode() == APIException::DbConnectionError)
            _databaseControl->failConnection(e.getInfo());
        throw;
    }
}

void LifecycleCoreService::deinitializeNow()
{
    auto* meta = getMeta();
    emit meta->deinitializeServices();
    emit meta->deinitializeACUCommunication();
    emit meta->deinitializeDatabase();
    // Connections go after the signals, so handlers that run during the emit can still use the
    // database. The cache is emptied last, so nothing read from this database is served after a
    // later start.
    _store->connections().clear();
    _entityCache->invalidateAll();
    qInfo() << "Backend de-initialised.";
}

} // namespace sarvik::backend
