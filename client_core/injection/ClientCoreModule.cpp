#include "injection/ClientCoreModule.h"

#include "injection/ModuleProviders.h"
#include "session/IAuthContext.h"
#include "session/TaskRegistry.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/IBackgroundTaskService.h"
#include "sarvik/common/IModuleProvider.h"
#include "sarvik/common/ServiceTags.h"
#include "sauce/Binder.h"
#include "sauce/Named.h"

namespace sarvik::client::core {

void ClientCoreModule(sauce::Binder& binder)
{
    if (const std::shared_ptr<sarvik::common::IModuleProvider> provider = ModuleProviders::clientServiceProvider)
        (*provider)(binder);

    // Core service bindings go here, one statement each; the singletons are
    // created eagerly in statement order.
    binder.bind<ITaskRegistry>()
        .in<sauce::SessionScope>()
        .to<TaskRegistry(qorb::common::AsyncTaskService&,
                         sauce::Named<sarvik::common::IBackgroundTaskService, sarvik::common::svctag::ServiceProxy>,
                         IAuthContext&)>();
}

} // namespace sarvik::client::core
