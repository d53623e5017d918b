#include "local/facades/LocalAccessControlAPIService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

template class sarvik::common::AccessControlAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IAccessControlAPIService>>;

namespace sarvik::local {

template class LocalFacade<common::IAccessControlAPIService>;

LocalAccessControlAPIService::~LocalAccessControlAPIService() = default;

std::shared_ptr<common::IAccessControlAPIService> makeFacade(std::shared_ptr<common::IAccessControlAPIService> core,
                                                             const FacadeServices& services)
{
    return std::make_shared<LocalAccessControlAPIService>(std::move(core), services.taskService, services.entityService,
                                                          services.entityCacheService, services.registrar);
}

} // namespace sarvik::local
