#include "local/facades/LocalAdvancedControlAPIService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

template class sarvik::common::AdvancedControlAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IAdvancedControlAPIService>>;

namespace sarvik::local {

template class LocalFacade<common::IAdvancedControlAPIService>;

LocalAdvancedControlAPIService::~LocalAdvancedControlAPIService() = default;

std::shared_ptr<common::IAdvancedControlAPIService> makeFacade(std::shared_ptr<common::IAdvancedControlAPIService> core,
                                                               const FacadeServices& services)
{
    return std::make_shared<LocalAdvancedControlAPIService>(std::move(core), services.taskService,
                                                            services.entityService, services.entityCacheService,
                                                            services.registrar);
}

} // namespace sarvik::local
