#include "local/facades/LocalSettingsService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

template class sarvik::common::SettingsServiceDispatch<sarvik::local::LocalFacade<sarvik::common::ISettingsService>>;

namespace sarvik::local {

template class LocalFacade<common::ISettingsService>;

LocalSettingsService::~LocalSettingsService() = default;

std::shared_ptr<common::ISettingsService> makeFacade(std::shared_ptr<common::ISettingsService> core,
                                                     const FacadeServices& services)
{
    return std::make_shared<LocalSettingsService>(std::move(core), services.taskService, services.entityService,
                                                  services.entityCacheService, services.registrar);
}

} // namespace sarvik::local
