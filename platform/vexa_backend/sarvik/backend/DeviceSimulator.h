#pragma once

#include "sarvik/backend/DeviceGateway.h"

#include "qorb/common/Delegate.h"

#include <memory>
#include <mutex>

namespace sarvik::backend {

class SimClock;

// The simulated devices: desk and serial card readers, the server's device
// sockets and the controllers with their doors. It starts with desk reader
// 1, "Desk reader", sockets listening on the default ports of the
// controllers' UDP and TCP connections and of the terminals' UDP
// connection, and no controller: the backend describes each controller as
// the store has it before it sends a command. Controllers answer at once,
// with the clock's time.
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
    // Doors the controller keeps keep the operation they are in; new ones
    // start in the store's.
    void configureController(const ControllerLayout& layout) override;
    DoorReply sendDoorCommand(const DoorCommandRequest& request) override;

    // Numbers below 1 are refused (std::invalid_argument); a known number is renamed.
    void addDeskReader(int number, const QString& name);
    void addSerialReader(const QString& name);
    // An unknown port adds a socket; the handlers hear only real changes.
    void setServerSocketListening(quint16 port, bool listening);

    // The read reaches the handlers before these return; false (and no read)
    // for a reader the simulator does not have.
    bool presentCard(int reader, quint64 cardNumber);
    bool presentCard(const QString& serialReader, quint64 cardNumber);

    // An unreachable controller answers nothing until it is reachable again;
    // a serial not described yet is remembered for when it is.
    void setReachable(const QString& serial, bool reachable);
    // The controller as it was last described; empty for an unknown serial.
    std::optional<ControllerLayout> controller(const QString& serial) const;
    struct ReceivedCommand
    {
        DoorCommandRequest request;
        QDateTime time;
    };
    // Every command a controller took, oldest first.
    QList<ReceivedCommand> receivedCommands() const;

private:
    std::shared_ptr<SimClock> _clock;
    mutable std::mutex _mutex;
    QMap<int, QString> _deskReaders;
    QStringList _serialReaders;
    QMap<quint16, bool> _listening; // port -> listening
    struct Controller
    {
        bool reachable = true;
        bool described = false;
        QMap<int, ControllerDoor> doors;
    };
    QMap<QString, Controller> _controllers; // by serial
    QList<ReceivedCommand> _received;
    qorb::common::Delegate<const CardRead&> _cardRead;
    qorb::common::Delegate<> _socketsChanged;
};

} // namespace sarvik::backend
