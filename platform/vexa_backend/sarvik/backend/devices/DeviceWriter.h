#pragma once

#include <QDateTime>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class QThread;

namespace sarvik::backend {

class SimClock;

// Where the device side writes: what the devices report is stored by the
// jobs posted here, in the order they were posted, on the writer's own
// thread with its own store connection, so that no device, and not the
// window's thread, waits for the store. A writer made Inline runs each job
// at once on the posting thread instead, for tests under a clock they move.
//
// A report that could not be stored waits: a device's latest state
// (storeLatest) under its key, a later state of the key taking its place,
// stored again from the device; a report of its own (storeEach) as it was.
// Both are tried again every RetryMs until the store takes them; while the
// store takes no writes (a lock, a lost connection), what is posted after
// waits behind them without asking it, until the store takes a write again,
// here or through tookWrite. The log tells when they start to wait (a store
// that takes no writes once, not once for every report behind it) and how
// many were stored once the store took writes again.
//
// What is posted belongs to the database open then (turn): once that closes
// (close) nothing of it is stored any more, so that none of it reaches the
// database opened next.
class DeviceWriter
{
public:
    enum class Mode {
        Inline,
        OwnThread,
    };
    // How long what the store refused waits before it is tried again: the
    // device states here, the controllers' events in the EventCollector.
    static constexpr qint64 RetryMs = 2000;

    DeviceWriter(Mode mode, std::shared_ptr<SimClock> clock);
    // Stops it unless stopped, waiting for what it runs however long.
    ~DeviceWriter();
    DeviceWriter(const DeviceWriter&) = delete;
    DeviceWriter& operator=(const DeviceWriter&) = delete;

    Mode mode() const { return _mode; }
    QDateTime now() const;
    // The database what is posted now is for, counted by the closes before
    // it; on the writer's thread the one of the job it runs.
    quint64 turn() const;
    // Runs the job on the writer after what was posted before it; false,
    // running nothing, once stopping (though a job of the stopping writer
    // still posts what follows from it). When the writer ends before it came
    // to the job, or its database closes, dropped runs instead (stop, close).
    // What a job throws is logged.
    bool post(std::function<void()> job, std::function<void()> dropped = {});
    // The same for the database of that turn: once it closed, dropped runs
    // at once instead, and true is returned.
    bool postFor(quint64 turn, std::function<void()> job, std::function<void()> dropped = {});
    // Runs the job on the writer delayMs of the clock from now, unless it
    // was stopped or its database closed by then.
    void later(qint64 delayMs, std::function<void()> job);
    // Stores the device's state under key (store); when that throws, the
    // state waits and is stored from the device as it is then (again). what
    // names it in the log.
    void storeLatest(const QString& key, const QString& what, std::function<void()> store, std::function<void()> again);
    // Stores a report of its own, a reading, a passage or a test; when that
    // throws, the same is tried again.
    void storeEach(const QString& what, std::function<void()> store);
    // On the writer's thread: the store took a write that did not pass
    // through here (the controllers' events). What waits behind a refusal is
    // tried again at once, in order, rather than held until the next retry.
    void tookWrite();
    // The keys of the states that wait for the store, in the order they
    // began to wait; a report of its own under its what and a number.
    QStringList waitingStates() const;
    // Tries the waiting states again now, not at their time.
    void retryNow();
    // Runs what was posted before it and what those jobs post, then ends the
    // thread. What is not begun by the deadline is not run: it is dropped and
    // logged lost, with the states that still wait, and false is returned
    // while the job it runs goes on; what that job leaves waiting is logged
    // lost at once. Nothing can be posted afterwards.
    bool stop(QDeadlineTimer deadline);
    // The database closes and the writer goes on for the next: what was
    // posted for it runs until the deadline; what is not begun by then is
    // dropped, and it and the states that wait are logged lost, once the job
    // that runs then is over, on the writer's thread before any job of the
    // next database (at once when Inline); closed runs after them. That job
    // stores no more than its own writes: what it posts is dropped at once,
    // what it leaves waiting is logged lost, and what comes due for it later
    // is not run. False while it runs past the deadline.
    bool close(QDeadlineTimer deadline, std::function<void()> closed);
    // True once the writer has nothing to run: what was posted before it and
    // what that posted ran (at once when Inline).
    bool flush(int timeoutMs);
    // The jobs posted and not begun yet, those waiting for the store among them.
    int queued() const;
    // How a job waits for another session's lock: bound(ms) makes the
    // writer's connection wait ms at most. Given once, before the first job.
    void setLockWait(std::function<void(int ms)> bound);
    // What a job holds while it runs on the writer's thread: hold() before
    // it, and what that returned after it, however it ends. Given once,
    // before the first job.
    void setJobHold(std::function<std::function<void()>()> hold);
    // Until the deadline each job waits for a lock no longer than the store's
    // busy timeout and no later than the deadline (the end stores what the
    // store takes by then); Forever: the busy timeout again.
    void waitForLocksUntil(QDeadlineTimer deadline);

private:
    struct Job
    {
        std::function<void()> run;
        std::function<void()> dropped;
    };
    struct Waiting
    {
        QString key;
        QString what;
        std::function<void()> again;
    };
    // What the clock's callbacks reach the writer through: they may come
    // due after it is gone.
    struct Gate
    {
        std::recursive_mutex mutex;
        DeviceWriter* writer = nullptr;
    };
    void run();
    // turn null: the caller's (turn()).
    bool enqueue(const quint64* turn, std::function<void()> job, std::function<void()> dropped);
    quint64 turnLocked() const;
    void store(const QString& key, const QString& what, std::function<void()> store, std::function<void()> again);
    // heldBack: not asked, as the store took no writes.
    void wait(const Waiting& state, const QString& reason, bool heldBack);
    void retry();
    void planRetry();
    // As the program ends, or as the database closes.
    void logLost(const QString& what);
    // Before each job on the writer's thread.
    void boundLockWait();
    // Keeps in refusal whether the store took writes.
    bool attempt(const std::function<void()>& store, QString* reason);
    void setRefusal(const QString& reason);
    QString refusal() const;

    const Mode _mode;
    const std::shared_ptr<SimClock> _clock;
    const std::shared_ptr<Gate> _gate;
    std::unique_ptr<QThread> _thread;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Job> _queue;
    bool _started = false;
    bool _running = false; // a job of the queue
    quint64 _turn = 0;
    quint64 _runningTurn = 0; // of the job on the writer's thread
    bool _stopping = false;
    bool _stopped = false;
    // Kept on the writer's thread (Inline: under the lock).
    QList<Waiting> _waiting;
    bool _retryPlanned = false;
    int _storedLate = 0;
    // Why the store took no write the last time it was asked; empty once it takes one.
    QString _refusal;
    // Whether the log told of the refusal while it lasts.
    bool _outageTold = false;
    std::function<void(int)> _lockWait;
    std::function<std::function<void()>()> _jobHold;
    QDeadlineTimer _locksUntil{QDeadlineTimer::Forever};
    bool _lockWaitBounded = false; // on the writer's thread
    std::atomic<quint64> _reports{0};
};

} // namespace sarvik::backend
