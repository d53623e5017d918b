#pragma once

#include "sarvik/backend/TerminalAPIServiceBase.h"
#include "sarvik/db/SettingsDataKey.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace sarvik::backend {

class DeviceGateway;
class StoreEntityService;

// The attendance terminals' service: the server's terminal socket, which
// listens on the port saved as setting 91, and the terminals' confirmations
// of the device commands (passwordSet, dateTimeSet with the terminal's
// entity id). The rest answers NotSupported through the base.
class TerminalAPICoreService : public TerminalAPIServiceBase
{
public:
    TerminalAPICoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                           std::shared_ptr<StoreEntityService> store, std::shared_ptr<DeviceGateway> devices);
    ~TerminalAPICoreService() override;

    // The socket on each of the server's addresses, on the port saved now (read from the
    // store, so that a port another workstation saved counts too); empty
    // while that port fails. A port found changed is told as well.
    std::shared_ptr<qorb::common::AsyncFunction<QList<QPair<unsigned int, unsigned short>>>>
    getListeningSockets() override;

    // A stored change of a setting: setting 91 moves the socket.
    void settingChanged(db::SettingsDataKey key);

private:
    // Emits listeningSocketsChanged when the port differs from the last one seen.
    void seen(quint16 port);

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<DeviceGateway> _devices;
    std::mutex _mutex;
    std::optional<quint16> _lastPort;
};

} // namespace sarvik::backend
