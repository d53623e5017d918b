#include "sarvik/backend/devices/TerminalAPICoreService.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/devices/DeviceGateway.h"
#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/db/SettingsData.h"

namespace sarvik::backend {

using Sockets = QList<QPair<unsigned int, unsigned short>>;

namespace {

constexpr auto PortKey = db::SettingsDataKey::TerminalServerUdpPort;

quint16 savedPort(StoreEntityService& store)
{
    std::optional<QString> text;
    for (const auto& entity :
         store.getMany(db::EntityType::SettingsData,
                       common::Predicate(common::Predicate::Equal, db::SettingsData::Key, int(PortKey)),
                       common::EntityQueryMethod::Current))
        text = std::static_pointer_cast<db::SettingsData>(entity)->getValue();
    return quint16(SettingsValueStore::decode(PortKey, text).toUInt());
}

} // namespace

TerminalAPICoreService::TerminalAPICoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                               std::shared_ptr<StoreEntityService> store,
                                               std::shared_ptr<DeviceGateway> devices)
    : TerminalAPIServiceBase(std::move(taskService)), _store(std::move(store)), _devices(std::move(devices))
{
}

TerminalAPICoreService::~TerminalAPICoreService() = default;

void TerminalAPICoreService::seen(quint16 port)
{
    bool moved = false;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        moved = _lastPort && *_lastPort != port;
        _lastPort = port;
    }
    if (moved)
        emit getMeta()->listeningSocketsChanged();
}

std::shared_ptr<qorb::common::AsyncFunction<Sockets>> TerminalAPICoreService::getListeningSockets()
{
    return makeCoreFunction<Sockets>(*_taskService, [this] {
        const quint16 port = savedPort(*_store);
        seen(port);
        // One socket model with the controllers': the gateway's terminal socket follows the saved port.
        if (port != 0 && _devices->portOf(DeviceGateway::ServerSocketRole::TerminalUdp) != port)
            _devices->listenOn(DeviceGateway::ServerSocketRole::TerminalUdp, port);
        Sockets sockets;
        if (port == 0)
            return sockets;
        for (const auto& socket : _devices->listeningSockets(DeviceGateway::ServerSocketRole::TerminalUdp))
            sockets.append({socket.address, socket.port});
        return sockets;
    });
}

// A stored change is a move, whether or not the port was read before.
void TerminalAPICoreService::settingChanged(db::SettingsDataKey key)
{
    if (key != PortKey)
        return;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _lastPort = savedPort(*_store);
    }
    emit getMeta()->listeningSocketsChanged();
}

} // namespace sarvik::backend
