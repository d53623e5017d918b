#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"
#include "sarvik/backend/simulator/private/SimSchedule.h"

#include <QHash>
#include <QSet>

#include <mutex>

namespace sarvik::backend {

class SimControllers;

// The device tools' side of the simulated controllers and attendance
// terminals: each device's password digest and clock, and the
// confirmations of the commands, which come SimTiming::ConfirmationDelayMs
// after a command unless delivered at once. A controller takes a command
// while it answers (SimControllers), a terminal while it is reachable.
class SimDeviceTools
{
public:
    using Device = DeviceGateway::Device;

    SimDeviceTools(std::shared_ptr<SimClock> clock, const SimControllers& controllers);

    // A terminal on the network; adding it again alters its reachability.
    // An empty serial is refused (std::invalid_argument).
    void addTerminal(const QString& serial, bool reachable);
    void setDevicePassword(const Device& device, const QByteArray& digest, DeviceGateway::Confirmed confirmed);
    void setDeviceTime(const Device& device, const QDateTime& time, DeviceGateway::Confirmed confirmed);
    QList<int> setDevicePasswords(const QList<Device>& devices, const QByteArray& digest,
                                  DeviceGateway::ConfirmedTogether confirmed);
    QList<int> setDeviceTimes(const QList<Device>& devices, const QDateTime& time,
                              DeviceGateway::ConfirmedTogether confirmed);
    QByteArray passwordDigest(const Device& device) const;
    QDateTime deviceTime(const Device& device) const;
    void setClockOffset(const Device& device, qint64 offsetMs);
    void setConfirms(const QString& serial, bool confirms);
    // Tells every confirmation still due now, in the order the commands
    // came; returns how many.
    int deliverConfirmations();

private:
    struct DeviceState
    {
        QByteArray digest;
        qint64 clockOffsetMs = 0;
    };
    // The state of the device that answers now, with _mutex held; throws Unreachable.
    DeviceState& commandable(const Device& device);
    // With _mutex held; the confirmation comes later unless the device is silent.
    void confirmLater(const QString& serial, DeviceGateway::Confirmed confirmed);
    // With _mutex held: the devices take the command one by one, and those
    // that answer and are not silent confirm it together later.
    QList<int> handOver(const QList<Device>& devices, const std::function<void(DeviceState&)>& take,
                        DeviceGateway::ConfirmedTogether confirmed);
    // With _mutex held: told later, counting as that many confirmations.
    void dueLater(int devices, DeviceGateway::Confirmed confirmed);
    void deliverConfirmation(quint64 id);
    static QString stateKey(const Device& device);

    SimSchedule _schedule;
    const SimControllers& _controllers;
    mutable std::mutex _mutex;
    QHash<QString, bool> _terminals; // serial -> reachable
    QHash<QString, DeviceState> _deviceStates; // by stateKey
    QSet<QString> _silentSerials;
    quint64 _lastConfirmation = 0;
    struct Due
    {
        int devices = 0;
        DeviceGateway::Confirmed confirmed;
    };
    QMap<quint64, Due> _dueConfirmations; // in the order the commands came
};

} // namespace sarvik::backend
