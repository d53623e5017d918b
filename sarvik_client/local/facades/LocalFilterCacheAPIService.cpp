#include "local/facades/LocalFilterCacheAPIService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

template class sarvik::common::FilterCacheAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IFilterCacheAPIService>>;

namespace sarvik::local {

template class LocalFacade<common::IFilterCacheAPIService>;

LocalFilterCacheAPIService::~LocalFilterCacheAPIService() = default;

std::shared_ptr<common::IFilterCacheAPIService> makeFacade(std::shared_ptr<common::IFilterCacheAPIService> core,
                                                           const FacadeServices& services)
{
    return std::make_shared<LocalFilterCacheAPIService>(std::move(core), services.taskService, services.entityService,
                                                        services.entityCacheService, services.registrar);
}

} // namespace sarvik::local
