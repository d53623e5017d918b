/*
 * Answers a log-in's discovery and token requests over plain HTTP on the local machine. Each
 * connection collects its bytes until the request is complete, then its path is recorded, a JSON
 * answer is sent and the connection closes.
 */
#include "LoopbackIdentityProvider.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

LoopbackIdentityProvider::LoopbackIdentityProvider(QByteArray accessToken) : accessToken(std::move(accessToken))
{
    // No port is given, so the system picks a free one, which base() reads back.
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LoopbackIdentityProvider::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(serverPort());
}

QString LoopbackIdentityProvider::discoveryUrl() const
{
    return base() + QStringLiteral("/.well-known/openid-configuration");
}

void LoopbackIdentityProvider::serve(QTcpSocket* socket)
{
    // A request may arrive in several pieces, so the bytes so far are kept on the socket itself,
    // apart from other connections.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    const int headerEnd = request.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QByteArray head = request.left(headerEnd);
    const int lengthAt = head.toLower().indexOf("content-length:");
    // 15 is the length of "content-length:", so "Content-Length: 27" yields 27. Without the header
    // the body counts as empty.
    const int length = lengthAt < 0 ? 0 : head.mid(lengthAt + 15).split('\r').first().trimmed().toInt();
    // The 4 covers the blank line's "\r\n\r\n" between header and body.
    if (request.size() < headerEnd + 4 + length)
        return;
    // "GET /token?a=1 HTTP/1.1" yields "/token".
    const QString path = QString::fromLatin1(head.split(' ').value(1)).section(QLatin1Char('?'), 0, 0);
    requestedPaths.append(path);
    QJsonObject answer;
    if (path.endsWith(QLatin1String("openid-configuration"))) {
        answer.insert(QStringLiteral("authorization_endpoint"), QString(base() + QStringLiteral("/authorize")));
        answer.insert(QStringLiteral("token_endpoint"), QString(base() + QStringLiteral("/token")));
    } else {
        answer.insert(QStringLiteral("access_token"), QString::fromLatin1(accessToken));
        answer.insert(QStringLiteral("token_type"), QStringLiteral("Bearer"));
        answer.insert(QStringLiteral("expires_in"), 3600);
    }
    const QByteArray body = QJsonDocument(answer).toJson(QJsonDocument::Compact);
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=UTF-8\r\nConnection: close\r\n"
                  "Content-Length: "
                  + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    // Qt sends the bytes still waiting before it closes, and the disconnected signal then deletes
    // the socket.
    socket->disconnectFromHost();
}
