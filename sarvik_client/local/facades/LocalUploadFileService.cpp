/*
 * Holds the one explicit instantiation of the templates behind the upload-file facade, which the
 * header declares extern, and the makeFacade overload that wraps a core service in that facade.
 */
#include "local/facades/LocalUploadFileService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

// The extern declaration keeps includers from instantiating this themselves.
template class sarvik::common::UploadFileServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IUploadFileService>>;

namespace sarvik::local {

template class LocalFacade<common::IUploadFileService>;

LocalUploadFileService::~LocalUploadFileService() = default;

std::shared_ptr<common::IUploadFileService> makeFacade(std::shared_ptr<common::IUploadFileService> core,
                                                       const FacadeServices& services)
{
    return std::make_shared<LocalUploadFileService>(std::move(core), services.taskService, services.entityService,
                                                    services.entityCacheService, services.registrar);
}

} // namespace sarvik::local
