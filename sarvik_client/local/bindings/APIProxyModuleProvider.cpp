#include "local/bindings/APIProxyModuleProvider.h"

#include "local/bindings/FacadeBinding.h"
#include "local/facades/LocalAccessControlAPIService.h"
#include "local/facades/LocalAdditionalAPIService.h"
#include "local/facades/LocalAdvancedControlAPIService.h"
#include "local/facades/LocalBenchmarkAPIService.h"
#include "local/facades/LocalFilterCacheAPIService.h"
#include "local/facades/LocalMonitorAPIService.h"
#include "local/facades/LocalSettingsAPIService.h"
#include "local/facades/LocalTerminalAPIService.h"
#include "local/facades/LocalUploadAPIService.h"
#include "local/facades/LocalUsersAPIService.h"

namespace sarvik::local {

// One line per API facade, in the order of their interfaces' names.
void APIProxyModuleProvider::operator()(sauce::Binder& binder)
{
    bindFacade<common::IAccessControlAPIService, LocalAccessControlAPIService>(binder);
    bindFacade<common::IAdditionalAPIService, LocalAdditionalAPIService>(binder);
    bindFacade<common::IAdvancedControlAPIService, LocalAdvancedControlAPIService>(binder);
    bindFacade<common::IBenchmarkAPIService, LocalBenchmarkAPIService>(binder);
    bindFacade<common::IFilterCacheAPIService, LocalFilterCacheAPIService>(binder);
    bindFacade<common::IMonitorAPIService, LocalMonitorAPIService>(binder);
    bindFacade<common::ISettingsAPIService, LocalSettingsAPIService>(binder);
    bindFacade<common::ITerminalAPIService, LocalTerminalAPIService>(binder);
    bindFacade<common::IUploadAPIService, LocalUploadAPIService>(binder);
    bindFacade<common::IUsersAPIService, LocalUsersAPIService>(binder);
}

} // namespace sarvik::local
