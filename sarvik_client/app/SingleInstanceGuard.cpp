/*
 * Decides at start whether this process may run, by trying to create a shared segment, and then
 * renews a heartbeat in it. check comes first and sets the standing; awaitEarlierEnd may follow
 * only when that is OtherEnding, and markEnding writes to the segment only while the timer beats.
 * The record is read and written through a SharedMemoryLock, so its flags and heartbeat change
 * together under one lock. A heartbeat gone stale leads to takeOverFromStale, which has the holder
 * stopped and then tries the creation again.
 */
#include "app/SingleInstanceGuard.h"

#include "ClientLogging.h"
#include "app/SharedMemoryLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace sarvik::client {

const QString SingleInstanceGuard::defaultKey = QStringLiteral("vexa-single-instance-check");

namespace {

// Seconds a stopped instance is given to end and let go of the segment.
constexpr int StaleReleaseAttempts = 5;

// Whether the process is the one that holds the segment: run by this user,
// of this very program, with the segment attached. A process id alone may
// have been taken by another process since.
bool holdsSegment(qint64 pid, int segmentId, const QString& ownExecutable)
{
    const QString folder = QStringLiteral("/proc/%1").arg(pid);
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || info.st_uid != ::getuid())
        return false;
    if (QFileInfo(folder + QStringLiteral("/exe")).symLinkTarget() != ownExecutable)
        return false;
    // An attached System V segment is mapped as "/SYSV<key>" with its id in the inode column.
    QFile maps(folder + QStringLiteral("/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    const QByteArray id = QByteArray::number(segmentId);
    // Read whole: a file of /proc tells no size, so it would seem at its end.
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // A line of maps gives address, permissions, offset, device, inode and path, so index 4 is
        // the id and index 5 the path. "7f10-7f11 rw-s 00000000 00:01 32769 /SYSV00000000
        // (deleted)" splits into seven fields and matches the id 32769.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields.at(4) == id && fields.at(5).startsWith("/SYSV"))
            return true;
    }
    return false;
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(std::function<QWidget*()> window, const QString& key, QObject* parent)
    : QObject(parent), window(std::move(window)), staleInstanceStopper([this] { stopStaleInstance(memory); }),
      heartbeatTimer(new QTimer(this)), memory(key)
{
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    // Deleted here, while the memory member still lives; as a child the timer would otherwise go
    // only in QObject's destructor, after the members.
    delete heartbeatTimer;
    heartbeatTimer = nullptr;
}

bool SingleInstanceGuard::isAlive(qint64 heartbeat, qint64 now)
{
    // The unsigned cast covers both limits: an age of 4999 passes and 5000 does not, and a
    // heartbeat 1 ms in the future gives 2^64 - 1, which fails too.
    return quint64(now - heartbeat) <= 4999;
}

void SingleInstanceGuard::setStaleInstanceStopper(std::function<void()> stopper)
{
    staleInstanceStopper = std::move(stopper);
}

QSharedMemory::SharedMemoryError SingleInstanceGuard::createMemory(bool cleanUpFirst)
{
    if (cleanUpFirst) {
        // The last one to detach removes a segment its crashed owner left.
        if (memory.isAttached() || memory.attach()) {
            memory.lock();
            memory.unlock();
            memory.detach();
        }
    }
    qCDebug(lcSarvikClient) << "Trying to allocate shared memory of size" << sizeof(InstanceRecord);
    if (memory.create(sizeof(InstanceRecord))) {
        SharedMemoryLock lock(&memory, true);
        lock.record = InstanceRecord();
        lock.record.heartbeat = QDateTime::currentMSecsSinceEpoch();
    }
    qCDebug(lcSarvikClient) << "Shared memory error:" << memory.error();
    return memory.error();
}

void SingleInstanceGuard::check()
{
    // The second try runs only when the first finds a segment, and clears one that a crashed owner
    // left. Only AlreadyExists speaks for another instance; any other result leaves the standing
    // at Alone.
    if (createMemory(false) != QSharedMemory::AlreadyExists || createMemory(true) != QSharedMemory::AlreadyExists) {
        startHeartbeat();
        return;
    }
    {
        SharedMemoryLock lock(&memory, true);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // An ending instance is tested for first, with its longer limit: 12000 ms after its last
        // beat it is still waited for, while a running one that old is stale.
        if (lock.isLocked() && lock.record.ending && quint64(now - lock.record.heartbeat) < EndingPatienceMs) {
            qCInfo(lcSarvikClient).noquote()
                << "Single instance shared memory already exists, the other process is ending. Waiting for it.";
            found = Standing::OtherEnding;
            return;
        }
        if (lock.isLocked() && !lock.record.ending && isAlive(lock.record.heartbeat, now)) {
            qCInfo(lcSarvikClient).noquote()
                << "Single instance shared memory already exists, other process is alive. Sending "
                   "focus signal, then exiting.\n";
            found = Standing::OtherRunning;
            lock.record.focusRequest = 1;
            return;
        }
    }
    // The lock above has left its scope by now, which matters because takeOverFromStale locks the
    // segment anew.
    if (!takeOverFromStale())
        found = Standing::OtherStuck;
}

bool SingleInstanceGuard::takeOverFromStale()
{
    qCInfo(lcSarvikClient).noquote()
        << "Single instance shared memory already exists, but process seems to be dead. Trying "
           "to clean it up.\n";
    {
        SharedMemoryLock lock(&memory, false);
        try {
            // A std::exception from the stopper is only logged; the tries below still run, as the
            // holder may have ended by itself.
            staleInstanceStopper();
        } catch (const std::exception&) {
            qCCritical(lcSarvikClient) << "Exception occurred while cleaning up dead processes.";
        }
    }
    // A stopped process lets go of the segment only once it has ended,
    // which takes longer on a loaded machine.
    bool stillHeld = true;
    // Each try sleeps a second before it clears and creates, so a segment let go after about 2.5
    // seconds is taken on the third try.
    for (int attempt = 0; attempt < StaleReleaseAttempts && stillHeld; ++attempt) {
        QThread::sleep(1);
        stillHeld = createMemory(true) == QSharedMemory::AlreadyExists;
    }
    if (stillHeld) {
        qCWarning(lcSarvikClient).noquote()
            << "Single instance shared memory already exists, the other process seems to be dead "
               "but unable to clean it up. Exiting.\n";
        return false;
    }
    startHeartbeat();
    return true;
}

bool SingleInstanceGuard::awaitEarlierEnd()
{
    Q_ASSERT(found == Standing::OtherEnding);
    while (createMemory(true) == QSharedMemory::AlreadyExists) {
        qint64 heartbeat = 0;
        {
            SharedMemoryLock lock(&memory, false);
            // Without the lock the heartbeat counts as 0, an age far beyond the patience, so the
            // take-over begins in this round.
            heartbeat = lock.isLocked() ? lock.record.heartbeat : 0;
        }
        if (quint64(QDateTime::currentMSecsSinceEpoch() - heartbeat) >= EndingPatienceMs) {
            found = takeOverFromStale() ? Standing::Alone : Standing::OtherStuck;
            return found == Standing::Alone;
        }
        QThread::msleep(100);
    }
    qCInfo(lcSarvikClient) << "The instance before this one has ended.";
    found = Standing::Alone;
    startHeartbeat();
    return true;
}

void SingleInstanceGuard::markEnding()
{
    // A second call ends here, and so does one while the timer is idle, since this process then
    // keeps no heartbeat in the segment.
    if (std::exchange(ending, true) || !heartbeatTimer->isActive())
        return;
    SharedMemoryLock lock(&memory, true);
    // Nothing is written without the lock; the next heartbeat carries the flag over from ending.
    if (!lock.isLocked())
        return;
    lock.record.ending = 1;
    lock.record.focusRequest = 0;
    lock.record.heartbeat = QDateTime::currentMSecsSinceEpoch();
}

void SingleInstanceGuard::startHeartbeat()
{
    heartbeatTimer->stop();
    connect(heartbeatTimer, &QTimer::timeout, this, &SingleInstanceGuard::heartbeat,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    heartbeatTimer->start(1000);
}

void SingleInstanceGuard::heartbeat()
{
    if (!heartbeatTimer)
        return;
    SharedMemoryLock lock(&memory, true);
    if (!lock.isLocked())
        return;
    const bool focusRequested = lock.record.focusRequest != 0;
    // Cleared at once so that one request brings the window forward once; the lock's destructor
    // writes this back even on the early return below.
    lock.record.focusRequest = 0;
    // Ending, this instance brings nothing forward: its windows go.
    lock.record.ending = ending ? 1 : 0;
    if (focusRequested && !ending) {
        qCInfo(lcSarvikClient) << "Single instance focus request received.";
        QWidget* target = window ? window() : nullptr;
        if (!target) {
            qCWarning(lcSarvikClient)
                << "Single instance focus request received but there aren't any windows. Exiting...";
            QCoreApplication::quit();
            return;
        }
        target->show();
        target->setWindowState((target->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        target->raise();
        target->activateWindow();
    }
    lock.record.heartbeat = QDateTime::currentMSecsSinceEpoch();
}

void SingleInstanceGuard::stopStaleInstance(const InstanceSegment& segment)
{
    const QString ownExecutable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const qint64 holder = segment.creatorProcessId();
    QStringList stale;
    // kill takes 0 and negative ids for groups of processes, so such a holder is ruled out before
    // anything else.
    if (holder > 0 && holder != QCoreApplication::applicationPid()
        && holdsSegment(holder, segment.systemId(), ownExecutable))
        stale << QString::number(holder);
    qCInfo(lcSarvikClient) << "Force stopping dead processes:" << stale;
    // A result of 0 tells only that the signal was sent; takeOverFromStale does the waiting for
    // the segment.
    const bool stopped = !stale.isEmpty() && ::kill(static_cast<pid_t>(holder), SIGKILL) == 0;
    if (stopped)
        qCInfo(lcSarvikClient) << "Force stop was successful.";
    else
        qCWarning(lcSarvikClient) << "Unable to stop dead processes.";
}

} // namespace sarvik::client
