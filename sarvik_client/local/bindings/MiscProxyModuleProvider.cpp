#include "local/bindings/MiscProxyModuleProvider.h"

#include "local/bindings/FacadeBinding.h"

#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IBackgroundTaskService.h"
#include "sarvik/common/IEmailService.h"
#include "sarvik/common/IGetCardService.h"
#include "sarvik/common/ILifecycleService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/IUploadFileService.h"

namespace sarvik::local {

// One line per facade, in the order of their interfaces' names.
void MiscProxyModuleProvider::operator()(sauce::Binder& binder)
{
    bindFacade<common::IAuthenticationService>(binder);
    bindFacade<common::IBackgroundTaskService>(binder);
    bindFacade<common::IEmailService>(binder);
    bindFacade<common::IGetCardService>(binder);
    bindFacade<common::ILifecycleService>(binder);
    bindFacade<common::IResourceLockService>(binder);
    bindFacade<common::ISettingsService>(binder);
    bindFacade<common::IUploadFileService>(binder);
}

} // namespace sarvik::local
