#pragma once

#include "sarvik/backend/TerminalAPIServiceBase.h"
#include "sarvik/db/SettingsDataKey.h"

#include <functional>
#include <memory>

namespace sarvik::common {
class EntityCacheService;
}

namespace sarvik::backend {

class StoreEntityService;

// The attendance terminals' service: the server's terminal socket, which
// listens on the port of setting 91, and the terminals' confirmations of
// the device commands, one passwordSet or dateTimeSet per terminal with its
// entity id. The rest answers NotSupported through the base.
class TerminalAPICoreService : public TerminalAPIServiceBase
{
public:
    // The IPv4 addresses (first octet most significant) the server's
    // sockets are bound to.
    using ServerAddresses = std::function<QList<quint32>()>;

    TerminalAPICoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                           std::shared_ptr<StoreEntityService> store,
                           std::shared_ptr<common::EntityCacheService> cache);
    ~TerminalAPICoreService() override;

    // Without addresses the socket is bound to every interface (0.0.0.0).
    void setServerAddresses(ServerAddresses addresses) { _addresses = std::move(addresses); }

    // One (address, port) per address, the port as setting 91 holds it now.
    std::shared_ptr<qorb::common::AsyncFunction<QList<QPair<unsigned int, unsigned short>>>>
    getListeningSockets() override;

    // A stored change of a setting: setting 91 moves the socket.
    void settingChanged(db::SettingsDataKey key);
    void passwordConfirmed(int terminalId);
    void timeConfirmed(int terminalId);

private:
    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<common::EntityCacheService> _cache;
    ServerAddresses _addresses;
};

} // namespace sarvik::backend
