#include "local/facades/LocalMonitorAPIService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

template class sarvik::common::MonitorAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IMonitorAPIService>>;

namespace sarvik::local {

template class LocalFacade<common::IMonitorAPIService>;

LocalMonitorAPIService::~LocalMonitorAPIService() = default;

std::shared_ptr<common::IMonitorAPIService> makeFacade(std::shared_ptr<common::IMonitorAPIService> core,
                                                       const FacadeServices& services)
{
    return std::make_shared<LocalMonitorAPIService>(std::move(core), services.taskService, services.entityService,
                                                    services.entityCacheService, services.registrar);
}

} // namespace sarvik::local
