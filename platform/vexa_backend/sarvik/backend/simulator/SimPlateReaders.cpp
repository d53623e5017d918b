#include "sarvik/backend/simulator/SimPlateReaders.h"

#include <stdexcept>

namespace sarvik::backend {

namespace {

constexpr int PlateReaderPortType = 2;

QString keyOf(const QString& host)
{
    return host.trimmed().toLower();
}

} // namespace

PlateReaderGateway::~PlateReaderGateway() = default;

SimPlateReaders::SimPlateReaders(std::function<QDateTime()> now) : _now(std::move(now)) {}

SimPlateReaders::~SimPlateReaders() = default;

const SimPlateReaders::Device* SimPlateReaders::deviceAt(const QString& host) const
{
    const auto found = _devices.constFind(keyOf(host));
    return found == _devices.constEnd() ? nullptr : &found.value();
}

PlateReaderGateway::Sockets SimPlateReaders::connect(const Recognizer& recognizer) const
{
    const Device* device = deviceAt(recognizer.host);
    if (!device)
        return {};
    if (recognizer.type == PlateReaderPortType) {
        const bool pushing = device->dataAnswers;
        return {pushing, pushing};
    }
    return {device->controlAnswers && device->controlPort == recognizer.controlPort,
            device->dataAnswers && device->dataPort == recognizer.dataPort};
}

void SimPlateReaders::configure(const QList<Recognizer>& recognizers)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    QMap<int, Connection> next;
    for (const Recognizer& recognizer : recognizers) {
        const auto kept = _connections.constFind(recognizer.id);
        if (kept != _connections.constEnd() && kept->recognizer == recognizer)
            next.insert(recognizer.id, *kept);
        else
            next.insert(recognizer.id, {recognizer, connect(recognizer)});
    }
    _connections = next;
}

void SimPlateReaders::reconnectAll(const QList<Recognizer>& recognizers)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    _connections.clear();
    for (const Recognizer& recognizer : recognizers)
        _connections.insert(recognizer.id, {recognizer, connect(recognizer)});
}

QMap<int, PlateReaderGateway::Sockets> SimPlateReaders::sockets() const
{
    const std::lock_guard<std::mutex> lock(_mutex);
    QMap<int, Sockets> states;
    for (auto it = _connections.constBegin(); it != _connections.constEnd(); ++it)
        states.insert(it.key(), it->sockets);
    return states;
}

qorb::common::DelegateConnection SimPlateReaders::onPlateRead(PlateReadHandler handler)
{
    return _plateRead.add(std::move(handler));
}

void SimPlateReaders::addDevice(const Device& device)
{
    if (device.host.trimmed().isEmpty())
        throw std::invalid_argument("A plate reader needs a host address.");
    const std::lock_guard<std::mutex> lock(_mutex);
    _devices.insert(keyOf(device.host), device);
}

std::optional<SimPlateReaders::Device> SimPlateReaders::device(const QString& host) const
{
    const std::lock_guard<std::mutex> lock(_mutex);
    const Device* found = deviceAt(host);
    return found ? std::optional<Device>(*found) : std::nullopt;
}

void SimPlateReaders::setAnswering(const QString& host, Socket socket, bool answering)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    const auto found = _devices.find(keyOf(host));
    if (found == _devices.end())
        return;
    (socket == Socket::Control ? found->controlAnswers : found->dataAnswers) = answering;
    if (answering)
        return;
    for (Connection& connection : _connections) {
        if (keyOf(connection.recognizer.host) != found.key())
            continue;
        const bool shared = connection.recognizer.type == PlateReaderPortType;
        if (shared && socket == Socket::Data)
            connection.sockets = {};
        else if (!shared)
            (socket == Socket::Control ? connection.sockets.control : connection.sockets.data) = false;
    }
}

bool SimPlateReaders::presentPlate(const QString& host, int channel, const QString& plate)
{
    QList<PlateRead> reads;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        const Device* device = deviceAt(host);
        if (!device || !device->dataAnswers)
            return false;
        for (const Connection& connection : qAsConst(_connections)) {
            if (keyOf(connection.recognizer.host) == keyOf(host) && connection.sockets.data)
                reads << PlateRead{connection.recognizer.id, channel, plate, _now()};
        }
    }
    for (const PlateRead& read : qAsConst(reads))
        _plateRead.invoke(read);
    return !reads.isEmpty();
}

} // namespace sarvik::backend
