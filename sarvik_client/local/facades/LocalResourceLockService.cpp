#include "local/facades/LocalResourceLockService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

template class sarvik::common::ResourceLockServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IResourceLockService>>;

namespace sarvik::local {

template class LocalFacade<common::IResourceLockService>;

LocalResourceLockService::~LocalResourceLockService() = default;

std::shared_ptr<common::IResourceLockService> makeFacade(std::shared_ptr<common::IResourceLockService> core,
                                                         const FacadeServices& services)
{
    return std::make_shared<LocalResourceLockService>(std::move(core), services.taskService, services.entityService,
                                                      services.entityCacheService, services.registrar);
}

} // namespace sarvik::local
