#include "local/facades/LocalAttendanceAPIService.h"

#include "local/facades/FacadeFactory.h"
#include "local/facades/LocalFacadeImpl.h"

template class sarvik::common::AttendanceAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IAttendanceAPIService>>;

namespace sarvik::local {

template class LocalFacade<common::IAttendanceAPIService>;

LocalAttendanceAPIService::~LocalAttendanceAPIService() = default;

std::shared_ptr<common::IAttendanceAPIService> makeFacade(std::shared_ptr<common::IAttendanceAPIService> core,
                                                          const FacadeServices& services)
{
    return std::make_shared<LocalAttendanceAPIService>(std::move(core), services.taskService, services.entityService,
                                                       services.entityCacheService, services.registrar);
}

} // namespace sarvik::local
