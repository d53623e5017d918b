/*
 * Answers HTTP requests for simulated clips on the loopback address, driven by Qt's socket
 * signals. listen() opens the port, accept() takes over each waiting connection, and read() runs
 * whenever bytes arrive until the header is complete. It then picks a status, with clipOf()
 * turning the path into bytes, and answer() writes the reply and closes the connection. A null
 * _server is the one sign that nothing listens; address(), accept() and a repeated listen() all go
 * by it.
 */
#include "sarvik/backend/monitoring/private/SimulatedRecordingsServer.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/monitoring/private/EventRecordingStore.h"
#include "sarvik/backend/monitoring/private/SimulatedRecordingCameras.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

namespace sarvik::backend {

SimulatedRecordingsServer::SimulatedRecordingsServer(std::shared_ptr<EventRecordingStore> recordings)
    : _recordings(std::move(recordings))
{
}

SimulatedRecordingsServer::~SimulatedRecordingsServer()
{
    close();
}

bool SimulatedRecordingsServer::listen()
{
    if (_server)
        return true;
    // Kept local until it listens, so a failed attempt leaves _server null and listen() can be
    // tried again.
    auto server = std::make_unique<QTcpServer>();
    if (!server->listen(QHostAddress::LocalHost, 0)) {
        qCWarning(lcVexaBackend).noquote() << "The simulated recordings server cannot listen:" << server->errorString();
        return false;
    }
    connect(server.get(), &QTcpServer::newConnection, this, &SimulatedRecordingsServer::accept);
    _server = std::move(server);
    qCInfo(lcVexaBackend).noquote() << "The simulated recordings server listens at" << address().toString();
    return true;
}

void SimulatedRecordingsServer::close()
{
    // Frees the port; a later listen() asks for any free port again, so address() may then differ.
    _server.reset();
}

QUrl SimulatedRecordingsServer::address() const
{
    if (!_server)
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(_server->serverPort());
    return url;
}

void SimulatedRecordingsServer::accept()
{
    // One newConnection signal may stand for several waiting connections, so the queue is emptied.
    while (_server && _server->hasPendingConnections()) {
        QTcpSocket* socket = _server->nextPendingConnection();
        // Owned by the server's object, not the listening socket: a close lets answers finish.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void SimulatedRecordingsServer::read(QTcpSocket* socket)
{
    // More bytes may arrive while the connection closes; the mark keeps a second answer from being
    // written.
    if (socket->property("answered").toBool())
        return;
    // Peeking leaves the bytes in the socket, so a request that comes in pieces is seen from its
    // start each time. The one extra byte tells a header that is too long (8193 read) from one
    // still growing (8192 or fewer).
    const QByteArray head = socket->peek(MaxRequestBytes + 1);
    const int end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (head.size() > MaxRequestBytes)
            answer(socket, 431, "Request Header Fields Too Large");
        return; // the rest of the request is still to come
    }
    socket->read(end + 4);
    // "GET /recordings/7 HTTP/1.1" gives three parts; any other number of parts is answered with
    // 400.
    const QList<QByteArray> line = head.left(head.indexOf("\r\n")).split(' ');
    if (line.size() != 3 || !line.at(2).startsWith("HTTP/1."))
        answer(socket, 400, "Bad Request");
    else if (line.at(0) != "GET")
        answer(socket, 405, "Method Not Allowed");
    else if (const QByteArray clip = clipOf(line.at(1)); !clip.isNull())
        answer(socket, 200, "OK", clip, "video/mp4");
    else
        answer(socket, 404, "Not Found");
}

// The bytes of a ready clip the server has; null for anything else.
QByteArray SimulatedRecordingsServer::clipOf(const QByteArray& path) const
{
    // At most nine digits and no leading zero: the largest id, 999999999, still fits an int.
    static const QRegularExpression clipPath(QStringLiteral("^/recordings/([1-9][0-9]{0,8})$"));
    const auto match = clipPath.match(QString::fromLatin1(path));
    if (!match.hasMatch() || !_recordings)
        return {};
    const int id = match.captured(1).toInt();
    // Qt's event loop calls read(), and an exception must not pass through it; a failed lookup is
    // logged and ends as 404.
    try {
        const auto size = _recordings->readyClipSize(id);
        return size ? SimulatedRecordingCameras::clipContent(id, *size) : QByteArray();
    } catch (const std::exception& error) {
        qCWarning(lcVexaBackend) << "The clip" << id << "was not served:" << error.what();
        return {};
    }
}

void SimulatedRecordingsServer::answer(QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& body,
                                       const QByteArray& type)
{
    // Set before anything is written, as read() relies on it.
    socket->setProperty("answered", true);
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    if (!type.isEmpty())
        head += "Content-Type: " + type + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(head);
    socket->write(body);
    // Qt closes only after the written bytes have gone out; the disconnected signal then deletes
    // the socket.
    socket->disconnectFromHost();
}

} // namespace sarvik::backend
