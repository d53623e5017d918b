#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"

#include "qorb/common/Delegate.h"

#include <mutex>

namespace sarvik::backend {

// The server's simulated device sockets: one port for each role, on every
// address of the server, starting on the defaults of settings 25, 64 and 91
// on the addresses 127.0.0.1 and 192.168.1.10; a port fails or listens as a
// test says. The socket-change handlers hear only changes of the failed ports.
class SimServerSockets
{
public:
    using Role = DeviceGateway::ServerSocketRole;

    SimServerSockets();

    // The ports that do not listen, ascending.
    QList<quint16> failedServerSockets() const;
    qorb::common::DelegateConnection onServerSocketsChanged(std::function<void()> handler);
    // An unknown port adds a socket; the handlers hear only real changes.
    void setServerSocketListening(quint16 port, bool listening);

    void listenOn(Role role, quint16 port);
    quint16 portOf(Role role) const;
    QList<DeviceGateway::ServerSocket> listeningSockets(Role role) const;
    void setServerAddresses(const QList<quint32>& addresses);
    QList<quint32> serverAddresses() const;

private:
    // With _mutex held.
    quint16 heldPortOf(Role role) const;

    mutable std::mutex _mutex;
    QMap<quint16, bool> _listening; // port -> listening
    QMap<Role, quint16> _rolePorts;
    QList<quint32> _serverAddresses{0x7f000001u, 0xc0a8010au};
    qorb::common::Delegate<> _socketsChanged;
};

} // namespace sarvik::backend
