#pragma once

// The UI factory's window services from the process container, as the
// program's registration serves them; without undocked windows, only the
// main window is asked for.
#include "injection/InjectorHelper.h"
#include "session/IAlertsManager.h"
#include "session/IMainWindow.h"
#include "ui/UIFactory.h"

#include "qorb/common/AsyncTaskService.h"

namespace fixtures {

inline void useContainerWindowServices(bool undockedWindows = true)
{
    using sarvik::client::UIFactory;
    UIFactory::windowServices = [undockedWindows] {
        auto* injector = sarvik::client::InjectorHelper::getInstance();
        UIFactory::WindowServices services{injector->get<sarvik::client::core::IMainWindow>(), nullptr, nullptr};
        if (undockedWindows) {
            services.taskService = injector->get<qorb::common::AsyncTaskService>();
            services.alertsManager = injector->get<sarvik::client::core::IAlertsManager>();
        }
        return services;
    };
}

inline void dropWindowServices()
{
    sarvik::client::UIFactory::windowServices = nullptr;
}

} // namespace fixtures
