#pragma once

// A map widget's services from the process container, as the session the
// test acts as has them; the alerts manager the test chooses (null: none).
#include "injection/InjectorHelper.h"
#include "maps/MapServices.h"
#include "session/IAlertsManager.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/ServiceTags.h"

namespace fixtures {

inline sarvik::client::MapServices containerMapServices(std::shared_ptr<sarvik::client::core::IAlertsManager> alerts)
{
    using namespace sarvik;
    auto* injector = client::InjectorHelper::getInstance();
    return {injector->get<qorb::common::AsyncTaskService>(),
            injector->get<common::IUploadFileService>(),
            injector->get<common::IMonitorAPIService, common::svctag::ServiceProxy>(),
            injector->get<client::core::IAuthContext>(),
            injector->get<client::core::IMainWindow>(),
            injector->get<client::core::ITaskRegistry>(),
            std::move(alerts)};
}

} // namespace fixtures
