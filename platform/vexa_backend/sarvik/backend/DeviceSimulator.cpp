/*
 * Keeps the readers, sockets and controllers in memory, with one mutex over that state and a clock
 * that supplies the times. A presented card or a changed socket is checked or stored under the
 * lock and then handed to the handlers with the lock released. A controller must be described by
 * configureController before sendDoorCommand accepts it; from then on each accepted command is
 * recorded and may change its door's operation, which the reply reports.
 */
#include "sarvik/backend/DeviceSimulator.h"

#include "sarvik/backend/SimClock.h"
#include "sarvik/db/SettingsDataKey.h"

#include <stdexcept>

namespace sarvik::backend {

DeviceSimulator::DeviceSimulator(std::shared_ptr<SimClock> clock) : _clock(std::move(clock))
{
    if (!_clock)
        throw std::invalid_argument("The device simulator needs a clock.");
    _deskReaders.insert(1, QStringLiteral("Desk reader"));
    // The ports come from the settings' defaults and are the map's keys, so two settings with the
    // same default would share one socket.
    for (const auto key : {db::SettingsDataKey::ServerUdpPort, db::SettingsDataKey::ServerTcpPort,
                           db::SettingsDataKey::TerminalServerUdpPort})
        _listening.insert(quint16(db::getDefaultValue(key).toUInt()), true);
}

DeviceSimulator::~DeviceSimulator() = default;

QMap<int, QString> DeviceSimulator::deskReaders() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _deskReaders;
}

QStringList DeviceSimulator::serialReaders() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _serialReaders;
}

qorb::common::DelegateConnection DeviceSimulator::onCardRead(CardReadHandler handler)
{
    return _cardRead.add(std::move(handler));
}

QList<quint16> DeviceSimulator::failedServerSockets() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    QList<quint16> failed;
    // The map is ordered by port, which gives the ascending order the interface promises.
    for (auto it = _listening.begin(); it != _listening.end(); ++it) {
        if (!it.value())
            failed << it.key();
    }
    return failed;
}

qorb::common::DelegateConnection DeviceSimulator::onServerSocketsChanged(std::function<void()> handler)
{
    return _socketsChanged.add(std::move(handler));
}

void DeviceSimulator::addDeskReader(int number, const QString& name)
{
    // 0 and below mean "no reader" to the card-reading dialogs.
    if (number < 1)
        throw std::invalid_argument("Desk reader numbers start at 1.");
    std::lock_guard<std::mutex> lock(_mutex);
    _deskReaders.insert(number, name);
}

void DeviceSimulator::addSerialReader(const QString& name)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_serialReaders.contains(name))
        _serialReaders << name;
}

void DeviceSimulator::setServerSocketListening(quint16 port, bool listening)
{
    {
        // The lock ends with this block because the mutex is not recursive: a handler that called
        // failedServerSockets while it was still held would deadlock.
        std::lock_guard<std::mutex> lock(_mutex);
        const auto found = _listening.constFind(port);
        // Repeating the known state returns before the handlers are called, whereas an unknown
        // port goes on to them even when it is listening.
        if (found != _listening.constEnd() && found.value() == listening)
            return;
        _listening.insert(port, listening);
    }
    _socketsChanged.invoke();
}

bool DeviceSimulator::presentCard(int reader, quint64 cardNumber)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_deskReaders.contains(reader))
            return false;
    }
    _cardRead.invoke({reader, QString(), cardNumber, _clock->now()});
    return true;
}

bool DeviceSimulator::presentCard(const QString& serialReader, quint64 cardNumber)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_serialReaders.contains(serialReader))
            return false;
    }
    // Reader number 0 marks a serial read and cannot clash with a desk reader, since addDeskReader
    // refuses numbers below 1.
    _cardRead.invoke({0, serialReader, cardNumber, _clock->now()});
    return true;
}

void DeviceSimulator::configureController(const ControllerLayout& layout)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // The entry may already exist undescribed, made by setReachable; its reachable flag is kept.
    Controller& controller = _controllers[layout.serial];
    QMap<int, ControllerDoor> doors = layout.doors;
    for (auto it = doors.begin(); it != doors.end(); ++it) {
        // A door that a command left Open stays Open even if the layout says Controlled. Doors the
        // layout no longer has go away with the old map.
        const auto kept = controller.doors.constFind(it.key());
        if (controller.described && kept != controller.doors.constEnd())
            it->operation = kept->operation;
    }
    controller.doors = std::move(doors);
    controller.described = true;
}

DeviceGateway::DoorReply DeviceSimulator::sendDoorCommand(const DoorCommandRequest& request)
{
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _controllers.find(request.serial);
    // Unknown, undescribed and unreachable controllers look alike to the caller. This check and
    // the door check below come before the command is recorded, so a failed one leaves no trace in
    // receivedCommands.
    if (found == _controllers.end() || !found->described || !found->reachable)
        throw Unreachable(request.serial);
    const auto door = found->doors.find(request.doorId);
    if (door == found->doors.end())
        throw std::invalid_argument("The controller has no such door.");
    // One reading of the clock serves both the record and the reply, so their times agree.
    const QDateTime time = _clock->now();
    _received << ReceivedCommand{request, time};
    switch (request.command) {
    case DoorCommand::OpenPermanently:
        door->operation = db::DoorTimelineOperation::Open;
        break;
    case DoorCommand::ClosePermanently:
        door->operation = db::DoorTimelineOperation::Closed;
        break;
    case DoorCommand::UseDoorProfile:
        // The simulator runs no door profiles: a door follows the controlled one.
        door->operation = db::DoorTimelineOperation::Controlled;
        break;
    case DoorCommand::Open:
    case DoorCommand::Close:
    case DoorCommand::MasterlockOn:
    case DoorCommand::MasterlockOff:
        break; // momentary, or a state the door's operation does not show
    }
    return DoorReply{door->operation, time};
}

void DeviceSimulator::setReachable(const QString& serial, bool reachable)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // An unknown serial gets an entry here that stays undescribed, so controller() still returns
    // empty for it.
    _controllers[serial].reachable = reachable;
}

std::optional<DeviceGateway::ControllerLayout> DeviceSimulator::controller(const QString& serial) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _controllers.constFind(serial);
    if (found == _controllers.constEnd() || !found->described)
        return std::nullopt;
    return ControllerLayout{serial, found->doors};
}

QList<DeviceSimulator::ReceivedCommand> DeviceSimulator::receivedCommands() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _received;
}

} // namespace sarvik::backend
