#pragma once

#include "sarvik/backend/DeviceGateway.h"

#include "qorb/common/Delegate.h"

#include <memory>
#include <mutex>

namespace sarvik::backend {

class SimClock;

// The simulated devices. For now: desk and serial card readers and the
// server's device sockets. It starts with desk reader 1, "Desk reader", and
// sockets listening on the default ports of the controllers' UDP and TCP
// connections and of the terminals' UDP connection.
class DeviceSimulator : public DeviceGateway
{
public:
    explicit DeviceSimulator(std::shared_ptr<SimClock> clock);
    ~DeviceSimulator() override;

    QMap<int, QString> deskReaders() const override;
    QStringList serialReaders() const override;
    qorb::common::DelegateConnection onCardRead(CardReadHandler handler) override;
    QList<quint16> failedServerSockets() const override;
    qorb::common::DelegateConnection onServerSocketsChanged(std::function<void()> handler) override;

    // Numbers below 1 are refused (std::invalid_argument); a known number is renamed.
    void addDeskReader(int number, const QString& name);
    void addSerialReader(const QString& name);
    // An unknown port adds a socket; the handlers hear only real changes.
    void setServerSocketListening(quint16 port, bool listening);

    // The read reaches the handlers before these return; false (and no read)
    // for a reader the simulator does not have.
    bool presentCard(int reader, quint64 cardNumber);
    bool presentCard(const QString& serialReader, quint64 cardNumber);

private:
    std::shared_ptr<SimClock> _clock;
    mutable std::mutex _mutex;
    QMap<int, QString> _deskReaders;
    QStringList _serialReaders;
    QMap<quint16, bool> _listening; // port -> listening
    qorb::common::Delegate<const CardRead&> _cardRead;
    qorb::common::Delegate<> _socketsChanged;
};

} // namespace sarvik::backend
