/*
 * Offers the simulated devices to another program over a local socket: a request is one line, the
 * answer some prefixed lines and a closing status word. The object lives on its own thread, where
 * listenHere(), closeHere(), accept() and read() run; listen(), close() and stop() may come from
 * other threads and cross over through onOwnThread(). accept() lets in peers with the program's
 * own user ID, and read() runs each request with a SimControlCommands made for it. The mutex
 * guards the path and the peer lookup, which other threads reach as well.
 */
#include "sarvik/backend/simulator/SimControlServer.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/simulator/private/SimControlCommands.h"
#include "sarvik/common/DeadlineJoin.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <utility>

namespace sarvik::backend {

// Marks an answer's text lines, so that the one line without it is the status and ends the reply:
// two lines and success arrive as "> a", "> b", "ok".
const QString SimControlServer::ReplyPrefix = QStringLiteral("> ");
const QString SimControlServer::Succeeded = QStringLiteral("ok");
const QString SimControlServer::Refused = QStringLiteral("error");
const QString SimControlServer::WrongCall = QStringLiteral("usage");

namespace simsocket {

// socketPath() builds names from these two and running() searches by them, so they have to change
// together.
const QString SocketPrefix = QStringLiteral("porvane-sim-");
const QString SocketSuffix = QStringLiteral(".sock");

} // namespace simsocket

SimControlServer::SimControlServer(std::shared_ptr<StoreEntityService> store,
                                   std::shared_ptr<DeviceSimulator> simulator, std::shared_ptr<SimClock> clock)
    : _store(std::move(store)), _simulator(std::move(simulator)), _clock(std::move(clock))
{
    _thread.setObjectName(QStringLiteral("porvane_sim requests"));
    // Slots and handed-over functions run on that thread from now on; it is started by the first
    // onOwnThread().
    moveToThread(&_thread);
}

SimControlServer::~SimControlServer()
{
    // Waits without limit, since a QThread must not be destroyed while it runs.
    stop(QDeadlineTimer(QDeadlineTimer::Forever));
}

bool SimControlServer::onOwnThread(std::function<void()> fn, QDeadlineTimer deadline)
{
    // Handing the function over from the thread itself would wait for a thread that is busy
    // waiting.
    if (QThread::currentThread() == &_thread) {
        fn();
        return true;
    }
    _thread.start(); // a thread that runs already goes on
    return common::DeadlineJoin::runOn(this, std::move(fn), deadline);
}

QString SimControlServer::folder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    // Listening sockets get the owner's permissions; the folder keeps the
    // names of the running sites from others.
    const QString own = QDir::temp().filePath(QStringLiteral("porvane-%1").arg(ownUid()));
    if (QDir().mkpath(own))
        QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return own;
}

QString SimControlServer::socketPath(const QString& folder, const QString& site)
{
    // The digest gives each site a name of the same length, 12 + 16 + 5 = 33 characters, as the
    // platform limits the length of a socket's path. It also keeps characters such as "/" in a
    // site's name out of the file name.
    const QByteArray digest = QCryptographicHash::hash(site.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir(folder).filePath(simsocket::SocketPrefix + QString::fromLatin1(digest) + simsocket::SocketSuffix);
}

QStringList SimControlServer::running(const QString& folder)
{
    QStringList answering;
    const QDir dir(folder);
    // QDir::System is needed because Unix sockets are listed as system files. A file may be left
    // from a program that has ended, so each one is probed.
    for (const QString& name : dir.entryList({simsocket::SocketPrefix + QLatin1Char('*') + simsocket::SocketSuffix},
                                             QDir::System | QDir::Files, QDir::Name)) {
        if (listening(dir.filePath(name)))
            answering << dir.filePath(name);
    }
    return answering;
}

bool SimControlServer::listening(const QString& path)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    return probe.waitForConnected(ProbeMs);
}

bool SimControlServer::listen(const QString& path)
{
    const auto listens = std::make_shared<bool>(false);
    onOwnThread([this, path, listens] { *listens = listenHere(path); }, QDeadlineTimer(QDeadlineTimer::Forever));
    return *listens;
}

bool SimControlServer::listenHere(const QString& path)
{
    // Comes before the probe, which would otherwise find this server's own socket when the same
    // path is asked for again.
    closeHere();
    if (listening(path)) {
        qCInfo(lcVexaBackend).noquote() << "The simulated devices are not offered at" << path
                                        << ": another program listens there.";
        return false;
    }
    // Must follow the probe: this deletes the file whoever listens there, and with the file left
    // in place listen() would fail.
    QLocalServer::removeServer(path); // left by a program that ended without closing it
    _server = std::make_unique<QLocalServer>();
    // Takes effect only when set before listen().
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!_server->listen(path)) {
        qCWarning(lcVexaBackend).noquote()
            << "The simulated devices are not offered at" << path << ":" << _server->errorString();
        _server.reset();
        return false;
    }
    // Read and write is all a peer needs; the access option leaves it executable too.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A peer that connects before this line is not lost: the signal comes from this thread's event
    // loop, which runs again after this function.
    connect(_server.get(), &QLocalServer::newConnection, this, &SimControlServer::accept);
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _path = _server->fullServerName();
    }
    qCInfo(lcVexaBackend).noquote() << "The simulated devices are offered to porvane_sim at" << path;
    return true;
}

bool SimControlServer::close(QDeadlineTimer deadline)
{
    if (!_thread.isRunning() || onOwnThread([this] { closeHere(); }, deadline))
        return true;
    // A request still holds the thread: from now on no peer finds the
    // socket, nor does anyone once the process has ended.
    QString path;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        // Takes the path away, so that path() is empty and a second close() has nothing to remove.
        // The server object is left alone, as it belongs to the busy thread.
        path = std::exchange(_path, {});
    }
    if (!path.isEmpty())
        QLocalServer::removeServer(path);
    return false;
}

bool SimControlServer::stop(QDeadlineTimer deadline)
{
    if (!_thread.isRunning())
        return true; // it never listened, or it stopped
    // The server has to be destroyed on its own thread, so the thread is told to quit after that
    // is done. Closing and waiting share one deadline; false means the thread may still run, and
    // stop() can be called again.
    if (!close(deadline))
        return false;
    _thread.quit();
    return _thread.wait(deadline);
}

void SimControlServer::closeHere()
{
    if (!_server)
        return;
    const QString path = _server->fullServerName();
    // Accepted sockets are the server's children, so this ends the open connections too.
    _server.reset();
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _path.clear();
    }
    QLocalServer::removeServer(path);
}

QString SimControlServer::path() const
{
    const std::lock_guard<std::mutex> lock(_mutex);
    return _path;
}

void SimControlServer::setPeerUid(PeerUid lookup)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    _peerUid = std::move(lookup);
}

std::optional<qint64> SimControlServer::peerUidOf(qintptr descriptor)
{
#ifdef Q_OS_LINUX
    struct ucred credentials = {};
    socklen_t size = sizeof(credentials);
    // The kernel reports the user the peer had when it connected. When that fails, the empty
    // result equals no user ID, and accept() refuses the peer.
    if (getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0)
        return qint64(credentials.uid);
    return std::nullopt;
#else
    Q_UNUSED(descriptor)
    return ownUid(); // the socket's permissions alone keep others out
#endif
}

qint64 SimControlServer::ownUid()
{
#ifdef Q_OS_UNIX
    return qint64(getuid());
#else
    // A constant will do: peerUidOf() gives the same value here, so peers compare equal.
    return 0;
#endif
}

void SimControlServer::accept()
{
    PeerUid peerUid;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        // Copied so that the lookup runs without the mutex held; a new one counts from the next
        // call of accept().
        peerUid = _peerUid;
    }
    // One signal may stand for several waiting peers. The server is looked up again each round, as
    // requests run in between.
    while (QLocalSocket* socket = _server ? _server->nextPendingConnection() : nullptr) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (peerUid(socket->socketDescriptor()) == ownUid()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
            // The request may have arrived before readyRead was connected, and no signal would
            // tell of it again.
            read(socket);
            continue;
        }
        reply(socket,
              {false, {QStringLiteral("Refused: the simulated devices answer only the user who runs the program.")}});
        // Let go once its request is read: a socket closed with unread data
        // resets the connection, and the peer would lose the reply.
        connect(socket, &QLocalSocket::readyRead, socket, [socket] { letGo(socket); });
        // For a peer that never sends anything. With the socket as context, the timer is dropped
        // when the socket is deleted first.
        QTimer::singleShot(RefusedPeerMs, socket, [socket] { letGo(socket); });
    }
}

void SimControlServer::letGo(QLocalSocket* socket)
{
    socket->readAll();
    socket->disconnectFromServer();
}

void SimControlServer::read(QLocalSocket* socket)
{
    // One arrival can carry several requests, and no further signal comes for those already
    // buffered. They are answered in order until the peer is gone.
    while (socket->state() == QLocalSocket::ConnectedState) {
        const bool whole = socket->canReadLine();
        // Exactly MaxRequestBytes without a line end still waits, as the next byte may be the
        // newline. One byte more is refused through the empty line below.
        if (!whole && socket->bytesAvailable() <= MaxRequestBytes)
            return; // the rest of the line is still to come
        const QByteArray line = whole ? socket->readLine(MaxRequestBytes + 2) : QByteArray();
        // A line beyond the limit given to readLine() comes back cut, without its newline, and is
        // refused here.
        if (!line.endsWith('\n')) {
            reply(
                socket,
                {false, {QStringLiteral("Refused: a request is one line of at most %1 bytes.").arg(MaxRequestBytes)}});
            letGo(socket);
            return;
        }
        SimControlCommands commands(*_store, *_simulator, *_clock);
        commands.setPlateReaders(_plateReaders.get());
        commands.setTerminalPassages(_presentAtTerminal);
        // Runs on the server's thread, so a long request holds up other peers and closing alike;
        // that is why close() takes a deadline.
        reply(socket, commands.run(QString::fromUtf8(line).trimmed()));
    }
}

void SimControlServer::reply(QLocalSocket* socket, const SimControlCommands::Reply& answer)
{
    QByteArray text;
    // A line of its own for each of a text's lines (the database server's
    // reasons have several): no peer reads one as the reply's end.
    static const QRegularExpression breaks(QStringLiteral("[\r\n]+"));
    for (const QString& answered : answer.lines) {
        // A text "no table\r\nok" becomes "> no table" and "> ok", so its second line cannot pass
        // for the status. Empty lines are dropped.
        for (const QString& line : answered.split(breaks, Qt::SkipEmptyParts))
            text += (ReplyPrefix + line).toUtf8() + '\n';
    }
    text += (answer.ok ? Succeeded : answer.wrongCall ? WrongCall : Refused).toUtf8() + '\n';
    socket->write(text);
    // Sends the text now: read() may go straight on to the next request without returning to the
    // event loop.
    socket->flush();
}

} // namespace sarvik::backend
