#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"

#include "qorb/common/Delegate.h"

#include <memory>
#include <mutex>

namespace sarvik::backend {

class SimClock;

// The simulated desk and serial card readers, starting with desk reader 1,
// "Desk reader": a card or finger held to one reaches the card-read
// handlers, at the clock's time, before the call returns.
class SimReaders
{
public:
    explicit SimReaders(std::shared_ptr<SimClock> clock);

    QMap<int, QString> deskReaders() const;
    QStringList serialReaders() const;
    qorb::common::DelegateConnection onCardRead(DeviceGateway::CardReadHandler handler);
    // Numbers below 1 are refused (std::invalid_argument); a known number is renamed.
    void addDeskReader(int number, const QString& name);
    void addSerialReader(const QString& name);

    // False (and no read) for a reader it does not have.
    bool presentCard(int reader, quint64 cardNumber);
    bool presentCard(const QString& serialReader, quint64 cardNumber);
    bool presentFinger(int reader, const QByteArray& scanned);
    // The same template for the same finger.
    static QByteArray fingerTemplate(const QString& finger);

private:
    bool hasDeskReader(int reader) const;

    std::shared_ptr<SimClock> _clock;
    mutable std::mutex _mutex;
    QMap<int, QString> _deskReaders;
    QStringList _serialReaders;
    qorb::common::Delegate<const DeviceGateway::CardRead&> _cardRead;
};

} // namespace sarvik::backend
