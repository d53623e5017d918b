/*
 * Keeps the port of each server role and whether each known port listens, with both maps guarded
 * by one mutex. A role that was never moved uses the default of its setting, so a port lookup
 * always has an answer. Changes are made under the lock and the handlers run after it is released,
 * so a handler may call back into the object.
 */
#include "sarvik/backend/simulator/private/SimServerSockets.h"

#include "sarvik/db/SettingsDataKey.h"

#include <algorithm>

namespace sarvik::backend {

namespace {

using SocketRole = DeviceGateway::ServerSocketRole;

db::SettingsDataKey settingOfRole(SocketRole role)
{
    switch (role) {
    case SocketRole::ControllerTcp:
        return db::SettingsDataKey::ServerTcpPort;
    case SocketRole::TerminalUdp:
        return db::SettingsDataKey::TerminalServerUdpPort;
    case SocketRole::ControllerUdp:
        break;
    }
    return db::SettingsDataKey::ServerUdpPort;
}

const QList<SocketRole> socketRoles{SocketRole::ControllerUdp, SocketRole::ControllerTcp, SocketRole::TerminalUdp};

} // namespace

SimServerSockets::SimServerSockets()
{
    // Ports are the keys, so roles with equal ports share one entry and fail together.
    for (const SocketRole role : socketRoles)
        _listening.insert(quint16(db::getDefaultValue(settingOfRole(role)).toUInt()), true);
}

QList<quint16> SimServerSockets::failedServerSockets() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    QList<quint16> failed;
    for (auto it = _listening.begin(); it != _listening.end(); ++it) {
        if (!it.value())
            failed << it.key();
    }
    return failed;
}

qorb::common::DelegateConnection SimServerSockets::onServerSocketsChanged(std::function<void()> handler)
{
    return _socketsChanged.add(std::move(handler));
}

void SimServerSockets::setServerSocketListening(quint16 port, bool listening)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const auto found = _listening.constFind(port);
        if (found != _listening.constEnd() && found.value() == listening)
            return;
        _listening.insert(port, listening);
    }
    _socketsChanged.invoke();
}

// The mutex is not recursive, so code that already holds it calls this one and not portOf.
quint16 SimServerSockets::heldPortOf(Role role) const
{
    return _rolePorts.value(role, quint16(db::getDefaultValue(settingOfRole(role)).toUInt()));
}

quint16 SimServerSockets::portOf(Role role) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return heldPortOf(role);
}

void SimServerSockets::listenOn(Role role, quint16 port)
{
    // Read before the lock below is taken, since failedServerSockets locks the same mutex.
    const QList<quint16> failedBefore = failedServerSockets();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const quint16 previous = heldPortOf(role);
        if (previous == port)
            return;
        _rolePorts.insert(role, port);
        // A port another role still uses stays open.
        const bool shared = std::any_of(socketRoles.cbegin(), socketRoles.cend(),
                                        [&](Role other) { return other != role && heldPortOf(other) == previous; });
        if (!shared)
            _listening.remove(previous);
        // A known port keeps its state: a role moved onto a failed port does not make it listen.
        if (!_listening.contains(port))
            _listening.insert(port, true);
    }
    // Moving between two listening ports stays silent. Leaving a failed port that no other role
    // uses shortens the failed list, so the handlers run.
    if (failedServerSockets() != failedBefore)
        _socketsChanged.invoke();
}

QList<DeviceGateway::ServerSocket> SimServerSockets::listeningSockets(Role role) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    const quint16 port = heldPortOf(role);
    QList<DeviceGateway::ServerSocket> sockets;
    if (!_listening.value(port, false))
        return sockets;
    for (const quint32 address : _serverAddresses)
        sockets << DeviceGateway::ServerSocket{address, port};
    return sockets;
}

void SimServerSockets::setServerAddresses(const QList<quint32>& addresses)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _serverAddresses = addresses;
}

QList<quint32> SimServerSockets::serverAddresses() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _serverAddresses;
}

} // namespace sarvik::backend
