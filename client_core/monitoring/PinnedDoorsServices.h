#pragma once

#include <memory>

namespace qorb::common {
class AsyncTaskService;
}

namespace sarvik::common {
class IEntitySignalService;
class IMonitorAPIService;
} // namespace sarvik::common

namespace sarvik::client::core {
class IAlertsManager;
class IAuthContext;
class IMainWindow;
} // namespace sarvik::client::core

namespace sarvik::client {

// What the pinned doors list works through, handed over by the monitoring
// widget, alert viewer or door list that shows it.
struct PinnedDoorsServices
{
    std::shared_ptr<qorb::common::AsyncTaskService> taskService;
    std::shared_ptr<common::IEntitySignalService> entitySignalService;
    std::shared_ptr<common::IMonitorAPIService> monitorService;
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<core::IAlertsManager> alertsManager;
    // Shows a door on the map.
    std::shared_ptr<core::IMainWindow> mainWindow;
};

} // namespace sarvik::client
