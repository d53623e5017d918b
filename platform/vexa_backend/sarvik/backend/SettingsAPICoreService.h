#pragma once

#include "sarvik/backend/SettingsAPIServiceBase.h"

#include "qorb/common/DelegateConnection.h"

#include <memory>

namespace sarvik::backend {

class DeviceGateway;

// The settings pages' device services. So far only the state of the
// server's device sockets, with serverSocketErrorChanged after each change.
class SettingsAPICoreService : public SettingsAPIServiceBase
{
public:
    SettingsAPICoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                           std::shared_ptr<DeviceGateway> devices);
    ~SettingsAPICoreService() override;

    // The ports of the sockets that do not listen; empty while all listen.
    std::shared_ptr<qorb::common::AsyncFunction<QList<unsigned short>>> isServerSocketListening() override;

private:
    std::shared_ptr<DeviceGateway> _devices;
    qorb::common::DelegateConnection _socketsChanged;
};

} // namespace sarvik::backend
