#include "local/MiscProxyModuleProvider.h"

#include "local/FacadeBinding.h"
#include "local/LocalAuthenticationService.h"
#include "local/LocalBackgroundTaskService.h"
#include "local/LocalEmailService.h"
#include "local/LocalGetCardService.h"
#include "local/LocalLifecycleService.h"
#include "local/LocalResourceLockService.h"

namespace sarvik::local {

// One line per facade, in the order of their interfaces' names.
void MiscProxyModuleProvider::operator()(sauce::Binder& binder)
{
    bindFacade<common::IAuthenticationService, LocalAuthenticationService>(binder);
    bindFacade<common::IBackgroundTaskService, LocalBackgroundTaskService>(binder);
    bindFacade<common::IEmailService, LocalEmailService>(binder);
    bindFacade<common::IGetCardService, LocalGetCardService>(binder);
    bindFacade<common::ILifecycleService, LocalLifecycleService>(binder);
    bindFacade<common::IResourceLockService, LocalResourceLockService>(binder);
}

} // namespace sarvik::local
