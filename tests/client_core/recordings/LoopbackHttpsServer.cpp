/*
 * Makes short-lived certificates with the openssl tool and serves one fixed body on the loopback
 * address, in a manner chosen at construction. Each accepted connection gets its own socket and
 * its own entry in a shared buffer table. Bytes collect there until a request's headers are
 * complete, then the request is recorded and answered. All of this hangs on socket signals, so the
 * thread that owns the server must keep its event loop running while a client waits.
 */
#include "LoopbackHttpsServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslSocket>

namespace fixtures {

TestCertificate TestCertificate::make(const QString& folder, const QString& hostName)
{
    const QString cert = QDir(folder).filePath(hostName + QStringLiteral(".pem"));
    const QString key = QDir(folder).filePath(hostName + QStringLiteral(".key"));
    const QString altNames = hostName == QLatin1String("localhost") ? QStringLiteral("DNS:localhost,IP:127.0.0.1")
                                                                    : QStringLiteral("DNS:") + hostName;
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert, QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=") + hostName,
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + altNames});
    // A missing openssl makes waitForFinished return false; the exit code alone would still read
    // 0.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return {};
    QFile certFile(cert);
    QFile keyFile(key);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return {};
    return {QSslCertificate(certFile.readAll(), QSsl::Pem), QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem)};
}

LoopbackHttpsServer::LoopbackHttpsServer(QByteArray body, Answer answer, const TestCertificate& certificate)
    : body(std::move(body)), answer(answer), certificate(certificate)
{
    // No port is given, so the system picks a free one and callers ask serverPort() for it.
    listen(QHostAddress::LocalHost);
}

void LoopbackHttpsServer::incomingConnection(qintptr handle)
{
    auto* socket = new QSslSocket(this);
    socket->setSocketDescriptor(handle);
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
        ++disconnects;
        // The table is keyed by the socket's address, so the entry must go before that address can
        // be reused.
        buffers.remove(socket);
        socket->deleteLater();
    });
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { read(socket); });
    if (!certificate.certificate.isNull()) {
        socket->setLocalCertificate(certificate.certificate);
        socket->setPrivateKey(certificate.key);
        socket->startServerEncryption();
    }
}

void LoopbackHttpsServer::read(QSslSocket* socket)
{
    QByteArray& buffer = buffers[socket];
    buffer += socket->readAll();
    if (!buffer.contains("\r\n\r\n"))
        return;
    requests.append(buffer);
    // Cleared before answering: the reference points into the table, and answering may close the
    // connection and remove the entry.
    buffer.clear();
    respond(socket);
}

void LoopbackHttpsServer::respond(QSslSocket* socket)
{
    switch (answer) {
    case Answer::Whole:
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: video/mp4\r\nContent-Length: " + QByteArray::number(body.size())
                      + "\r\n\r\n" + body);
        break;
    case Answer::UnknownSize:
        // Without a Content-Length the closing of the connection marks the end of the body;
        // disconnectFromHost first sends what is still queued.
        socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
        break;
    case Answer::Stall:
        // Half of it, then nothing more.
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n"
                      + body.left(body.size() / 2));
        break;
    case Answer::NotFound:
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nnope");
        break;
    }
}

} // namespace fixtures
