/*
 * Plays the server side of SMTP for tests, on a thread whose event loop owns the listening socket
 * and the client sockets. Received bytes are cut into lines per connection, and the session's mode
 * decides whether a line is a command, credentials or message text. What arrives is appended to
 * lists under one mutex, which the accessors copy from on the caller's thread. Construction
 * returns once the port is known, and destruction joins the thread before the lists go.
 */
#include "LoopbackSmtpServer.h"

#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

const QString LoopbackSmtpServer::User = QStringLiteral("mailer");
const QString LoopbackSmtpServer::Password = QStringLiteral("Mail-Secret-5");

// The state of one connection. The mode says how the next line is read; loginUser carries the name
// from the first LOGIN step to the second.
struct LoopbackSmtpServer::Session
{
    enum Mode { Commands, Data, PlainCredentials, LoginUser, LoginPassword };
    Mode mode = Commands;
    QByteArray buffer;
    QString loginUser;
    Message message;
};

namespace {

QString decoded(const QByteArray& base64)
{
    return QString::fromUtf8(QByteArray::fromBase64(base64.trimmed()));
}

QString addressIn(const QByteArray& line)
{
    const int open = line.indexOf('<');
    const int close = line.indexOf('>', open);
    return open < 0 || close < 0 ? QString() : QString::fromLatin1(line.mid(open + 1, close - open - 1));
}

} // namespace

// Takes everything after the first blank line as base64 of UTF-8 text, so it suits only bodies
// sent in that encoding.
QString LoopbackSmtpServer::Message::text() const
{
    return QString::fromUtf8(QByteArray::fromBase64(data.mid(data.indexOf("\r\n\r\n") + 4)));
}

// Splits at LF only, so each line but the last keeps its CR: "A: 1\r\nB: 2" gives "A: 1\r" and "B:
// 2". A folded header takes several entries.
QByteArrayList LoopbackSmtpServer::Message::headerLines() const
{
    return data.left(data.indexOf("\r\n\r\n")).split('\n');
}

LoopbackSmtpServer::LoopbackSmtpServer() : LoopbackSmtpServer(Options()) {}

LoopbackSmtpServer::LoopbackSmtpServer(Options options) : _options(std::move(options))
{
    std::promise<quint16> ready;
    auto started = ready.get_future();
    _thread.reset(QThread::create([this, &ready] { serve(ready); }));
    _thread->start();
    // Blocks until serve has set the port; until then the thread uses the promise on this stack.
    _port = started.get();
}

LoopbackSmtpServer::~LoopbackSmtpServer()
{
    // Ends the server's event loop, even one not yet entered.
    _thread->quit();
    // The thread uses the mutex and the lists, so it must have ended before the members are
    // destroyed.
    _thread->wait();
}

sarvik::common::SMTPConnection LoopbackSmtpServer::connection() const
{
    sarvik::common::SMTPConnection connection;
    connection.host_ = QStringLiteral("127.0.0.1");
    connection.port_ = _port;
    connection.username_ = User;
    connection.password_ = Password;
    connection.senderAddress_ = QStringLiteral("desk@example.com");
    connection.senderName_ = QStringLiteral("Front desk");
    return connection;
}

QList<LoopbackSmtpServer::Message> LoopbackSmtpServer::messages() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _messages;
}

QStringList LoopbackSmtpServer::commands() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _commands;
}

QStringList LoopbackSmtpServer::passwordsReceived() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _passwords;
}

void LoopbackSmtpServer::serve(std::promise<quint16>& ready)
{
    QTcpServer server;
    QObject::connect(&server, &QTcpServer::newConnection, [this, &server] {
        while (QTcpSocket* socket = server.nextPendingConnection())
            accept(socket);
    });
    // Port 0 lets the system pick a free port, so servers running side by side don't collide.
    server.listen(QHostAddress::LocalHost, 0);
    ready.set_value(server.serverPort());
    QEventLoop loop;
    loop.exec();
}

void LoopbackSmtpServer::accept(QTcpSocket* socket)
{
    auto session = std::make_shared<Session>();
    QObject::connect(socket, &QTcpSocket::readyRead, [this, socket, session] {
        session->buffer += socket->readAll();
        // One read may bring several lines or part of one; an unfinished line stays in the buffer
        // for the next read.
        for (int end = session->buffer.indexOf('\n'); end >= 0; end = session->buffer.indexOf('\n')) {
            // Drops one CR before the LF: for "NOOP\r\n" end is 5 and the byte at 4 is CR, so
            // "NOOP" remains. For a lone LF, qMax keeps the index at 0 and nothing is chopped.
            const QByteArray line = session->buffer.left(end).chopped(session->buffer.at(qMax(0, end - 1)) == '\r');
            session->buffer.remove(0, end + 1);
            handle(*socket, *session, line);
        }
    });
    // Deleting the socket also frees the lambda above, and with it the session.
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->write("220 loopback ESMTP\r\n");
}

void LoopbackSmtpServer::handle(QTcpSocket& socket, Session& session, const QByteArray& line)
{
    switch (session.mode) {
    case Session::Data:
        if (line == ".") {
            session.mode = Session::Commands;
            {
                // Stored before the reply is written, so a client that has read the 250 finds its
                // message in messages().
                std::lock_guard<std::mutex> lock(_mutex);
                _messages << session.message;
            }
            socket.write("250 2.0.0 Queued\r\n");
        } else {
            // Undoes dot-stuffing ("..x" becomes ".x") and puts back the line end that accept
            // removed.
            session.message.data += (line.startsWith('.') ? line.mid(1) : line) + "\r\n";
        }
        return;
    case Session::PlainCredentials: {
        // authorization identity, user and password, each ended by NUL
        const QByteArrayList parts = QByteArray::fromBase64(line.trimmed()).split('\0');
        // value() gives empty bytes for a missing part, so malformed credentials end as a refused
        // login.
        logIn(socket, session, QString::fromUtf8(parts.value(1)), QString::fromUtf8(parts.value(2)));
        return;
    }
    case Session::LoginUser:
        session.loginUser = decoded(line);
        session.mode = Session::LoginPassword;
        socket.write("334 UGFzc3dvcmQ6\r\n");
        return;
    case Session::LoginPassword:
        logIn(socket, session, session.loginUser, decoded(line));
        return;
    case Session::Commands:
        command(socket, session, line);
        return;
    }
}

void LoopbackSmtpServer::command(QTcpSocket& socket, Session& session, const QByteArray& line)
{
    {
        // Only lines read in Commands mode are recorded: message text and credentials on lines of
        // their own are not, but an AUTH line with an argument is kept whole.
        std::lock_guard<std::mutex> lock(_mutex);
        _commands << QString::fromUtf8(line);
    }
    const QByteArrayList words = line.split(' ');
    const QByteArray verb = words.value(0).toUpper();
    if (verb == "EHLO") {
        socket.write(ehloReply());
    } else if (verb == "HELO") {
        socket.write("250 loopback\r\n");
    } else if (verb == "STARTTLS") {
        socket.write(_options.offerStartTls ? "454 4.7.0 TLS not available\r\n" : "502 5.5.1 Not offered\r\n");
    } else if (verb == "AUTH" && words.value(1).toUpper() == "PLAIN") {
        // Set before handle is called, since handle picks its branch by the mode; an argument on
        // the AUTH line is then treated like a line sent after it.
        session.mode = Session::PlainCredentials;
        if (words.size() > 2)
            handle(socket, session, words.value(2));
        else
            socket.write("334 \r\n");
    } else if (verb == "AUTH" && words.value(1).toUpper() == "LOGIN") {
        session.mode = Session::LoginUser;
        if (words.size() > 2)
            handle(socket, session, words.value(2));
        else
            socket.write("334 VXNlcm5hbWU6\r\n");
    } else if (verb == "MAIL") {
        // Starts afresh, so nothing from an earlier message on the same connection carries over;
        // RSET leaves the message as it is.
        session.message = Message{addressIn(line), {}, {}};
        socket.write("250 2.1.0 OK\r\n");
    } else if (verb == "RCPT") {
        session.message.recipients << addressIn(line);
        socket.write("250 2.1.5 OK\r\n");
    } else if (verb == "DATA") {
        session.mode = Session::Data;
        socket.write("354 End data with <CR><LF>.<CR><LF>\r\n");
    } else if (verb == "RSET" || verb == "NOOP") {
        socket.write("250 2.0.0 OK\r\n");
    } else if (verb == "QUIT") {
        socket.write("221 2.0.0 Bye\r\n");
        // Closes only after pending output is written, so the 221 still goes out.
        socket.disconnectFromHost();
    } else {
        socket.write("502 5.5.2 Not recognized\r\n");
    }
}

// Ends both AUTH forms. The mode returns to Commands even on refusal, so the client can try again;
// the outcome is not kept, and MAIL is answered alike with or without a login.
void LoopbackSmtpServer::logIn(QTcpSocket& socket, Session& session, const QString& user, const QString& password)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _passwords << password;
    }
    session.mode = Session::Commands;
    const bool accepted = !_options.refuseAuth && user == User && password == Password;
    socket.write(accepted ? "235 2.7.0 Authentication successful\r\n" : "535 5.7.8 Authentication failed\r\n");
}

// Every line but the last has "250-", the last "250 ", which tells the client the reply is
// complete. Default options give "250-loopback", "250-AUTH PLAIN LOGIN", "250 8BITMIME".
QByteArray LoopbackSmtpServer::ehloReply() const
{
    QByteArrayList lines{"loopback"};
    if (!_options.authMechanisms.isEmpty())
        lines << "AUTH " + _options.authMechanisms.join(QLatin1Char(' ')).toLatin1();
    if (_options.offerStartTls)
        lines << "STARTTLS";
    lines << "8BITMIME";
    QByteArray reply;
    for (int i = 0; i < lines.size(); ++i)
        reply += "250" + QByteArray(i + 1 < lines.size() ? "-" : " ") + lines.at(i) + "\r\n";
    return reply;
}
