#pragma once

#include "sarvik/backend/devices/PlateReaderGateway.h"

#include "qorb/common/Delegate.h"

#include <QHash>

#include <functional>
#include <mutex>
#include <optional>

namespace sarvik::backend {

// The simulated number-plate recognizers on the network, by host address,
// and the server's sockets to the configured ones. A socket connects when the
// device at the recognizer's host answers on it at the port the recognizer
// names (a type-2 recognizer only by host); a socket whose device stops
// answering is lost and stays lost until the server reconnects, even when
// the device answers again. A plate read reaches the server only over a
// connected data socket.
class SimPlateReaders : public PlateReaderGateway
{
public:
    // now: the time of the reads.
    explicit SimPlateReaders(std::function<QDateTime()> now);
    ~SimPlateReaders() override;

    void configure(const QList<Recognizer>& recognizers) override;
    void reconnectAll(const QList<Recognizer>& recognizers) override;
    QMap<int, Sockets> sockets() const override;
    qorb::common::DelegateConnection onPlateRead(PlateReadHandler handler) override;

    enum class Socket { Control, Data };
    struct Device
    {
        QString host;
        int controlPort = 0;
        int dataPort = 0;
        bool controlAnswers = true;
        bool dataAnswers = true;
    };
    // Adds the device, or alters the one at its host; an empty host is
    // refused (std::invalid_argument).
    void addDevice(const Device& device);
    std::optional<Device> device(const QString& host) const;
    // A device that stops answering drops the server's socket to it.
    void setAnswering(const QString& host, Socket socket, bool answering);
    // The device at the host reads a plate on its channel; false when no
    // configured recognizer's data socket to it is connected (the read is lost).
    bool presentPlate(const QString& host, int channel, const QString& plate);

private:
    struct Connection
    {
        Recognizer recognizer;
        Sockets sockets;
    };
    // With _mutex held.
    Sockets connect(const Recognizer& recognizer) const;
    const Device* deviceAt(const QString& host) const;

    std::function<QDateTime()> _now;
    mutable std::mutex _mutex;
    QHash<QString, Device> _devices; // by lower-case host
    QMap<int, Connection> _connections; // by recognizer id
    qorb::common::Delegate<const PlateRead&> _plateRead;
};

} // namespace sarvik::backend
