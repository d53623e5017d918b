#pragma once

#include "sarvik/backend/simulator/private/SimControlCommands.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace sarvik::backend {

class DeviceSimulator;
class SimClock;
class SimPlateReaders;
class StoreEntityService;

// The local socket through which porvane_sim drives the simulated devices
// of a running program (SimControlCommands). It listens only for the user
// who runs the program: the socket is the owner's alone, and a peer of
// another user is refused with a reason. One socket per site, in the
// user's runtime folder, while the backend talks to the devices.
//
// A request is one line; the reply is lines starting with "> ", then
// "ok", "error" or "usage" on a line of its own.
//
// Requests are answered on the server's own thread, which reads the store on
// a connection of its own (tried before each request, since requests may be
// minutes apart), so that no request waits on the thread that made the server
// (the window's, in the program); listen and close run there too, the caller
// waiting for them. A request the thread still answers at the program's end
// is not waited for past its deadline: the requests only read the store, and
// what they make goes to the device writer.
class SimControlServer : public QObject
{
public:
    SimControlServer(std::shared_ptr<StoreEntityService> store, std::shared_ptr<DeviceSimulator> simulator,
                     std::shared_ptr<SimClock> clock);
    ~SimControlServer() override;

    // The plate readers' devices the requests reach; without them the plate
    // requests are refused.
    void setPlateReaders(std::shared_ptr<SimPlateReaders> plateReaders) { _plateReaders = std::move(plateReaders); }
    // The same for the terminals' passages.
    void setTerminalPassages(SimControlCommands::PresentAtTerminal present) { _presentAtTerminal = std::move(present); }

    static const QString ReplyPrefix;
    static const QString Succeeded;
    static const QString Refused;
    // Refused for its form: an unknown request or a usage.
    static const QString WrongCall;
    // A request line longer than this is refused and the peer let go.
    static constexpr int MaxRequestBytes = 4096;
    // How long a refused peer may take to send its request.
    static constexpr int RefusedPeerMs = 2000;
    // How long a socket may take to accept a probe.
    static constexpr int ProbeMs = 500;

    // $XDG_RUNTIME_DIR, else a folder of the user's own in the temporary one.
    static QString folder();
    // The socket of the site (what names its database) in the folder.
    static QString socketPath(const QString& folder, const QString& site);
    // The sockets in the folder that a program listens on.
    static QStringList running(const QString& folder);

    // Listens at the path, owner-only, in place of a socket nobody listens
    // on any more; false, logged, when another program listens there or
    // when it cannot (a warning).
    bool listen(const QString& path);
    // Both wait until the deadline at most for a request under way: false
    // when it still runs then, the socket gone all the same. Stopping also
    // ends the thread; once it stopped, the next listen starts it again.
    bool close(QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever));
    bool stop(QDeadlineTimer deadline);
    // The thread the requests are answered on.
    QThread* requestThread() { return &_thread; }
    // Empty while it does not listen.
    QString path() const;

    // The user id of the peer on a connected socket; empty when unknown.
    using PeerUid = std::function<std::optional<qint64>(qintptr descriptor)>;
    // Tests stand for another user's peer with a lookup of their own.
    void setPeerUid(PeerUid lookup);
    static std::optional<qint64> peerUidOf(qintptr descriptor);
    static qint64 ownUid();

private:
    static bool listening(const QString& path);
    // Runs fn on the server's thread, started with the first, and waits
    // until the deadline at most: false when fn did not run by then
    // (common::DeadlineJoin::runOn).
    bool onOwnThread(std::function<void()> fn, QDeadlineTimer deadline);
    bool listenHere(const QString& path);
    void closeHere();
    void accept();
    void read(QLocalSocket* socket);
    static void reply(QLocalSocket* socket, const SimControlCommands::Reply& answer);
    // Reads what is left, then closes.
    static void letGo(QLocalSocket* socket);

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<DeviceSimulator> _simulator;
    std::shared_ptr<SimPlateReaders> _plateReaders;
    SimControlCommands::PresentAtTerminal _presentAtTerminal;
    std::shared_ptr<SimClock> _clock;
    std::unique_ptr<QLocalServer> _server;
    mutable std::mutex _mutex;
    QString _path; // while it listens
    PeerUid _peerUid = &SimControlServer::peerUidOf;
    QThread _thread;
};

} // namespace sarvik::backend
