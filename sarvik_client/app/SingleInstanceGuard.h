#pragma once

#include "app/InstanceSegment.h"

#include <QObject>

#include <functional>

class QTimer;
class QWidget;

namespace sarvik::client {

// At most one program per user session. The running instance renews a
// heartbeat every second in a small shared segment of the user's own (see
// InstanceSegment: other users' segments are never read); a starting instance that
// finds a live heartbeat asks the running one to come forward and gives way.
// A heartbeat older than five seconds belongs to a dead or hung instance:
// the starting one stops the process that holds the segment, once it has
// shown that this is a process of this program, of this user, with the
// segment attached, and takes the segment over; no other process is ever
// stopped. Main thread only.
class SingleInstanceGuard : public QObject
{
    Q_OBJECT

public:
    // The segment's name, "vexa-single-instance-check"; the user id is added to it.
    static const QString defaultKey;
    // A heartbeat up to 4999 ms old is alive; older, or in the future, not.
    static bool isAlive(qint64 heartbeat, qint64 now);

    // window gives the window a focus request brings forward, or null.
    explicit SingleInstanceGuard(std::function<QWidget*()> window, const QString& key = defaultKey,
                                 QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    // Once, at start: either this process owns the segment and beats, or
    // exitRequested tells it to end.
    void check();
    bool exitRequested() const { return exitWanted; }

    // Replaces the stopping of stale instances (tests).
    void setStaleInstanceStopper(std::function<void()> stopper);

    // Kills the process that made the segment and holds it still, when it
    // is another process of this program run by this user (see /proc);
    // never this one, nor any other.
    static void stopStaleInstance(const InstanceSegment& segment);

private slots:
    void heartbeat();

private:
    QSharedMemory::SharedMemoryError createMemory(bool cleanUpFirst);
    void startHeartbeat();

    std::function<QWidget*()> window;
    std::function<void()> staleInstanceStopper;
    QTimer* heartbeatTimer;
    InstanceSegment memory;
    bool exitWanted = false;
};

} // namespace sarvik::client
