/*
 * Pairs core service interfaces with their fallback bases at compile time, in one list that other
 * code can walk. CoreService names the two types, CoreServiceList packs such pairs, and
 * AllCoreServices is the filled list. forEachCoreService deduces the pack from an empty list
 * object and calls the function with an empty pair object per service, so a generic lambda takes
 * Interface and Fallback from its argument's type. The comma fold keeps the list's order. A
 * service missing from the list is passed over by such a walk without a compile error.
 */
#pragma once

#include "sarvik/backend/AllServiceBases.h"

namespace sarvik::backend {

// One core service interface and the generated base that stands in for it
// until the backend implements the service.
template <typename I, typename Base>
struct CoreService
{
    using Interface = I;
    using Fallback = Base;
};

// Carries the services in its type alone, so an object of it holds no data and is cheap to pass by
// value, just to let the pack be deduced. An empty list is valid too: a comma fold over no
// elements does nothing.
template <typename... Services>
struct CoreServiceList
{
};

// The core services the backend binds and whose methods it installs.
using AllCoreServices = CoreServiceList<CoreService<common::IAccessControlAPIService, AccessControlAPIServiceBase>,
                                        CoreService<common::IAdditionalAPIService, AdditionalAPIServiceBase>,
                                        CoreService<common::IAdvancedControlAPIService, AdvancedControlAPIServiceBase>,
                                        CoreService<common::IAttendanceAPIService, AttendanceAPIServiceBase>,
                                        CoreService<common::IAuthenticationService, AuthenticationServiceBase>,
                                        CoreService<common::IBackgroundTaskService, BackgroundTaskServiceBase>,
                                        CoreService<common::IBenchmarkAPIService, BenchmarkAPIServiceBase>,
                                        CoreService<common::IDatabaseControlService, DatabaseControlServiceBase>,
                                        CoreService<common::IEmailService, EmailServiceBase>,
                                        CoreService<common::IEntitySignalService, EntitySignalServiceBase>,
                                        CoreService<common::IFilterCacheAPIService, FilterCacheAPIServiceBase>,
                                        CoreService<common::IGetCardService, GetCardServiceBase>,
                                        CoreService<common::ILifecycleService, LifecycleServiceBase>,
                                        CoreService<common::IMonitorAPIService, MonitorAPIServiceBase>,
                                        CoreService<common::IResourceLockService, ResourceLockServiceBase>,
                                        CoreService<common::ISettingsAPIService, SettingsAPIServiceBase>,
                                        CoreService<common::ISettingsService, SettingsServiceBase>,
                                        CoreService<common::ITerminalAPIService, TerminalAPIServiceBase>,
                                        CoreService<common::IUploadAPIService, UploadAPIServiceBase>,
                                        CoreService<common::IUploadFileService, UploadFileServiceBase>,
                                        CoreService<common::IUsersAPIService, UsersAPIServiceBase>>;

// Calls fn(CoreService<I, Base>{}) for each service of the list, in order.
template <typename... Services, typename Fn>
void forEachCoreService(CoreServiceList<Services...>, Fn&& fn)
{
    (fn(Services{}), ...);
}

} // namespace sarvik::backend
