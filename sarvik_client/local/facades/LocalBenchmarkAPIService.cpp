#include "local/facades/LocalBenchmarkAPIService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

template class sarvik::common::BenchmarkAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IBenchmarkAPIService>>;

namespace sarvik::local {

template class LocalFacade<common::IBenchmarkAPIService>;

LocalBenchmarkAPIService::~LocalBenchmarkAPIService() = default;

std::shared_ptr<common::IBenchmarkAPIService> makeFacade(std::shared_ptr<common::IBenchmarkAPIService> core,
                                                         const FacadeServices& services)
{
    return std::make_shared<LocalBenchmarkAPIService>(std::move(core), services.taskService, services.entityService,
                                                      services.entityCacheService, services.registrar);
}

} // namespace sarvik::local
