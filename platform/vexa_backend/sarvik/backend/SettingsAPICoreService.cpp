#include "sarvik/backend/SettingsAPICoreService.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/DeviceGateway.h"

namespace sarvik::backend {

SettingsAPICoreService::SettingsAPICoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                               std::shared_ptr<DeviceGateway> devices)
    : SettingsAPIServiceBase(std::move(taskService)), _devices(std::move(devices))
{
    _socketsChanged = _devices->onServerSocketsChanged([meta = getMeta()] { emit meta->serverSocketErrorChanged(); });
}

SettingsAPICoreService::~SettingsAPICoreService()
{
    _socketsChanged.disconnect();
}

std::shared_ptr<qorb::common::AsyncFunction<QList<unsigned short>>> SettingsAPICoreService::isServerSocketListening()
{
    return makeCoreFunction<QList<unsigned short>>(*_taskService,
                                                   [devices = _devices] { return devices->failedServerSockets(); });
}

} // namespace sarvik::backend
