/*
 * Holds the one explicit instantiation of the templates behind the users facade, which the header
 * declares extern, and the makeFacade overload that wraps a core service in that facade.
 */
#include "local/facades/LocalUsersAPIService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

// The extern declaration keeps includers from instantiating this themselves.
template class sarvik::common::UsersAPIServiceDispatch<sarvik::local::LocalFacade<sarvik::common::IUsersAPIService>>;

namespace sarvik::local {

template class LocalFacade<common::IUsersAPIService>;

LocalUsersAPIService::~LocalUsersAPIService() = default;

std::shared_ptr<common::IUsersAPIService> makeFacade(std::shared_ptr<common::IUsersAPIService> core,
                                                     const FacadeServices& services)
{
    return std::make_shared<LocalUsersAPIService>(std::move(core), services.taskService, services.entityService,
                                                  services.entityCacheService, services.registrar);
}

} // namespace sarvik::local
