#include "local/facades/LocalDatabaseControlService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

template class sarvik::common::DatabaseControlServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IDatabaseControlService>>;

namespace sarvik::local {

template class LocalFacade<common::IDatabaseControlService>;

using namespace sarvik::common;

LocalDatabaseControlService::~LocalDatabaseControlService() = default;

std::shared_ptr<common::IDatabaseControlService> makeFacade(std::shared_ptr<common::IDatabaseControlService> core,
                                                            const FacadeServices& services)
{
    return std::make_shared<LocalDatabaseControlService>(std::move(core), services.taskService, services.entityService,
                                                         services.entityCacheService, services.registrar);
}

FunctionPtr<DatabaseNode> LocalDatabaseControlService::getDatabaseConnection()
{
    return serve<DatabaseControlService_GetDatabaseConnection, AuthorizationForm::OperatorIfRegistered>();
}

TaskPtr LocalDatabaseControlService::setDatabaseConnection(DatabaseNode connection)
{
    return core().setDatabaseConnection(std::move(connection));
}

TaskPtr LocalDatabaseControlService::connectToDatabase(DatabaseNode connection)
{
    return core().connectToDatabase(std::move(connection));
}

void LocalDatabaseControlService::setKeepCache(bool keepCache)
{
    core().setKeepCache(keepCache);
}

} // namespace sarvik::local
