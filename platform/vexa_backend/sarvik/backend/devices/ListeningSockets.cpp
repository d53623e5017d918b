#include "sarvik/backend/devices/ListeningSockets.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/db/SettingsData.h"

#include <QDebug>
#include <QUuid>

#include <mutex>

namespace sarvik::backend {

namespace {

using Role = DeviceGateway::ServerSocketRole;

const QList<QPair<db::SettingsDataKey, Role>>& controllerPorts()
{
    static const QList<QPair<db::SettingsDataKey, Role>> ports{
        {db::SettingsDataKey::ServerUdpPort, Role::ControllerUdp},
        {db::SettingsDataKey::ServerTcpPort, Role::ControllerTcp}};
    return ports;
}

// A stored value that is no port leaves the socket where it is.
std::optional<quint16> portOf(const QVariant& value)
{
    bool ok = false;
    const int port = value.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return quint16(port);
}

} // namespace

struct ListeningSockets::State
{
    std::shared_ptr<StoreEntityService> store;
    std::shared_ptr<DeviceGateway> devices;
    std::function<void()> moved;
    QUuid subscription = QUuid::createUuid();
    qorb::common::DelegateConnection failures;
    // One follow at a time, so that two moves are told in order.
    std::mutex mutex;

    QMap<db::SettingsDataKey, QVariant> savedPorts() const
    {
        QVariantList keys;
        for (const auto& entry : controllerPorts())
            keys << int(entry.first);
        QMap<db::SettingsDataKey, std::optional<QString>> stored;
        for (const auto& entity :
             store->getMany(db::EntityType::SettingsData,
                            common::Predicate(common::Predicate::InList, db::SettingsData::Key, keys),
                            common::EntityQueryMethod::Current)) {
            const auto row = std::static_pointer_cast<db::SettingsData>(entity);
            stored.insert(row->getKey(), row->getValue());
        }
        QMap<db::SettingsDataKey, QVariant> values;
        for (const auto& entry : controllerPorts())
            values.insert(entry.first, SettingsValueStore::decode(entry.first, stored.value(entry.first)));
        return values;
    }

    // Moves the sockets of the ports given; tells once when one moved.
    void apply(const QMap<db::SettingsDataKey, QVariant>& saved)
    {
        std::lock_guard<std::mutex> lock(mutex);
        bool changed = false;
        for (const auto& [key, role] : controllerPorts()) {
            const auto port = saved.contains(key) ? portOf(saved.value(key)) : std::nullopt;
            if (!port || devices->portOf(role) == *port)
                continue;
            devices->listenOn(role, *port);
            changed = true;
        }
        if (changed && moved)
            moved();
    }

    bool follow()
    {
        try {
            apply(savedPorts());
            return true;
        } catch (const std::exception& error) {
            qCWarning(lcVexaBackend).noquote() << "The saved server ports could not be read:" << error.what();
            return false;
        }
    }

    // On the hub's thread: the committed rows tell their values, so nothing is read.
    void committed(const QList<std::shared_ptr<db::Entity>>& rows)
    {
        QMap<db::SettingsDataKey, QVariant> saved;
        for (const auto& entity : rows) {
            const auto row = std::static_pointer_cast<db::SettingsData>(entity);
            saved.insert(row->getKey(), SettingsValueStore::decode(row->getKey(), row->getValue()));
        }
        apply(saved);
    }
};

ListeningSockets::ListeningSockets(std::shared_ptr<StoreEntityService> store, std::shared_ptr<DeviceGateway> devices,
                                   std::function<void()> moved)
    : _state(std::make_shared<State>())
{
    _state->store = std::move(store);
    _state->devices = std::move(devices);
    _state->moved = std::move(moved);
    // A socket that fails, or listens again, changes what is listed too.
    _state->failures = _state->devices->onServerSocketsChanged([weak = std::weak_ptr<State>(_state)] {
        if (const auto state = weak.lock(); state && state->moved)
            state->moved();
    });
    EntitySignalHub* hub = _state->store ? _state->store->hub() : nullptr;
    if (!hub)
        return;
    QVariantList keys;
    for (const auto& entry : controllerPorts())
        keys << int(entry.first);
    hub->subscribeEntities(_state->subscription, {db::EntityType::SettingsData},
                           common::Predicate(common::Predicate::InList, db::SettingsData::Key, keys),
                           EntitySignalHub::Persisted | EntitySignalHub::Updated,
                           [weak = std::weak_ptr<State>(_state)](int, db::EntityType, const auto& rows) {
                               if (const auto state = weak.lock())
                                   state->committed(rows);
                           });
}

ListeningSockets::~ListeningSockets()
{
    _state->failures.disconnect();
    if (EntitySignalHub* hub = _state->store ? _state->store->hub() : nullptr)
        hub->unsubscribe(_state->subscription);
}

bool ListeningSockets::follow()
{
    return _state->follow();
}

QList<ListeningSockets::Socket> ListeningSockets::controllerSockets()
{
    follow();
    QList<Socket> sockets;
    for (const auto& entry : controllerPorts()) {
        for (const auto& socket : _state->devices->listeningSockets(entry.second))
            sockets << Socket(socket.address, socket.port);
    }
    return sockets;
}

} // namespace sarvik::backend
