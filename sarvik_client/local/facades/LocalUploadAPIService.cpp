#include "local/facades/LocalUploadAPIService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

template class sarvik::common::UploadAPIServiceDispatch<sarvik::local::LocalFacade<sarvik::common::IUploadAPIService>>;

namespace sarvik::local {

template class LocalFacade<common::IUploadAPIService>;

LocalUploadAPIService::~LocalUploadAPIService() = default;

std::shared_ptr<common::IUploadAPIService> makeFacade(std::shared_ptr<common::IUploadAPIService> core,
                                                      const FacadeServices& services)
{
    return std::make_shared<LocalUploadAPIService>(std::move(core), services.taskService, services.entityService,
                                                   services.entityCacheService, services.registrar);
}

} // namespace sarvik::local
