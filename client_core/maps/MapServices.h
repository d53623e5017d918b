#pragma once

#include <memory>

namespace qorb::common {
class AsyncTaskService;
}

namespace sarvik::common {
class IMonitorAPIService;
class IUploadFileService;
} // namespace sarvik::common

namespace sarvik::client::core {
class IAlertsManager;
class IAuthContext;
class IMainWindow;
class ITaskRegistry;
} // namespace sarvik::client::core

namespace sarvik::client {

// What a map widget and the objects on it work through, handed over by the
// component that shows the map. The alerts manager may be missing (no alert
// circles nor dismissing).
struct MapServices
{
    std::shared_ptr<qorb::common::AsyncTaskService> taskService;
    std::shared_ptr<common::IUploadFileService> uploadFileService;
    std::shared_ptr<common::IMonitorAPIService> monitorService;
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<core::IMainWindow> mainWindow;
    std::shared_ptr<core::ITaskRegistry> taskRegistry;
    std::shared_ptr<core::IAlertsManager> alertsManager;
};

} // namespace sarvik::client
