#include "local/facades/LocalGetCardService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

template class sarvik::common::GetCardServiceDispatch<sarvik::local::LocalFacade<sarvik::common::IGetCardService>>;

namespace sarvik::local {

template class LocalFacade<common::IGetCardService>;

LocalGetCardService::~LocalGetCardService() = default;

std::shared_ptr<common::IGetCardService> makeFacade(std::shared_ptr<common::IGetCardService> core,
                                                    const FacadeServices& services)
{
    return std::make_shared<LocalGetCardService>(std::move(core), services.taskService, services.entityService,
                                                 services.entityCacheService, services.registrar);
}

} // namespace sarvik::local
