#include "local/facades/LocalBackgroundTaskService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

template class sarvik::common::BackgroundTaskServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IBackgroundTaskService>>;

namespace sarvik::local {

template class LocalFacade<common::IBackgroundTaskService>;

LocalBackgroundTaskService::~LocalBackgroundTaskService() = default;

std::shared_ptr<common::IBackgroundTaskService> makeFacade(std::shared_ptr<common::IBackgroundTaskService> core,
                                                           const FacadeServices& services)
{
    return std::make_shared<LocalBackgroundTaskService>(std::move(core), services.taskService, services.entityService,
                                                        services.entityCacheService, services.registrar);
}

} // namespace sarvik::local
