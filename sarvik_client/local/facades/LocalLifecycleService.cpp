#include "local/facades/LocalLifecycleService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

template class sarvik::common::LifecycleServiceDispatch<sarvik::local::LocalFacade<sarvik::common::ILifecycleService>>;

namespace sarvik::local {

template class LocalFacade<common::ILifecycleService>;

LocalLifecycleService::~LocalLifecycleService() = default;

std::shared_ptr<common::ILifecycleService> makeFacade(std::shared_ptr<common::ILifecycleService> core,
                                                      const FacadeServices& services)
{
    return std::make_shared<LocalLifecycleService>(std::move(core), services.taskService, services.entityService,
                                                   services.entityCacheService, services.registrar);
}

TaskPtr LocalLifecycleService::initialize()
{
    return core().initialize();
}

TaskPtr LocalLifecycleService::authenticateSignalSockets()
{
    return core().authenticateSignalSockets();
}

TaskPtr LocalLifecycleService::reconnect()
{
    return core().reconnect();
}

TaskPtr LocalLifecycleService::deinitialize()
{
    return core().deinitialize();
}

} // namespace sarvik::local
