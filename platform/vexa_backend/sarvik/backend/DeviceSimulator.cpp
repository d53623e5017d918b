#include "sarvik/backend/DeviceSimulator.h"

#include "sarvik/backend/SimClock.h"

#include <stdexcept>

namespace sarvik::backend {

DeviceSimulator::DeviceSimulator(std::shared_ptr<SimClock> clock) : _clock(std::move(clock))
{
    if (!_clock)
        throw std::invalid_argument("The device simulator needs a clock.");
    _deskReaders.insert(1, QStringLiteral("Desk reader"));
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

bool DeviceSimulator::isServerSocketListening() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _listening;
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

void DeviceSimulator::setServerSocketListening(bool listening)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _listening = listening;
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
