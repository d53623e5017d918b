#include "local/facades/LocalDatabaseControlService.h"

namespace sarvik::local {

using namespace sarvik::common;

LocalDatabaseControlService::~LocalDatabaseControlService() = default;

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
