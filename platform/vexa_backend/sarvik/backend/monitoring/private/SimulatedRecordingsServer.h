#pragma once

#include <QObject>
#include <QUrl>

#include <memory>

class QTcpServer;
class QTcpSocket;

namespace sarvik::backend {

class EventRecordingStore;

// The recordings server of the simulated cameras, on the loopback address:
// "GET /recordings/<id>" answers a ready clip the server still has with its
// bytes (SimulatedRecordingCameras::clipContent), anything else with 404.
// It lives on the thread that made it; a request is read whole first (at
// most MaxRequestBytes) and each connection serves one request.
class SimulatedRecordingsServer : public QObject
{
public:
    explicit SimulatedRecordingsServer(std::shared_ptr<EventRecordingStore> recordings);
    ~SimulatedRecordingsServer() override;

    static constexpr int MaxRequestBytes = 8192;

    // On a free port of 127.0.0.1; false, logged, when it cannot.
    bool listen();
    void close();
    // "http://127.0.0.1:<port>"; empty while it does not listen.
    QUrl address() const;

private:
    void accept();
    void read(QTcpSocket* socket);
    static void answer(QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& body = {},
                       const QByteArray& type = {});
    QByteArray clipOf(const QByteArray& path) const;

    std::shared_ptr<EventRecordingStore> _recordings;
    std::unique_ptr<QTcpServer> _server;
};

} // namespace sarvik::backend
