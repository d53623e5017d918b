/*
 * Keeps the known desk and serial readers behind one mutex and turns a presented card or finger
 * into a card read for the registered handlers. Presenting first looks the reader up under the
 * lock, then invokes the handlers with the lock released, so a handler can call back into this
 * class without deadlocking on the non-recursive mutex.
 */
#include "sarvik/backend/simulator/private/SimReaders.h"

#include "sarvik/backend/devices/SimClock.h"

#include <QCryptographicHash>

#include <stdexcept>

namespace sarvik::backend {

SimReaders::SimReaders(std::shared_ptr<SimClock> clock) : _clock(std::move(clock))
{
    _deskReaders.insert(1, QStringLiteral("Desk reader"));
}

QMap<int, QString> SimReaders::deskReaders() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _deskReaders;
}

QStringList SimReaders::serialReaders() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _serialReaders;
}

qorb::common::DelegateConnection SimReaders::onCardRead(DeviceGateway::CardReadHandler handler)
{
    return _cardRead.add(std::move(handler));
}

void SimReaders::addDeskReader(int number, const QString& name)
{
    // 0 and below mean "no reader" to the card-reading dialogs.
    if (number < 1)
        throw std::invalid_argument("Desk reader numbers start at 1.");
    std::lock_guard<std::mutex> lock(_mutex);
    _deskReaders.insert(number, name);
}

void SimReaders::addSerialReader(const QString& name)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_serialReaders.contains(name))
        _serialReaders << name;
}

bool SimReaders::hasDeskReader(int reader) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _deskReaders.contains(reader);
}

bool SimReaders::presentCard(int reader, quint64 cardNumber)
{
    if (!hasDeskReader(reader))
        return false;
    _cardRead.invoke({reader, QString(), cardNumber, _clock->now()});
    return true;
}

bool SimReaders::presentFinger(int reader, const QByteArray& scanned)
{
    if (!hasDeskReader(reader))
        return false;
    // A finger read has card number 0 and carries the scanned bytes as an extra last member, which
    // card reads leave out.
    _cardRead.invoke({reader, QString(), 0, _clock->now(), scanned});
    return true;
}

// Surrounding blanks are trimmed before hashing, so " thumb" and "thumb" give the same 70 bytes: 6
// of header and 64 of SHA-512.
QByteArray SimReaders::fingerTemplate(const QString& finger)
{
    // A header and the finger's features, as a reader's template has them.
    return QByteArrayLiteral("SIMFP1")
        + QCryptographicHash::hash("finger:" + finger.trimmed().toUtf8(), QCryptographicHash::Sha512);
}

bool SimReaders::presentCard(const QString& serialReader, quint64 cardNumber)
{
    {
        // The inner block ends the lock before the handlers run below.
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_serialReaders.contains(serialReader))
            return false;
    }
    _cardRead.invoke({0, serialReader, cardNumber, _clock->now()});
    return true;
}

} // namespace sarvik::backend
