#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>

class QSslSocket;

namespace fixtures {

// A certificate and its key made for the test at run time.
struct TestCertificate
{
    // Direct-initialised: its constructors are explicit.
    QSslCertificate certificate{QByteArray()};
    QSslKey key;

    // Self-signed for the host name (also for 127.0.0.1 when it is
    // "localhost"), written into folder; null when openssl failed.
    static TestCertificate make(const QString& folder, const QString& hostName);
};

// A one-file web server on 127.0.0.1: https with the given certificate, or
// plain http without one. It keeps the requests' texts and counts the
// connections that closed.
class LoopbackHttpsServer : public QTcpServer
{
public:
    // What it answers to every request.
    enum class Answer { Whole, UnknownSize, Stall, NotFound };

    LoopbackHttpsServer(QByteArray body, Answer answer, const TestCertificate& certificate = {});

    QList<QByteArray> requests;
    int disconnects = 0;

protected:
    void incomingConnection(qintptr handle) override;

private:
    void read(QSslSocket* socket);
    void respond(QSslSocket* socket);

    QByteArray body;
    Answer answer;
    TestCertificate certificate;
    QHash<QSslSocket*, QByteArray> buffers;
};

} // namespace fixtures
