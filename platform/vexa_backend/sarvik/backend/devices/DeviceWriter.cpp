#include "sarvik/backend/devices/DeviceWriter.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/devices/SimClock.h"
#include "sarvik/backend/store/sql/ConnectionProvider.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DeadlineJoin.h"

#include <QDebug>
#include <QThread>

#include <algorithm>

namespace sarvik::backend {

namespace {

void runLogged(const std::function<void()>& job)
{
    try {
        job();
    } catch (const std::exception& error) {
        qCWarning(lcVexaBackend).noquote() << "A device report was not stored:" << error.what();
    }
}

} // namespace

DeviceWriter::DeviceWriter(Mode mode, std::shared_ptr<SimClock> clock)
    : _mode(mode), _clock(std::move(clock)), _gate(std::make_shared<Gate>())
{
    _gate->writer = this;
    if (_mode == Mode::OwnThread) {
        _thread.reset(QThread::create([this] { run(); }));
        _thread->setObjectName(QStringLiteral("Device writer"));
        // Behind another session's lock it gives up, as on SQLite, and what it wrote waits and is tried again.
        _thread->setProperty(ConnectionProvider::BoundedLockWait, true);
    }
}

DeviceWriter::~DeviceWriter()
{
    stop(QDeadlineTimer(QDeadlineTimer::Forever));
    const std::lock_guard<std::recursive_mutex> lock(_gate->mutex);
    _gate->writer = nullptr;
}

QDateTime DeviceWriter::now() const
{
    return _clock->now();
}

quint64 DeviceWriter::turn() const
{
    const std::lock_guard<std::mutex> lock(_mutex);
    return turnLocked();
}

quint64 DeviceWriter::turnLocked() const
{
    return _mode == Mode::OwnThread && QThread::currentThread() == _thread.get() ? _runningTurn : _turn;
}

bool DeviceWriter::post(std::function<void()> job, std::function<void()> dropped)
{
    return enqueue(nullptr, std::move(job), std::move(dropped));
}

bool DeviceWriter::postFor(quint64 turn, std::function<void()> job, std::function<void()> dropped)
{
    return enqueue(&turn, std::move(job), std::move(dropped));
}

bool DeviceWriter::enqueue(const quint64* turn, std::function<void()> job, std::function<void()> dropped)
{
    bool closed = false;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        // What a job of the stopping writer posts follows from what was
        // posted before the stop: it runs too.
        if (_stopped || (_stopping && (_mode == Mode::Inline || QThread::currentThread() != _thread.get())))
            return false;
        closed = (turn ? *turn : turnLocked()) != _turn;
        if (!closed && _mode == Mode::OwnThread) {
            _queue.push_back({std::move(job), std::move(dropped)});
            // The thread starts with the first work: the program builds the
            // backend before its application object.
            if (!std::exchange(_started, true))
                _thread->start();
        }
    }
    if (closed) {
        if (dropped)
            dropped();
    } else if (_mode == Mode::Inline) {
        runLogged(job);
    } else {
        _changed.notify_all();
    }
    return true;
}

void DeviceWriter::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _changed.wait(lock, [this] { return !_queue.empty() || _stopping; });
            if (_queue.empty())
                return;
            job = std::move(_queue.front());
            _queue.pop_front();
            _running = true;
            _runningTurn = _turn;
        }
        boundLockWait();
        {
            const std::function<void()> release = _jobHold ? _jobHold() : std::function<void()>();
            runLogged(job.run);
            if (release)
                release();
        }
        {
            const std::lock_guard<std::mutex> lock(_mutex);
            _running = false;
        }
        _changed.notify_all();
    }
}

void DeviceWriter::later(qint64 delayMs, std::function<void()> job)
{
    _clock->schedule(delayMs, [gate = std::weak_ptr<Gate>(_gate), turn = turn(), job = std::move(job)] {
        const auto open = gate.lock();
        if (!open)
            return;
        const std::lock_guard<std::recursive_mutex> lock(open->mutex);
        if (open->writer)
            open->writer->postFor(turn, job);
    });
}

bool DeviceWriter::attempt(const std::function<void()>& store, QString* reason)
{
    try {
        store();
        setRefusal(QString());
        return true;
    } catch (const std::exception& error) {
        *reason = QString::fromUtf8(error.what());
        const auto* api = dynamic_cast<const common::APIException*>(&error);
        // Only a store that takes no writes holds back what follows: one report it refuses for itself does not.
        setRefusal(api && api->getCode() == common::APIException::DbConnectionError ? *reason : QString());
        return false;
    }
}

void DeviceWriter::setRefusal(const QString& reason)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    _refusal = reason;
    if (reason.isEmpty())
        _outageTold = false;
}

void DeviceWriter::tookWrite()
{
    bool waiting = false;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        if (_refusal.isEmpty())
            return;
        waiting = !_waiting.isEmpty();
    }
    if (waiting)
        retry();
    else
        setRefusal(QString());
}

QString DeviceWriter::refusal() const
{
    const std::lock_guard<std::mutex> lock(_mutex);
    return _refusal;
}

void DeviceWriter::storeLatest(const QString& key, const QString& what, std::function<void()> store,
                               std::function<void()> again)
{
    this->store(key, what, std::move(store), std::move(again));
}

void DeviceWriter::storeEach(const QString& what, std::function<void()> store)
{
    this->store(QStringLiteral("%1 #%2").arg(what).arg(++_reports), what, store, store);
}

void DeviceWriter::store(const QString& key, const QString& what, std::function<void()> store,
                         std::function<void()> again)
{
    const bool posted = post(
        [this, key, what, store = std::move(store), again = std::move(again)] {
            // Once the store refused, what follows waits behind what waits: stored in order, and no report
            // waits out the store's lock by itself while the others queue behind it.
            QString reason = refusal();
            const bool heldBack = !reason.isEmpty();
            if (heldBack || !attempt(store, &reason))
                wait({key, what, again}, reason, heldBack);
        },
        [this, what] { logLost(what); });
    if (!posted)
        logLost(what);
}

void DeviceWriter::logLost(const QString& what)
{
    bool ending = false;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        ending = _stopping;
    }
    qCWarning(lcVexaBackend).noquote() << (ending ? "The program ends" : "The database closes") << "while the" << what
                                       << "waits for the store: it is lost.";
}

void DeviceWriter::wait(const Waiting& state, const QString& reason, bool heldBack)
{
    const quint64 of = turn();
    bool lost = false;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        // A job that ran on past the close of its database, or past the stop
        // that named what waits, leaves nothing waiting.
        lost = of != _turn || _stopped;
        const auto known =
            std::find_if(_waiting.begin(), _waiting.end(), [&](const Waiting& each) { return each.key == state.key; });
        if (!lost && known != _waiting.end()) {
            *known = state;
        } else if (!lost) {
            _waiting << state;
            // A store that takes no writes is told once, not once for every report behind it.
            const bool outage = !_refusal.isEmpty();
            if (heldBack || (outage && std::exchange(_outageTold, true)))
                qCDebug(lcVexaBackend).noquote() << "The" << state.what << "waits behind what the store refused.";
            else
                qCWarning(lcVexaBackend).noquote()
                    << "The" << state.what << "was not stored:" << reason
                    << "- it waits and is stored from the device once the store takes writes again.";
        }
    }
    if (lost)
        logLost(state.what);
    else
        planRetry();
}

void DeviceWriter::planRetry()
{
    const quint64 of = turn();
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        if (of != _turn || std::exchange(_retryPlanned, true))
            return;
    }
    later(RetryMs, [this] { retry(); });
}

// In the order they began to wait; the first that still fails ends the
// round, as the ones after it would most likely fail the same way.
void DeviceWriter::retry()
{
    const quint64 of = turn();
    QList<Waiting> waiting;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _retryPlanned = false;
        waiting = _waiting;
    }
    for (const Waiting& state : waiting) {
        QString reason;
        if (!attempt(state.again, &reason)) {
            qCDebug(lcVexaBackend).noquote() << "The" << state.what << "still waits:" << reason;
            planRetry();
            return;
        }
        const std::lock_guard<std::mutex> lock(_mutex);
        // Its database closed meanwhile: what waits now is the next one's.
        if (of != _turn)
            return;
        _waiting.erase(std::remove_if(_waiting.begin(), _waiting.end(),
                                      [&](const Waiting& each) { return each.key == state.key; }),
                       _waiting.end());
        ++_storedLate;
    }
    const std::lock_guard<std::mutex> lock(_mutex);
    if (_waiting.isEmpty() && _storedLate > 0) {
        qCInfo(lcVexaBackend).noquote() << "The store takes writes again:"
                                        << counted(_storedLate, "device state", "device states") << "that waited"
                                        << (_storedLate == 1 ? "was" : "were") << "stored.";
        _storedLate = 0;
    }
}

void DeviceWriter::retryNow()
{
    bool waiting = false;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        waiting = !_waiting.isEmpty();
    }
    if (waiting)
        post([this] { retry(); });
}

QStringList DeviceWriter::waitingStates() const
{
    const std::lock_guard<std::mutex> lock(_mutex);
    QStringList keys;
    for (const Waiting& each : _waiting)
        keys << each.key;
    return keys;
}

void DeviceWriter::setLockWait(std::function<void(int ms)> bound)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    _lockWait = std::move(bound);
}

void DeviceWriter::setJobHold(std::function<std::function<void()>()> hold)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    _jobHold = std::move(hold);
}

void DeviceWriter::waitForLocksUntil(QDeadlineTimer deadline)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    _locksUntil = deadline;
}

void DeviceWriter::boundLockWait()
{
    std::function<void(int)> bound;
    QDeadlineTimer until;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        until = _locksUntil;
        if (!_lockWait || (until.isForever() && !_lockWaitBounded))
            return;
        bound = _lockWait;
    }
    _lockWaitBounded = !until.isForever();
    // At least a millisecond: 0 would wait without a bound on PostgreSQL.
    bound(until.isForever() ? ConnectionProvider::BusyTimeoutMs
                            : qBound(1, common::DeadlineJoin::msLeft(until), ConnectionProvider::BusyTimeoutMs));
}

bool DeviceWriter::flush(int timeoutMs)
{
    if (_mode == Mode::Inline)
        return true;
    Q_ASSERT(QThread::currentThread() != _thread.get());
    std::unique_lock<std::mutex> lock(_mutex);
    return _changed.wait_for(lock, std::chrono::milliseconds(std::max(0, timeoutMs)),
                             [this] { return _queue.empty() && !_running; });
}

int DeviceWriter::queued() const
{
    const std::lock_guard<std::mutex> lock(_mutex);
    return int(_queue.size()) + _waiting.size();
}

bool DeviceWriter::close(QDeadlineTimer deadline, std::function<void()> closed)
{
    const bool idle = flush(common::DeadlineJoin::msLeft(deadline));
    std::function<void()> leave;
    bool now = true;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        ++_turn;
        // What was planned for the closed database is not run.
        _retryPlanned = false;
        _refusal.clear();
        _outageTold = false;
        _storedLate = 0;
        // Told on the writer's thread once the job it runs is over: an event
        // it hands back to its controller is among what closed finds there.
        leave = [this, dropped = std::exchange(_queue, {}), lost = std::exchange(_waiting, {}),
                 closed = std::move(closed)] {
            for (const Job& job : dropped) {
                if (job.dropped)
                    job.dropped();
            }
            for (const Waiting& state : lost)
                logLost(state.what);
            closed();
        };
        now = _mode == Mode::Inline || _stopped;
        if (!now) {
            // A stop before the writer came to it runs it on the stopping thread.
            _queue.push_back({leave, leave});
            if (!std::exchange(_started, true))
                _thread->start();
        }
    }
    if (now)
        leave();
    else
        _changed.notify_all();
    return idle;
}

bool DeviceWriter::stop(QDeadlineTimer deadline)
{
    bool started = false;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        started = _started;
    }
    _changed.notify_all();
    bool ended = true;
    if (_mode == Mode::OwnThread && started) {
        Q_ASSERT(QThread::currentThread() != _thread.get());
        ended = _thread->wait(deadline);
    }
    std::deque<Job> dropped;
    QList<Waiting> lost;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        // The job it runs past the deadline ends the thread: what it posts is refused.
        dropped.swap(_queue);
        if (!std::exchange(_stopped, true))
            lost = _waiting;
    }
    for (const Job& job : dropped) {
        if (job.dropped)
            job.dropped();
    }
    for (const Waiting& state : lost)
        logLost(state.what);
    return ended;
}

} // namespace sarvik::backend
