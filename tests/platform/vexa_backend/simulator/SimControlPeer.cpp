/*
 * Sends one line over a local socket and gathers what comes back until a closing status line, a
 * closed socket or ten seconds, then sorts the lines into a Reply whose form can be checked apart
 * from its content.
 */
#include "SimControlPeer.h"

#include <QLocalSocket>
#include <QtTest>

bool SimControlPeer::Reply::wellFormed() const
{
    // A final newline leaves an empty last piece: "> a\nok\n" splits into "> a", "ok" and "". Text
    // cut off before that newline fails here.
    QList<QByteArray> all = text.split('\n');
    if (all.size() < 2 || !all.takeLast().isEmpty())
        return false;
    if (!QList<QByteArray>{"ok", "error", "usage"}.contains(all.takeLast()))
        return false;
    return std::all_of(all.cbegin(), all.cend(), [](const QByteArray& line) { return line.startsWith("> "); });
}

SimControlPeer::Reply SimControlPeer::ask(const QString& socketPath, const QString& request)
{
    QLocalSocket socket;
    QByteArray text;
    // Read as it comes: a refused peer's socket closes right after the reply.
    QObject::connect(&socket, &QLocalSocket::readyRead, &socket, [&] { text += socket.readAll(); });
    socket.connectToServer(socketPath);
    socket.write(request.toUtf8() + '\n');
    // The status counts once its newline is there too, since a chunk may end in the middle of a
    // line.
    const auto ended = [&text] {
        const QList<QByteArray> lines = text.split('\n');
        return text.endsWith('\n') && lines.size() >= 2
            && QList<QByteArray>{"ok", "error", "usage"}.contains(lines.at(lines.size() - 2));
    };
    (void)QTest::qWaitFor([&] { return ended() || socket.state() == QLocalSocket::UnconnectedState; }, 10000);
    Reply reply;
    reply.text = text;
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith("> "))
            reply.lines << QString::fromUtf8(line.mid(2));
        else if (line == "ok")
            reply.ok = true;
        else if (line == "usage")
            reply.wrongCall = true;
    }
    return reply;
}
