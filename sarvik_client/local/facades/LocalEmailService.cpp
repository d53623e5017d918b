#include "local/facades/LocalEmailService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

template class sarvik::common::EmailServiceDispatch<sarvik::local::LocalFacade<sarvik::common::IEmailService>>;

namespace sarvik::local {

template class LocalFacade<common::IEmailService>;

LocalEmailService::~LocalEmailService() = default;

std::shared_ptr<common::IEmailService> makeFacade(std::shared_ptr<common::IEmailService> core,
                                                  const FacadeServices& services)
{
    return std::make_shared<LocalEmailService>(std::move(core), services.taskService, services.entityService,
                                               services.entityCacheService, services.registrar);
}

} // namespace sarvik::local
