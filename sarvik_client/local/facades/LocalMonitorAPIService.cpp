#include "local/facades/LocalMonitorAPIService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"
#include "local/facades/MonitorAnnouncements.h"

template class sarvik::common::MonitorAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IMonitorAPIService>>;

namespace sarvik::local {

template class LocalFacade<common::IMonitorAPIService>;

LocalMonitorAPIService::LocalMonitorAPIService(std::shared_ptr<common::IMonitorAPIService> core,
                                               std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                               std::shared_ptr<common::IEntityService> entityService,
                                               std::shared_ptr<common::EntityCacheService> entityCacheService,
                                               std::shared_ptr<common::AuthorizatorRegistrar> registrar)
    : LocalFacade(core, std::move(taskService), std::move(entityService), std::move(entityCacheService),
                  std::move(registrar)),
      _announcements(std::make_unique<MonitorAnnouncements>(*core->getMeta(), *getMeta()))
{
}

LocalMonitorAPIService::~LocalMonitorAPIService() = default;

std::shared_ptr<common::IMonitorAPIService> makeFacade(std::shared_ptr<common::IMonitorAPIService> core,
                                                       const FacadeServices& services)
{
    return std::make_shared<LocalMonitorAPIService>(std::move(core), services.taskService, services.entityService,
                                                    services.entityCacheService, services.registrar);
}

} // namespace sarvik::local
