#include "local/facades/LocalSettingsAPIService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

template class sarvik::common::SettingsAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::ISettingsAPIService>>;

namespace sarvik::local {

template class LocalFacade<common::ISettingsAPIService>;

LocalSettingsAPIService::~LocalSettingsAPIService() = default;

std::shared_ptr<common::ISettingsAPIService> makeFacade(std::shared_ptr<common::ISettingsAPIService> core,
                                                        const FacadeServices& services)
{
    return std::make_shared<LocalSettingsAPIService>(std::move(core), services.taskService, services.entityService,
                                                     services.entityCacheService, services.registrar);
}

} // namespace sarvik::local
