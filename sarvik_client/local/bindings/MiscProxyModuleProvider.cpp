#include "local/bindings/MiscProxyModuleProvider.h"

#include "local/bindings/FacadeBinding.h"
#include "local/facades/LocalAuthenticationService.h"
#include "local/facades/LocalBackgroundTaskService.h"
#include "local/facades/LocalEmailService.h"
#include "local/facades/LocalGetCardService.h"
#include "local/facades/LocalLifecycleService.h"
#include "local/facades/LocalResourceLockService.h"
#include "local/facades/LocalSettingsService.h"
#include "local/facades/LocalUploadFileService.h"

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
    bindFacade<common::ISettingsService, LocalSettingsService>(binder);
    bindFacade<common::IUploadFileService, LocalUploadFileService>(binder);
}

} // namespace sarvik::local
