#include "local/facades/LocalAdditionalAPIService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

template class sarvik::common::AdditionalAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IAdditionalAPIService>>;

namespace sarvik::local {

template class LocalFacade<common::IAdditionalAPIService>;

LocalAdditionalAPIService::~LocalAdditionalAPIService() = default;

std::shared_ptr<common::IAdditionalAPIService> makeFacade(std::shared_ptr<common::IAdditionalAPIService> core,
                                                          const FacadeServices& services)
{
    return std::make_shared<LocalAdditionalAPIService>(std::move(core), services.taskService, services.entityService,
                                                       services.entityCacheService, services.registrar);
}

} // namespace sarvik::local
