#include "local/facades/LocalEntitySignalService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

template class sarvik::common::EntitySignalServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IEntitySignalService>>;

namespace sarvik::local {

template class LocalFacade<common::IEntitySignalService>;

LocalEntitySignalService::~LocalEntitySignalService() = default;

std::shared_ptr<common::IEntitySignalService> makeFacade(std::shared_ptr<common::IEntitySignalService> core,
                                                         const FacadeServices& services)
{
    return std::make_shared<LocalEntitySignalService>(std::move(core), services.taskService, services.entityService,
                                                      services.entityCacheService, services.registrar);
}

} // namespace sarvik::local
