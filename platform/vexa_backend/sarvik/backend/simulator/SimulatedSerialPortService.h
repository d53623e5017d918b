#pragma once

#include "sarvik/common/ISerialPortService.h"

#include "qorb/common/DelegateConnection.h"

#include <QHash>
#include <QThreadPool>

#include <memory>
#include <mutex>

namespace sarvik::backend {

class DeviceGateway;

// The workstation's serial card readers, as the device gateway simulates
// them (the program has no serial-port access): a port is a serial reader of
// the gateway, and every card read there reaches the port's callback, in the
// order read, until stopReading or until the callback is cleaned up. The
// callback is called on a delivery thread of the service's own, since the
// gateway's thread must not wait for it.
class SimulatedSerialPortService : public common::ISerialPortService
{
public:
    explicit SimulatedSerialPortService(std::shared_ptr<DeviceGateway> devices);
    ~SimulatedSerialPortService() override;

    QStringList portNames() override;
    // An unknown port is refused with a warning; a port read again gets the new callback.
    void startReading(QString portName, std::shared_ptr<common::Callback<quint64>> callback) override;
    void stopReading(QString portName) override;

private:
    std::shared_ptr<DeviceGateway> _devices;
    QThreadPool _delivery;
    std::mutex _mutex;
    QHash<QString, qorb::common::DelegateConnection> _readers;
};

} // namespace sarvik::backend
