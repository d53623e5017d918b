#include "local/facades/LocalTerminalAPIService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

template class sarvik::common::TerminalAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::ITerminalAPIService>>;

namespace sarvik::local {

template class LocalFacade<common::ITerminalAPIService>;

LocalTerminalAPIService::~LocalTerminalAPIService() = default;

std::shared_ptr<common::ITerminalAPIService> makeFacade(std::shared_ptr<common::ITerminalAPIService> core,
                                                        const FacadeServices& services)
{
    return std::make_shared<LocalTerminalAPIService>(std::move(core), services.taskService, services.entityService,
                                                     services.entityCacheService, services.registrar);
}

} // namespace sarvik::local
