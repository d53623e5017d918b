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
// An instance that ends says so in the segment: a starting one then waits
// until it has ended (its end is bounded, its heartbeat may pause meanwhile)
// and runs after it.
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
    // How old an ending instance's heartbeat may be while it ends.
    static constexpr qint64 EndingPatienceMs = 20000;
    // What check found.
    enum class Standing {
        Alone, // this process owns the segment
        OtherRunning, // another instance was asked to come forward
        OtherEnding, // another instance ends: awaitEarlierEnd
        OtherStuck, // another instance seems dead but holds the segment
    };

    // window gives the window a focus request brings forward, or null.
    explicit SingleInstanceGuard(std::function<QWidget*()> window, const QString& key = defaultKey,
                                 QObject* parent = nullptr);
    ~SingleInstanceGuard() override;

    // Once, at start: either this process owns the segment and beats, or
    // exitRequested tells it to end, or the instance before it ends.
    void check();
    Standing standing() const { return found; }
    bool exitRequested() const { return found == Standing::OtherRunning || found == Standing::OtherStuck; }
    // After check found OtherEnding: waits until that instance has let go of
    // the segment (a hung one is stopped as a stale one), then owns it and
    // beats; false when it could not.
    bool awaitEarlierEnd();
    // From now on this instance ends: a focus request no longer brings its
    // window forward, and a starting instance waits.
    void markEnding();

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
    // Stops the stale instance and waits for its segment; true once this
    // process owns it.
    bool takeOverFromStale();

    std::function<QWidget*()> window;
    std::function<void()> staleInstanceStopper;
    QTimer* heartbeatTimer;
    InstanceSegment memory;
    Standing found = Standing::Alone;
    bool ending = false;
};

} // namespace sarvik::client
