/*
 * Holds a password digest and clock offset for each simulated device and confirms accepted
 * commands later, on the simulator's schedule. A command takes _mutex, has commandable check that
 * the device answers, changes its state and queues a confirmation under a fresh id. Either the
 * scheduled call or deliverConfirmations takes that entry out, so a handler runs once at most.
 * Handlers run with _mutex released, because it is not recursive and a handler may send the next
 * command.
 */
#include "sarvik/backend/simulator/private/SimDeviceTools.h"

#include "sarvik/backend/simulator/SimTiming.h"
#include "sarvik/backend/simulator/private/SimControllers.h"

#include <stdexcept>

namespace sarvik::backend {

SimDeviceTools::SimDeviceTools(std::shared_ptr<SimClock> clock, const SimControllers& controllers)
    : _schedule(std::move(clock)), _controllers(controllers)
{
}

// The prefix keeps a terminal and a controller with the same serial apart: serial 100 gives
// "T:100" or "C:100".
QString SimDeviceTools::stateKey(const Device& device)
{
    return (device.kind == DeviceGateway::DeviceKind::Terminal ? QStringLiteral("T:") : QStringLiteral("C:"))
        + device.serial;
}

void SimDeviceTools::addTerminal(const QString& serial, bool reachable)
{
    if (serial.isEmpty())
        throw std::invalid_argument("A terminal needs a serial.");
    std::lock_guard<std::mutex> lock(_mutex);
    // Adding a known serial again only replaces its reachability; its digest and clock offset live
    // in _deviceStates and stay.
    _terminals.insert(serial, reachable);
}

// Call with _mutex held, and use the reference only while holding it. A terminal never added
// counts as unreachable, and the throw comes before any state is created.
SimDeviceTools::DeviceState& SimDeviceTools::commandable(const Device& device)
{
    const bool answers = device.kind == DeviceGateway::DeviceKind::Controller ? _controllers.answers(device.serial)
                                                                              : _terminals.value(device.serial, false);
    if (!answers)
        throw DeviceGateway::Unreachable(device.serial);
    return _deviceStates[stateKey(device)];
}

// Call with _mutex held, after the state has changed: a silent device still obeys the command, it
// just never confirms. Empty handlers are dropped here because deliverConfirmations calls what it
// finds unchecked.
void SimDeviceTools::confirmLater(const QString& serial, DeviceGateway::Confirmed confirmed)
{
    if (!_silentSerials.contains(serial) && confirmed)
        dueLater(1, std::move(confirmed));
}

void SimDeviceTools::dueLater(int devices, DeviceGateway::Confirmed confirmed)
{
    const quint64 id = ++_lastConfirmation;
    _dueConfirmations.insert(id, {devices, std::move(confirmed)});
    // Captures the id, not the handler, so that this call finds nothing if deliverConfirmations
    // came first.
    _schedule.later(SimTiming::ConfirmationDelayMs, [this, id] { deliverConfirmation(id); });
}

void SimDeviceTools::deliverConfirmation(quint64 id)
{
    Due due;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // An id already delivered yields a default Due, whose empty handler is skipped below.
        due = _dueConfirmations.take(id);
    }
    if (due.confirmed)
        due.confirmed();
}

int SimDeviceTools::deliverConfirmations()
{
    QMap<quint64, Due> due;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Swapping empties the queue under the lock; what a handler queues meanwhile waits for its
        // own delivery. The handlers then run in id order, the order of queueing.
        due.swap(_dueConfirmations);
    }
    int devices = 0;
    for (const Due& confirmation : due) {
        confirmation.confirmed();
        // Counts devices, not handlers: one single command and a group of three give 4.
        devices += confirmation.devices;
    }
    return devices;
}

void SimDeviceTools::setDevicePassword(const Device& device, const QByteArray& digest,
                                       DeviceGateway::Confirmed confirmed)
{
    std::lock_guard<std::mutex> lock(_mutex);
    DeviceState& state = commandable(device);
    if (digest.size() != 16)
        throw DeviceGateway::Refused(
            QStringLiteral("The device %1 takes only a 16-byte password digest.").arg(device.serial));
    state.digest = digest;
    confirmLater(device.serial, std::move(confirmed));
}

void SimDeviceTools::setDeviceTime(const Device& device, const QDateTime& time, DeviceGateway::Confirmed confirmed)
{
    if (!time.isValid())
        throw std::invalid_argument("A device's clock needs a valid time.");
    std::lock_guard<std::mutex> lock(_mutex);
    // Storing the offset lets the device's clock run on: set to 12:00:05 at 12:00:00, it keeps
    // 5000 ms and reads 12:00:15 ten seconds later.
    commandable(device).clockOffsetMs = _schedule.now().msecsTo(time);
    confirmLater(device.serial, std::move(confirmed));
}

// Call with _mutex held. Both lists hold places in devices, not serials: of three devices with the
// second unreachable and the third silent, it returns [1] and later confirms [0]. One unreachable
// device does not stop the rest.
QList<int> SimDeviceTools::handOver(const QList<Device>& devices, const std::function<void(DeviceState&)>& take,
                                    DeviceGateway::ConfirmedTogether confirmed)
{
    QList<int> unreachable;
    QList<int> confirming;
    for (int place = 0; place < devices.size(); ++place) {
        try {
            take(commandable(devices.at(place)));
        } catch (const DeviceGateway::Unreachable&) {
            unreachable << place;
            continue;
        }
        if (!_silentSerials.contains(devices.at(place).serial))
            confirming << place;
    }
    if (!confirming.isEmpty() && confirmed)
        dueLater(confirming.size(), [confirmed = std::move(confirmed), confirming] { confirmed(confirming); });
    return unreachable;
}

QList<int> SimDeviceTools::setDevicePasswords(const QList<Device>& devices, const QByteArray& digest,
                                              DeviceGateway::ConfirmedTogether confirmed)
{
    // Checked before any device is touched, so a wrong digest changes none of them.
    if (digest.size() != 16)
        throw DeviceGateway::Refused(QStringLiteral("The devices take only a 16-byte password digest."));
    std::lock_guard<std::mutex> lock(_mutex);
    return handOver(
        devices, [&digest](DeviceState& state) { state.digest = digest; }, std::move(confirmed));
}

QList<int> SimDeviceTools::setDeviceTimes(const QList<Device>& devices, const QDateTime& time,
                                          DeviceGateway::ConfirmedTogether confirmed)
{
    if (!time.isValid())
        throw std::invalid_argument("A device's clock needs a valid time.");
    std::lock_guard<std::mutex> lock(_mutex);
    const qint64 offsetMs = _schedule.now().msecsTo(time);
    return handOver(
        devices, [offsetMs](DeviceState& state) { state.clockOffsetMs = offsetMs; }, std::move(confirmed));
}

QByteArray SimDeviceTools::passwordDigest(const Device& device) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    // Reads without asking whether the device answers, and value() adds no entry for an unknown
    // one.
    return _deviceStates.value(stateKey(device)).digest;
}

QDateTime SimDeviceTools::deviceTime(const Device& device) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _schedule.now().addMSecs(_deviceStates.value(stateKey(device)).clockOffsetMs);
}

void SimDeviceTools::setClockOffset(const Device& device, qint64 offsetMs)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _deviceStates[stateKey(device)].clockOffsetMs = offsetMs;
}

// Goes by serial alone, so a terminal and a controller sharing one fall silent together.
// Confirmations already queued are still delivered.
void SimDeviceTools::setConfirms(const QString& serial, bool confirms)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (confirms)
        _silentSerials.remove(serial);
    else
        _silentSerials.insert(serial);
}

} // namespace sarvik::backend
