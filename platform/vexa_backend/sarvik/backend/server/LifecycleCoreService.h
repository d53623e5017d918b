#pragma once

#include "sarvik/backend/LifecycleServiceBase.h"

#include <QString>

#include <memory>
#include <mutex>

namespace sarvik::common {
class EntityCacheService;
struct DatabaseConnectionData;
} // namespace sarvik::common

namespace sarvik::backend {

class DatabaseControlCoreService;
class ShutdownDeadline;
class StoreEntityService;

// Starts and stops the backend on the database the database-control service
// chose. initialize opens the store there, creating or upgrading its schema
// (a database written by a newer program is refused with DbConnectionError),
// adds the built-in records and then announces the database, the controller
// communication and the services; deinitialize announces their end in the
// reverse order and closes the store's connections. Both drop the entity
// cache, unless the database-control service keeps it and the database is
// the one the backend last worked on. Closing waits for the store's
// threads within what the program's end leaves (endsBy). The two take turns:
// a database chosen while the last one closes opens once it is closed.
class LifecycleCoreService : public LifecycleServiceBase
{
public:
    LifecycleCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         std::shared_ptr<StoreEntityService> store,
                         std::shared_ptr<DatabaseControlCoreService> databaseControl,
                         std::shared_ptr<common::EntityCacheService> entityCache,
                         std::shared_ptr<const ShutdownDeadline> endsBy);

    std::shared_ptr<qorb::common::AsyncTask> initialize() override;
    // Nothing to do in-process: finished tasks.
    std::shared_ptr<qorb::common::AsyncTask> authenticateSignalSockets() override;
    std::shared_ptr<qorb::common::AsyncTask> reconnect() override;
    std::shared_ptr<qorb::common::AsyncTask> deinitialize() override;

    // What names the database: "type|host or file|port|user|database".
    static QString targetOf(const common::DatabaseConnectionData& data);

private:
    void initializeNow();
    // The target opened.
    QString openStore();
    void deinitializeNow();

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<DatabaseControlCoreService> _databaseControl;
    std::shared_ptr<common::EntityCacheService> _entityCache;
    std::shared_ptr<const ShutdownDeadline> _endsBy;
    std::mutex _mutex;
    QString _lastTarget; // under _mutex
    std::mutex _steps; // held by initializeNow and deinitializeNow
};

} // namespace sarvik::backend
