#pragma once

#include <memory>

namespace qorb::common {
class AsyncTaskService;
}

namespace sarvik::common {
class IMonitorAPIService;
class IUploadAPIService;
} // namespace sarvik::common

namespace sarvik::client::core {
class IAdminPreferenceCache;
class IAlertsManager;
class IAuthContext;
class IMainWindow;
} // namespace sarvik::client::core

namespace sarvik::client {

// What the dashboard hands its holder and each of its tiles; the dashboard
// page gets them by constructor.
struct DashboardTileServices
{
    std::shared_ptr<qorb::common::AsyncTaskService> taskService;
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<core::IMainWindow> mainWindow;
    std::shared_ptr<core::IAdminPreferenceCache> adminPreferenceCache;
    std::shared_ptr<core::IAlertsManager> alertsManager;
    std::shared_ptr<common::IMonitorAPIService> monitorService;
    std::shared_ptr<common::IUploadAPIService> uploadService;
};

} // namespace sarvik::client
