#pragma once

#include <memory>

namespace qorb::common {
class AsyncTaskService;
}

namespace sarvik::common {
class AuthorizatorRegistrar;
class EntityCacheService;
class IAccessControlAPIService;
class IAdditionalAPIService;
class IAdvancedControlAPIService;
class IAttendanceAPIService;
class IAuthenticationService;
class IBackgroundTaskService;
class IBenchmarkAPIService;
class IDatabaseControlService;
class IEmailService;
class IEntityService;
class IEntitySignalService;
class IFilterCacheAPIService;
class IGetCardService;
class ILifecycleService;
class IMonitorAPIService;
class IResourceLockService;
class ISettingsAPIService;
class ISettingsService;
class ITerminalAPIService;
class IUploadAPIService;
class IUploadFileService;
class IUsersAPIService;
} // namespace sarvik::common

namespace sarvik::local {

// What every facade is built from besides the backend's own service.
struct FacadeServices
{
    std::shared_ptr<qorb::common::AsyncTaskService> taskService;
    std::shared_ptr<common::IEntityService> entityService;
    std::shared_ptr<common::EntityCacheService> entityCacheService;
    std::shared_ptr<common::AuthorizatorRegistrar> registrar;
};

// The in-process facade of each service around the backend's own service.
// Each is defined in its facade's source, where the facade's dispatch is
// instantiated: whoever makes a facade here instantiates nothing of it.
std::shared_ptr<common::IAccessControlAPIService> makeFacade(std::shared_ptr<common::IAccessControlAPIService> core,
                                                             const FacadeServices& services);
std::shared_ptr<common::IAdditionalAPIService> makeFacade(std::shared_ptr<common::IAdditionalAPIService> core,
                                                          const FacadeServices& services);
std::shared_ptr<common::IAdvancedControlAPIService> makeFacade(std::shared_ptr<common::IAdvancedControlAPIService> core,
                                                               const FacadeServices& services);
std::shared_ptr<common::IAttendanceAPIService> makeFacade(std::shared_ptr<common::IAttendanceAPIService> core,
                                                          const FacadeServices& services);
std::shared_ptr<common::IAuthenticationService> makeFacade(std::shared_ptr<common::IAuthenticationService> core,
                                                           const FacadeServices& services);
std::shared_ptr<common::IBackgroundTaskService> makeFacade(std::shared_ptr<common::IBackgroundTaskService> core,
                                                           const FacadeServices& services);
std::shared_ptr<common::IBenchmarkAPIService> makeFacade(std::shared_ptr<common::IBenchmarkAPIService> core,
                                                         const FacadeServices& services);
std::shared_ptr<common::IDatabaseControlService> makeFacade(std::shared_ptr<common::IDatabaseControlService> core,
                                                            const FacadeServices& services);
std::shared_ptr<common::IEmailService> makeFacade(std::shared_ptr<common::IEmailService> core,
                                                  const FacadeServices& services);
std::shared_ptr<common::IEntitySignalService> makeFacade(std::shared_ptr<common::IEntitySignalService> core,
                                                         const FacadeServices& services);
std::shared_ptr<common::IFilterCacheAPIService> makeFacade(std::shared_ptr<common::IFilterCacheAPIService> core,
                                                           const FacadeServices& services);
std::shared_ptr<common::IGetCardService> makeFacade(std::shared_ptr<common::IGetCardService> core,
                                                    const FacadeServices& services);
std::shared_ptr<common::ILifecycleService> makeFacade(std::shared_ptr<common::ILifecycleService> core,
                                                      const FacadeServices& services);
std::shared_ptr<common::IMonitorAPIService> makeFacade(std::shared_ptr<common::IMonitorAPIService> core,
                                                       const FacadeServices& services);
std::shared_ptr<common::IResourceLockService> makeFacade(std::shared_ptr<common::IResourceLockService> core,
                                                         const FacadeServices& services);
std::shared_ptr<common::ISettingsAPIService> makeFacade(std::shared_ptr<common::ISettingsAPIService> core,
                                                        const FacadeServices& services);
std::shared_ptr<common::ISettingsService> makeFacade(std::shared_ptr<common::ISettingsService> core,
                                                     const FacadeServices& services);
std::shared_ptr<common::ITerminalAPIService> makeFacade(std::shared_ptr<common::ITerminalAPIService> core,
                                                        const FacadeServices& services);
std::shared_ptr<common::IUploadAPIService> makeFacade(std::shared_ptr<common::IUploadAPIService> core,
                                                      const FacadeServices& services);
std::shared_ptr<common::IUploadFileService> makeFacade(std::shared_ptr<common::IUploadFileService> core,
                                                       const FacadeServices& services);
std::shared_ptr<common::IUsersAPIService> makeFacade(std::shared_ptr<common::IUsersAPIService> core,
                                                     const FacadeServices& services);

} // namespace sarvik::local
