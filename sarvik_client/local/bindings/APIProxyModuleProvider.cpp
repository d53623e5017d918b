#include "local/bindings/APIProxyModuleProvider.h"

#include "local/bindings/FacadeBinding.h"

#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IAdditionalAPIService.h"
#include "sarvik/common/IAdvancedControlAPIService.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/IBenchmarkAPIService.h"
#include "sarvik/common/IFilterCacheAPIService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ITerminalAPIService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/IUsersAPIService.h"

namespace sarvik::local {

// One line per API facade, in the order of their interfaces' names.
void APIProxyModuleProvider::operator()(sauce::Binder& binder)
{
    bindFacade<common::IAccessControlAPIService>(binder);
    bindFacade<common::IAdditionalAPIService>(binder);
    bindFacade<common::IAdvancedControlAPIService>(binder);
    bindFacade<common::IAttendanceAPIService>(binder);
    bindFacade<common::IBenchmarkAPIService>(binder);
    bindFacade<common::IFilterCacheAPIService>(binder);
    bindFacade<common::IMonitorAPIService>(binder);
    bindFacade<common::ISettingsAPIService>(binder);
    bindFacade<common::ITerminalAPIService>(binder);
    bindFacade<common::IUploadAPIService>(binder);
    bindFacade<common::IUsersAPIService>(binder);
}

} // namespace sarvik::local
