#pragma once

// A lock manager's services from the process container, as the session the
// test acts as has them.
#include "injection/InjectorHelper.h"
#include "locks/LockManager.h"
#include "session/IAuthContext.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ServerControlService.h"
#include "sarvik/common/ServiceTags.h"

namespace fixtures {

inline sarvik::client::LockServices containerLockServices()
{
    auto* injector = sarvik::client::InjectorHelper::getInstance();
    return {injector->get<qorb::common::AsyncTaskService>(),
            injector->get<sarvik::client::core::IAuthContext>(),
            injector->get<sarvik::common::IResourceLockService, sarvik::common::svctag::ServiceProxy>(),
            injector->get<sarvik::common::ServerControlService>(),
            {}};
}

} // namespace fixtures
