/*
 * Passes the gateway's card reads on to callbacks, with one subscription held per port name. The
 * gateway's handler filters by reader and queues a task; the single delivery thread then makes the
 * call. The mutex guards the table of subscriptions and is not held while a callback runs.
 */
#include "sarvik/backend/simulator/SimulatedSerialPortService.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/devices/DeviceGateway.h"
#include "sarvik/backend/sessions/ListenerCallback.h"
#include "sarvik/common/Callback.h"

#include <QDebug>

namespace sarvik::backend {

SimulatedSerialPortService::SimulatedSerialPortService(std::shared_ptr<DeviceGateway> devices)
    : _devices(std::move(devices))
{
    // One thread keeps the reads in order.
    _delivery.setMaxThreadCount(1);
}

SimulatedSerialPortService::~SimulatedSerialPortService()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        for (auto& reader : _readers)
            reader.disconnect();
    }
    // Reads already queued still run here, before the members are destroyed.
    _delivery.waitForDone();
}

QStringList SimulatedSerialPortService::portNames()
{
    return _devices->serialReaders();
}

void SimulatedSerialPortService::startReading(QString portName, std::shared_ptr<common::Callback<quint64>> callback)
{
    ListenerCallback::require(callback);
    if (!_devices->serialReaders().contains(portName)) {
        qCWarning(lcVexaBackend).noquote() << "No serial port" << portName << "to read cards from.";
        return;
    }
    // The port's earlier subscription ends first; otherwise the insert below would drop its handle
    // and each card would be queued twice.
    stopReading(portName);
    // Held weakly, so neither the subscription nor a queued read keeps the callback alive.
    const std::weak_ptr<common::Callback<quint64>> weak = callback;
    auto connection = _devices->onCardRead([this, portName, weak](const DeviceGateway::CardRead& read) {
        if (read.serialReader != portName)
            return;
        _delivery.start([weak, number = read.cardNumber] {
            const auto callback = weak.lock();
            if (ListenerCallback::isLive(callback))
                callback->call(number);
        });
    });
    std::lock_guard<std::mutex> lock(_mutex);
    _readers.insert(portName, connection);
}

void SimulatedSerialPortService::stopReading(QString portName)
{
    // A port that is not being read yields a default-constructed connection from take().
    qorb::common::DelegateConnection connection;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        connection = _readers.take(portName);
    }
    connection.disconnect();
}

} // namespace sarvik::backend
