#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>

namespace sarvik::backend {

class SimClock;
class ThreadMailbox;

// Where the device side writes: what the devices report is stored by the
// jobs posted here, in the order they were posted, on the writer's own
// thread with its own store connection, so that no device, and not the
// window's thread, waits for the store. A writer made Inline runs each job
// at once on the posting thread instead, for tests under a clock they move.
//
// A state that could not be stored (storeState) waits under its key, a later
// state of the key taking its place, and is stored again from the device
// every RetryMs until the store takes it. The log tells when states start
// to wait and how many were stored once the store took writes again.
class DeviceWriter
{
public:
    enum class Mode {
        Inline,
        OwnThread,
    };
    static constexpr qint64 RetryMs = 2000;

    DeviceWriter(Mode mode, std::shared_ptr<SimClock> clock);
    ~DeviceWriter();
    DeviceWriter(const DeviceWriter&) = delete;
    DeviceWriter& operator=(const DeviceWriter&) = delete;

    Mode mode() const { return _mode; }
    // Runs the job on the writer; false, running nothing, once stopped. What
    // a job throws is logged.
    bool post(std::function<void()> job);
    // Runs the job on the writer delayMs of the clock from now.
    void later(qint64 delayMs, std::function<void()> job);
    // Stores a state the device reported (store); when that throws, again
    // (from the device, as it is then) until it succeeds. what names it in
    // the log.
    void storeState(const QString& key, const QString& what, std::function<void()> store, std::function<void()> again);
    // The keys of the states that wait for the store, in the order they
    // began to wait.
    QStringList waitingStates() const;
    // Tries the waiting states again now, not at their time.
    void retryNow();
    // Runs what was posted before it, then ends the thread; false when that
    // did not end within the time (the thread then goes on). Nothing can be
    // posted afterwards.
    bool stop(int timeoutMs);
    // True once every job posted before it ran (at once when Inline).
    bool flush(int timeoutMs);

private:
    struct Waiting
    {
        QString key;
        QString what;
        std::function<void()> again;
    };
    void wait(const Waiting& state, const char* reason);
    void retry();
    static bool attempt(const std::function<void()>& store, QString* reason);

    const Mode _mode;
    const std::shared_ptr<SimClock> _clock;
    QThread _thread;
    std::shared_ptr<ThreadMailbox> _mailbox;
    std::shared_ptr<int> _alive;
    // Kept on the writer's thread (Inline: under the lock).
    mutable std::mutex _mutex;
    QList<Waiting> _waiting;
    bool _retryPlanned = false;
    int _storedLate = 0;
};

} // namespace sarvik::backend
