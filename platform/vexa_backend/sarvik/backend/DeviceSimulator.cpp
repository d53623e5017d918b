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
        std::lock_guard<std::mutex> lock(_mutex);
        const auto found = _listening.constFind(port);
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
    _cardRead.invoke({0, serialReader, cardNumber, _clock->now()});
    return true;
}

} // namespace sarvik::backend
