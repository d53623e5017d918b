#pragma once

#include "sarvik/common/dto/SMTPConnection.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <future>
#include <memory>
#include <mutex>

class QTcpSocket;
class QThread;

// A mail server of the tests' own on 127.0.0.1, on a thread of its own so
// that clients may block the test's thread: greeting, EHLO/HELO, AUTH PLAIN
// and LOGIN, MAIL, RCPT, DATA, RSET, NOOP and QUIT. It records what it
// receives. STARTTLS can be offered, but is then answered "454" (no TLS here).
class LoopbackSmtpServer
{
public:
    struct Options
    {
        QStringList authMechanisms{QStringLiteral("PLAIN"), QStringLiteral("LOGIN")}; // empty: no AUTH offered
        bool refuseAuth = false;
        bool offerStartTls = false;
    };

    struct Message
    {
        QString from;
        QStringList recipients;
        QByteArray data; // as sent, dot-stuffing undone

        // The text of a single-part message, decoded.
        QString text() const;
        QByteArrayList headerLines() const;
    };

    static const QString User;
    static const QString Password;

    LoopbackSmtpServer();
    explicit LoopbackSmtpServer(Options options);
    ~LoopbackSmtpServer();
    LoopbackSmtpServer(const LoopbackSmtpServer&) = delete;
    LoopbackSmtpServer& operator=(const LoopbackSmtpServer&) = delete;

    quint16 port() const { return _port; }
    // This server, the account it accepts and a sender.
    sarvik::common::SMTPConnection connection() const;

    QList<Message> messages() const;
    // The command lines received, in order, over every connection.
    QStringList commands() const;
    // The passwords clients logged in with, right or wrong.
    QStringList passwordsReceived() const;

private:
    struct Session;

    void serve(std::promise<quint16>& ready);
    void accept(QTcpSocket* socket);
    void handle(QTcpSocket& socket, Session& session, const QByteArray& line);
    void command(QTcpSocket& socket, Session& session, const QByteArray& line);
    void logIn(QTcpSocket& socket, Session& session, const QString& user, const QString& password);
    QByteArray ehloReply() const;

    const Options _options;
    std::unique_ptr<QThread> _thread;
    quint16 _port = 0;
    mutable std::mutex _mutex;
    QList<Message> _messages;
    QStringList _commands;
    QStringList _passwords;
};
