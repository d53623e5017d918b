#pragma once

#include "qorb/common/DelegateConnection.h"

#include <QDateTime>
#include <QMap>
#include <QStringList>

#include <functional>

namespace sarvik::backend {

// What the backend's services know of the devices: the readers an operator
// can read cards with, their reads, and which of the server's device
// sockets fail to listen. The simulator is the only implementation.
class DeviceGateway
{
public:
    // A card held to a reader: a desk reader (by number) or a serial reader
    // (by name, number 0).
    struct CardRead
    {
        int reader = 0;
        QString serialReader;
        quint64 cardNumber = 0;
        QDateTime time;
    };
    using CardReadHandler = std::function<void(const CardRead&)>;

    virtual ~DeviceGateway();

    // Reader number (1 or more) -> name.
    virtual QMap<int, QString> deskReaders() const = 0;
    virtual QStringList serialReaders() const = 0;
    // Handlers run on the thread where the read happens; they must not block.
    virtual qorb::common::DelegateConnection onCardRead(CardReadHandler handler) = 0;
    // The ports of the server's device sockets that do not listen, ascending;
    // empty while all of them listen.
    virtual QList<quint16> failedServerSockets() const = 0;
    // Handlers run on the thread that changed a socket; they must not block.
    virtual qorb::common::DelegateConnection onServerSocketsChanged(std::function<void()> handler) = 0;
};

} // namespace sarvik::backend
