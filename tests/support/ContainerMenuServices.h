#pragma once

// The event context menu's services from the process container, as the
// screens that open it hold them.
#include "injection/InjectorHelper.h"
#include "openers/EventContextMenu.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"

#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ServiceTags.h"

namespace fixtures {

inline sarvik::client::EventContextMenu::Services containerMenuServices()
{
    namespace core = sarvik::client::core;
    auto* injector = sarvik::client::InjectorHelper::getInstance();
    return {injector->get<sarvik::common::IMonitorAPIService, sarvik::common::svctag::ServiceProxy>(),
            injector->get<core::IAuthContext>(), injector->get<core::IMainWindow>(),
            injector->get<core::ITaskRegistry>()};
}

} // namespace fixtures
