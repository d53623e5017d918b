/*
 * Runs a task's body on a pool thread or inline and reports its progress and ending to attached
 * handlers, called directly or posted to the main thread. A start raises the run number and leads
 * through executeBody, markRunning and completeRun, while cancel, terminate and a timeout end the
 * run through stop. Both ways meet in endLocked, which sets the final state, delivers the handlers
 * and wakes the waiters. One mutex per task guards the state, run number and handler list, and it
 * is released before handlers are called, so they may call back into the task. Work that carries
 * an old run number is dropped, which lets a task restart while an earlier body is still
 * executing.
 */
#include "qorb/common/AsyncTask.h"

#include "qorb/common/AbstractTaskManager.h"
#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/ExceptionText.h"
#include "qorb/common/MainThreadCall.h"
#include "qorb/common/QorbLogging.h"
#include "qorb/common/WorkerBlockScope.h"

#include <QDebug>
#include <QPointer>
#include <QRunnable>
#include <QThreadPool>
#include <QVarLengthArray>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

namespace qorb::common {

namespace {

enum class Event : int { Started, Progress, Finished, Failed, Ended, Canceled, Timeout, Terminated, GiveUp };

struct HandlerEntry
{
    Event event = Event::Started;
    bool mainThread = false;
    // The run for which this end-event handler has been called (guarded by the task's lock).
    quint64 firedRun = 0;
    // Atomic because it is read just before a call, when the task's lock is not held.
    std::atomic<bool> connected{true};
    // The alternative held must match the event, since invoke picks it with std::get, which throws
    // on a mismatch. attach keeps the two in step.
    std::variant<AsyncTask::Handler, AsyncTask::ProgressHandler, AsyncTask::EndHandler> function;
};

using HandlerPtr = std::shared_ptr<HandlerEntry>;
using Batch = QVarLengthArray<HandlerPtr, 4>;
using ObjectList = std::vector<std::shared_ptr<QObject>>;

// Finishing and Failing still count as active: the outcome is known, but direct handlers are
// running, so a new start joins the current run instead of opening another.
bool isActive(AsyncTask::State state)
{
    return state == AsyncTask::Queued || state == AsyncTask::Running || state == AsyncTask::Finishing
        || state == AsyncTask::Failing;
}

// Everything neither Created nor active is an end state, Rejected included.
bool isEndState(AsyncTask::State state)
{
    return state != AsyncTask::Created && !isActive(state);
}

// Whether a handler of this event belongs to an ending in this final state.
bool firesOn(Event event, AsyncTask::State final)
{
    switch (event) {
    case Event::Finished:
        return final == AsyncTask::Finished;
    case Event::Failed:
        return final == AsyncTask::Failed;
    case Event::Ended:
        return true;
    case Event::Canceled:
        return final == AsyncTask::Canceled || final == AsyncTask::CanceledBeforeStart;
    case Event::Timeout:
        return final == AsyncTask::TimedOut;
    case Event::Terminated:
        return final == AsyncTask::Terminated;
    // These events belong to no ending, so attach does not replay them for a task that has already
    // ended.
    case Event::Started:
    case Event::Progress:
    case Event::GiveUp:
        break;
    }
    return false;
}

void invoke(const HandlerEntry& handler, const std::shared_ptr<AsyncTask>& task, int progress, bool success)
{
    switch (handler.event) {
    case Event::Progress:
        std::get<AsyncTask::ProgressHandler>(handler.function)(task, progress);
        break;
    case Event::Ended:
        std::get<AsyncTask::EndHandler>(handler.function)(task, success);
        break;
    default:
        std::get<AsyncTask::Handler>(handler.function)(task);
        break;
    }
}

// Continuations that cannot fail the task any more are logged when they throw.
void invokeLogged(const HandlerEntry& handler, const std::shared_ptr<AsyncTask>& task, int progress, bool success)
{
    // Tested at call time, not when the batch is collected, so a handler disconnected while its
    // posted call waits is still skipped.
    if (!handler.connected.load(std::memory_order_acquire))
        return;
    try {
        invoke(handler, task, progress, success);
    } catch (...) {
        qCWarning(lcQorbCommon).noquote() << "Continuation of task" << (task ? task->getDescription() : QString())
                                          << "threw:" << describeException(std::current_exception());
    }
}

// Call this without the task's lock: handlers may query the task, and logging a throw calls
// getDescription, which takes the same non-recursive mutex.
void invokeAll(const Batch& batch, const std::shared_ptr<AsyncTask>& task, int progress, bool success)
{
    for (const auto& handler : batch)
        invokeLogged(*handler, task, progress, success);
}

// Main-thread continuations of one event, run in attachment order.
class HandlerCall : public MainThreadCall
{
public:
    HandlerCall(std::shared_ptr<AsyncTask> task, Batch handlers, int progress, bool success, ObjectList objects)
        : _task(std::move(task)), _handlers(std::move(handlers)), _progress(progress), _success(success),
          _objects(std::move(objects))
    {
    }

    void run() override
    {
        invokeAll(_handlers, _task, _progress, _success);
        // Dropped here so that this call gives up its references on the main thread, and only
        // after the handlers that may still use the objects.
        _objects.clear();
    }

private:
    std::shared_ptr<AsyncTask> _task;
    Batch _handlers;
    int _progress;
    bool _success;
    ObjectList _objects;
};

// The handler, called only while the context lives. Main-thread continuations run where the context
// is destroyed, so the check cannot race with the destruction.
template <typename... Args>
std::function<void(Args...)> whileAlive(const QObject* context, std::function<void(Args...)> handler,
                                        const AsyncTaskService& service)
{
    if (!context)
        throw std::invalid_argument("A task continuation needs a context object.");
    // The guard in the returned function is reliable only if the context dies on the thread where
    // the handler runs, hence the demand for a main-thread context.
    Q_ASSERT(context->thread() == service.getMainThread());
    Q_UNUSED(service);
    return [guard = QPointer<const QObject>(context), handler = std::move(handler)](Args... args) {
        if (guard)
            handler(args...);
    };
}

} // namespace

// Carries one run of a task into the pool. It shares ownership, so a queued task stays alive
// without its creator, and it remembers the run number, so executeBody can ignore it once that run
// is over.
class AsyncTask::Runner : public QRunnable
{
public:
    Runner(std::shared_ptr<AsyncTask> task, quint64 run, QThreadPool* pool)
        : _task(std::move(task)), _run(run), _pool(pool)
    {
    }

    void run() override
    {
        WorkerBlockScope::markWorkerThread(_pool);
        _task->executeBody(_run);
    }

private:
    std::shared_ptr<AsyncTask> _task;
    quint64 _run;
    QThreadPool* _pool;
};

struct AsyncTask::Private
{
    AsyncTask* q;
    std::shared_ptr<AsyncTaskService> service;
    Body body;
    bool hasBody;

    mutable std::mutex mutex;
    std::condition_variable doneCondition;
    State state = Created;
    // Number of the latest run, 0 before the first. Comparing against it tells late timers, pool
    // jobs and outcomes of earlier runs from current ones.
    quint64 run = 0;
    // Highest run whose direct handlers have been called. It trails the final state, so a waiter
    // that wakes knows those handlers have returned.
    quint64 doneRun = 0;
    // A body still executes (possibly of a run that already ended); a restart
    // waits for it so that one task never runs two bodies at once.
    bool bodyActive = false;
    // Set when a restart finds the old body still executing; that body's executeBody then submits
    // the new run with deferredPriority.
    bool submitDeferred = false;
    Priority deferredPriority = 0;
    std::atomic<bool> cancelRequested{false};
    std::atomic<int> progress{0};
    std::exception_ptr failure;
    QString description;
    int timeoutMs = 0;
    // initialize() runs once, before the first start; std::call_once would
    // cost a futex wake per task.
    std::atomic<bool> initialized{false};
    // Links in the service's list of active tasks (guarded by the service).
    AsyncTask* previousActive = nullptr;
    AsyncTask* nextActive = nullptr;
    bool listed = false;
    QVarLengthArray<HandlerPtr, 4> handlers;
    std::vector<std::pair<quint64, std::function<void(State)>>> doneCallbacks;
    ObjectList maintained;
    ObjectList maintainedOnMain;

    Private(AsyncTask* task, std::shared_ptr<AsyncTaskService> taskService, Body taskBody, bool withBody)
        : q(task), service(std::move(taskService)), body(std::move(taskBody)), hasBody(withBody)
    {
        if (!service)
            throw std::invalid_argument("AsyncTask needs a task service.");
    }

    void post(std::shared_ptr<AsyncTask> task, Batch batch, int value, bool success, ObjectList objects)
    {
        // Objects alone are reason enough to post, because they have to be released on the main
        // thread even when no handler is due.
        if (batch.isEmpty() && objects.empty())
            return;
        service->post(new HandlerCall(std::move(task), std::move(batch), value, success, std::move(objects)));
    }

    // Handlers of a started or progress event, split by thread.
    void select(Event event, Batch& direct, Batch& onMain) const
    {
        for (const auto& handler : handlers) {
            if (handler->event == event)
                (handler->mainThread ? onMain : direct).append(handler);
        }
    }

    // Runs the flag-false handlers of an ending phase, including ones attached
    // meanwhile. With stopOnThrow the first exception is returned and the
    // remaining handlers of the phase are skipped.
    std::exception_ptr runPhase(const std::shared_ptr<AsyncTask>& self, quint64 forRun, Event event, bool success,
                                bool stopOnThrow)
    {
        // Repeats until a pass finds nothing new, which picks up handlers attached by the handlers
        // just called.
        for (;;) {
            Batch batch;
            {
                std::lock_guard<std::mutex> lock(mutex);
                for (const auto& handler : handlers) {
                    if (!handler->mainThread && handler->event == event && handler->firedRun < forRun) {
                        // Marked under the lock before the call, so endLocked will not deliver it
                        // again. A handler called in run 1 holds 1 and fails the test 1 < 1, but
                        // is due again in run 2.
                        handler->firedRun = forRun;
                        batch.append(handler);
                    }
                }
            }
            if (batch.isEmpty())
                return nullptr;
            for (const auto& handler : batch) {
                if (!stopOnThrow) {
                    invokeLogged(*handler, self, 0, success);
                    continue;
                }
                if (!handler->connected.load(std::memory_order_acquire))
                    continue;
                try {
                    invoke(*handler, self, 0, success);
                } catch (...) {
                    // The rest of the batch is already marked for this run and stays uncalled.
                    return std::current_exception();
                }
            }
        }
    }

    // Sets the final state and delivers the ending: the flag-false handlers not
    // yet called, then the main-thread ones in one posted call, then waiters
    // wake. Takes a held lock and releases it.
    void endLocked(std::unique_lock<std::mutex>& lock, const std::shared_ptr<AsyncTask>& self, State final,
                   quint64 endedRun)
    {
        // From here a concurrent attach sees an end state and replays its handler itself. Handlers
        // already in the list are collected below under the same lock, so none is missed or called
        // twice.
        q->setState(final);
        const bool success = final == Finished;
        Batch direct;
        Batch onMain;
        for (const auto& handler : handlers) {
            if (handler->firedRun < endedRun && firesOn(handler->event, final)) {
                handler->firedRun = endedRun;
                (handler->mainThread ? onMain : direct).append(handler);
            }
        }
        // Moved into locals so that the objects outlive the direct handlers and are let go without
        // the lock held. The direct ones go on this thread when the function returns, the others
        // travel with the posted call.
        ObjectList released = std::move(maintained);
        ObjectList releasedOnMain = std::move(maintainedOnMain);
        maintained.clear();
        maintainedOnMain.clear();
        lock.unlock();

        invokeAll(direct, self, 0, success);
        post(self, std::move(onMain), 0, success, std::move(releasedOnMain));

        std::vector<std::function<void(State)>> callbacks;
        lock.lock();
        // A direct handler may have restarted the task, and run 2 may have ended before run 1 gets
        // here; max then keeps doneRun at 2 instead of moving it back to 1.
        doneRun = std::max(doneRun, endedRun);
        for (auto it = doneCallbacks.begin(); it != doneCallbacks.end();) {
            if (it->first <= endedRun) {
                callbacks.push_back(std::move(it->second));
                it = doneCallbacks.erase(it);
            } else {
                ++it;
            }
        }
        doneCondition.notify_all();
        lock.unlock();
        // Called after the lock is released, so a callback may use the task.
        for (const auto& callback : callbacks)
            callback(final);
    }

    // cancel, terminate and timeout: the run ends at once for everyone.
    void stop(State requested, std::optional<quint64> onlyRun)
    {
        const auto self = q->shared_from_this();
        std::unique_lock<std::mutex> lock(mutex);
        // A timer set for run 1 that fires during run 2 must not end run 2.
        if (onlyRun && *onlyRun != run)
            return;
        State final = requested;
        switch (state) {
        case Created:
            if (requested == TimedOut)
                return;
            // A task stopped before any start still gets a run of its own. Going from 0 to 1 makes
            // firedRun 0 count as not yet called, so its handlers hear of the ending.
            ++run;
            [[fallthrough]];
        case Queued:
            if (requested == Canceled)
                final = CanceledBeforeStart;
            break;
        case Running:
            break;
        // Once completeRun has moved to Finishing or Failing the outcome stands, and a stop has no
        // effect; the same holds for a task that has already ended.
        default:
            return;
        }
        // The body is not interrupted. It may go on executing after the run has ended and can
        // learn of the stop through isCancelRequested.
        cancelRequested = true;
        endLocked(lock, self, final, run);
    }

    void waitDone(quint64 forRun)
    {
        {
            // A finished run returns before the block scope is opened. The predicate below checks
            // again, as the run may end between the two locks.
            std::lock_guard<std::mutex> lock(mutex);
            if (doneRun >= forRun)
                return;
        }
        WorkerBlockScope lend;
        std::unique_lock<std::mutex> lock(mutex);
        doneCondition.wait(lock, [&] { return doneRun >= forRun; });
    }
};

AsyncTask::AsyncTask(std::shared_ptr<AsyncTaskService> service, Body body)
    : d(std::make_unique<Private>(this, std::move(service), std::move(body), true))
{
}

// Without a body, startRun goes to runCore even for runSync. The base runCore would end up calling
// an empty std::function, which throws and fails the run.
AsyncTask::AsyncTask(std::shared_ptr<AsyncTaskService> service)
    : d(std::make_unique<Private>(this, std::move(service), Body(), false))
{
}

AsyncTask::~AsyncTask()
{
    if (d->listed)
        d->service->retire(this);
    // Posted without a task, since shared ownership of this one can no longer be taken during
    // destruction.
    if (!d->maintainedOnMain.empty())
        d->post(nullptr, Batch(), 0, false, std::move(d->maintainedOnMain));
}

// Shared path of the public handler methods. The event comes as an int because its enum is local
// to this source file. Only the function that fits the event is stored.
std::shared_ptr<AsyncTask> AsyncTask::attach(int event, bool mainThread, DelegateConnection* connection, Handler plain,
                                             ProgressHandler progress, EndHandler ended)
{
    auto self = shared_from_this();
    auto handler = std::make_shared<HandlerEntry>();
    handler->event = static_cast<Event>(event);
    handler->mainThread = mainThread;
    if (handler->event == Event::Progress)
        handler->function = std::move(progress);
    else if (handler->event == Event::Ended)
        handler->function = std::move(ended);
    else
        handler->function = std::move(plain);
    bool replay = false;
    bool success = false;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        replay = isEndState(d->state) && firesOn(handler->event, d->state);
        // Marks the handler as served for the ended run, so only the replay below calls it; a
        // later run will call it again.
        if (replay)
            handler->firedRun = d->run;
        success = d->state == Finished;
        d->handlers.append(handler);
    }
    if (connection) {
        *connection = DelegateConnection([weak = weak_from_this(), entry = std::weak_ptr<HandlerEntry>(handler)] {
            const auto task = weak.lock();
            const auto removed = entry.lock();
            if (!task || !removed)
                return;
            // Cleared before the removal, so batches that already hold the entry skip it too. A
            // call that has already begun is not waited for.
            removed->connected = false;
            std::lock_guard<std::mutex> lock(task->d->mutex);
            auto& list = task->d->handlers;
            list.erase(std::remove(list.begin(), list.end(), removed), list.end());
        });
    }
    if (replay) {
        // A replayed direct handler runs at once on the attaching thread, before attach returns.
        if (mainThread)
            d->post(self, Batch{handler}, 0, success, {});
        else
            invokeLogged(*handler, self, 0, success);
    }
    return self;
}

std::shared_ptr<AsyncTask> AsyncTask::onStarted(Handler handler, bool mainThread, DelegateConnection* connection)
{
    return attach(int(Event::Started), mainThread, connection, std::move(handler), {}, {});
}

std::shared_ptr<AsyncTask> AsyncTask::onProgress(ProgressHandler handler, bool mainThread,
                                                 DelegateConnection* connection)
{
    return attach(int(Event::Progress), mainThread, connection, {}, std::move(handler), {});
}

std::shared_ptr<AsyncTask> AsyncTask::onFinished(Handler handler, bool mainThread, DelegateConnection* connection)
{
    return attach(int(Event::Finished), mainThread, connection, std::move(handler), {}, {});
}

std::shared_ptr<AsyncTask> AsyncTask::onFailed(Handler handler, bool mainThread, DelegateConnection* connection)
{
    return attach(int(Event::Failed), mainThread, connection, std::move(handler), {}, {});
}

std::shared_ptr<AsyncTask> AsyncTask::onEnded(EndHandler handler, bool mainThread, DelegateConnection* connection)
{
    return attach(int(Event::Ended), mainThread, connection, {}, {}, std::move(handler));
}

std::shared_ptr<AsyncTask> AsyncTask::onCanceled(Handler handler, bool mainThread, DelegateConnection* connection)
{
    return attach(int(Event::Canceled), mainThread, connection, std::move(handler), {}, {});
}

std::shared_ptr<AsyncTask> AsyncTask::onTimeout(Handler handler, bool mainThread, DelegateConnection* connection)
{
    return attach(int(Event::Timeout), mainThread, connection, std::move(handler), {}, {});
}

std::shared_ptr<AsyncTask> AsyncTask::onTerminated(Handler handler, bool mainThread, DelegateConnection* connection)
{
    return attach(int(Event::Terminated), mainThread, connection, std::move(handler), {}, {});
}

// The context overloads always deliver on the main thread, because whileAlive can check its guard
// reliably only there.
std::shared_ptr<AsyncTask> AsyncTask::onStarted(const QObject* context, Handler handler)
{
    return onStarted(whileAlive(context, std::move(handler), *d->service), true);
}

std::shared_ptr<AsyncTask> AsyncTask::onProgress(const QObject* context, ProgressHandler handler)
{
    return onProgress(whileAlive(context, std::move(handler), *d->service), true);
}

std::shared_ptr<AsyncTask> AsyncTask::onFinished(const QObject* context, Handler handler)
{
    return onFinished(whileAlive(context, std::move(handler), *d->service), true);
}

std::shared_ptr<AsyncTask> AsyncTask::onFailed(const QObject* context, Handler handler)
{
    return onFailed(whileAlive(context, std::move(handler), *d->service), true);
}

std::shared_ptr<AsyncTask> AsyncTask::onEnded(const QObject* context, EndHandler handler)
{
    return onEnded(whileAlive(context, std::move(handler), *d->service), true);
}

std::shared_ptr<AsyncTask> AsyncTask::onCanceled(const QObject* context, Handler handler)
{
    return onCanceled(whileAlive(context, std::move(handler), *d->service), true);
}

std::shared_ptr<AsyncTask> AsyncTask::onTerminated(const QObject* context, Handler handler)
{
    return onTerminated(whileAlive(context, std::move(handler), *d->service), true);
}

std::shared_ptr<AsyncTask> AsyncTask::onGiveUp(Handler handler)
{
    return attach(int(Event::GiveUp), false, nullptr, std::move(handler), {}, {});
}

// Calls the give-up handlers of an active task on the calling thread. The state stays as it is;
// what follows is up to the handlers.
void AsyncTask::giveUp()
{
    const auto self = shared_from_this();
    Batch direct;
    Batch onMain;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (!isActive(d->state))
            return;
        d->select(Event::GiveUp, direct, onMain);
    }
    invokeAll(direct, self, 0, false);
}

void AsyncTask::cancel()
{
    d->stop(Canceled, std::nullopt);
}

void AsyncTask::terminate()
{
    d->stop(Terminated, std::nullopt);
}

void AsyncTask::expire(quint64 run)
{
    d->stop(TimedOut, run);
}

void AsyncTask::setTimeout(int milliseconds)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->timeoutMs = milliseconds;
    // Before a start the value is only stored, and startRun schedules it. For a queued or running
    // task the timer is set now, bound to the current run.
    if (milliseconds > 0 && (d->state == Queued || d->state == Running))
        d->service->scheduleTimeout(weak_from_this(), d->run, milliseconds);
}

bool AsyncTask::isCancelRequested() const
{
    return d->cancelRequested.load(std::memory_order_acquire);
}

void AsyncTask::reportProgress(int progress)
{
    const auto self = shared_from_this();
    Batch direct;
    Batch onMain;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        // Drops reports from a body whose run was stopped, including while a restarted run is
        // still queued behind it.
        if (d->state != Running)
            return;
        d->progress = progress;
        d->select(Event::Progress, direct, onMain);
    }
    invokeAll(direct, self, progress, false);
    d->post(self, std::move(onMain), progress, false, {});
}

int AsyncTask::getProgress() const
{
    return d->progress.load();
}

AsyncTask::State AsyncTask::getState() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->state;
}

bool AsyncTask::isRunning() const
{
    return isActive(getState());
}

bool AsyncTask::isEnded() const
{
    return isEndState(getState());
}

bool AsyncTask::isFinished() const
{
    return getState() == Finished;
}

bool AsyncTask::isTerminated() const
{
    return getState() == Terminated;
}

std::exception_ptr AsyncTask::getStoredException() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->failure;
}

void AsyncTask::throwStoredException() const
{
    if (const auto failure = getStoredException())
        std::rethrow_exception(failure);
}

void AsyncTask::addMaintainedObject(std::shared_ptr<QObject> object, bool releaseOnMainThread)
{
    if (!object)
        return;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (!isEndState(d->state)) {
            (releaseOnMainThread ? d->maintainedOnMain : d->maintained).push_back(std::move(object));
            return;
        }
    }
    // Already ended: released at once.
    if (releaseOnMainThread)
        d->post(nullptr, Batch(), 0, false, ObjectList{std::move(object)});
}

void AsyncTask::setDescription(const QString& description)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->description = description;
}

QString AsyncTask::getDescription() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->description;
}

std::shared_ptr<AsyncTask> AsyncTask::runUnmanaged(std::optional<Priority> priority)
{
    auto self = shared_from_this();
    startRun(priority, false);
    return self;
}

std::shared_ptr<AsyncTask> AsyncTask::runManaged(AbstractTaskManager* manager, std::optional<Priority> priority)
{
    // The manager gets only a weak reference; the pool job is what keeps a queued task alive.
    manager->addManagedTaskBase(weak_from_this(), true, ManagedTaskBehaviour::CancelOnExit);
    return runUnmanaged(priority);
}

// Runs the body on the calling thread where possible. If the task is already active it waits for
// that run instead, and if an older body is still executing the new run goes to the pool and is
// waited for.
std::shared_ptr<AsyncTask> AsyncTask::runSync(bool rethrow, std::optional<Priority> priority)
{
    auto self = shared_from_this();
    const quint64 run = startRun(priority, true);
    d->waitDone(run);
    if (rethrow) {
        std::exception_ptr failure;
        {
            std::lock_guard<std::mutex> lock(d->mutex);
            // Only a failure of this very run is rethrown; a cancelled, timed-out or rejected run
            // returns normally, so callers must check the state.
            if (d->run == run && d->state == Failed)
                failure = d->failure;
        }
        if (failure)
            std::rethrow_exception(failure);
    }
    return self;
}

void AsyncTask::initialize() {}

void AsyncTask::runCore(Priority priority)
{
    QThreadPool* pool = d->service->pool();
    pool->start(new Runner(shared_from_this(), currentRun(), pool), priority);
}

// Call with the task's lock held. The service is called under that lock, so its retire and
// countTransition must not use task methods that lock, such as getState.
void AsyncTask::setState(const State& state)
{
    const State previous = d->state;
    d->state = state;
    if (isActive(previous) && !isActive(state))
        d->service->retire(this);
    // Passes the changes in running and active counts: Queued to Running gives +1 and 0, Running
    // to Finishing -1 and 0, Running to Canceled -1 and -1.
    d->service->countTransition(int(state == Running) - int(previous == Running),
                                int(isActive(state)) - int(isActive(previous)));
}

quint64 AsyncTask::currentRun() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->run;
}

quint64 AsyncTask::startRun(std::optional<Priority> priority, bool inlineBody)
{
    if (!d->initialized.load(std::memory_order_acquire)) {
        static std::mutex initMutex;
        std::lock_guard<std::mutex> lock(initMutex);
        if (!d->initialized.load(std::memory_order_relaxed)) {
            // Called without the task's lock because overrides attach handlers, as AsyncFunction
            // does, and attach locks. The mutex above is shared by all tasks, so an override must
            // not make the first start of another task.
            initialize();
            d->initialized.store(true, std::memory_order_release);
        }
    }
    // No priority means 0, and values outside the range are cut: 50 becomes 20.
    const Priority effective = std::clamp(priority.value_or(0), -20, 20);
    const auto self = shared_from_this();
    std::unique_lock<std::mutex> lock(d->mutex);
    if (isActive(d->state))
        return d->run;
    const quint64 run = ++d->run;
    d->failure = nullptr;
    d->progress = 0;
    if (!d->service->admit(this)) {
        // A refused run ends as Rejected without having been queued. Ended handlers hear of it
        // with success false, Failed handlers do not. endLocked also releases the lock.
        d->endLocked(lock, self, Rejected, run);
        return run;
    }
    setState(Queued);
    if (d->timeoutMs > 0)
        d->service->scheduleTimeout(weak_from_this(), run, d->timeoutMs);
    // Possible only after a stop: the old run has ended, yet its body has not returned.
    const bool deferred = d->hasBody && d->bodyActive;
    if (deferred) {
        d->submitDeferred = true;
        d->deferredPriority = effective;
    }
    lock.unlock();
    if (deferred)
        return run;
    if (inlineBody && d->hasBody)
        executeBody(run);
    else
        runCore(effective);
    return run;
}

bool AsyncTask::markRunning(quint64 run)
{
    const auto self = shared_from_this();
    Batch direct;
    Batch onMain;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (run != d->run || d->state != Queued)
            return false;
        // Cleared here and not in startRun, because the stopped body of an earlier run may still
        // be polling the flag while this run waits.
        d->cancelRequested = false;
        setState(Running);
        d->select(Event::Started, direct, onMain);
    }
    // Direct started handlers finish before the body begins; AsyncFunction relies on this to reset
    // hasResult.
    invokeAll(direct, self, 0, false);
    d->post(self, std::move(onMain), 0, false, {});
    return true;
}

void AsyncTask::executeBody(quint64 run)
{
    const auto self = shared_from_this();
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        // A job left over from a stopped run ends here, as does a second job for a run that has
        // already begun.
        if (run != d->run || d->state != Queued)
            return;
        d->bodyActive = true;
    }
    d->service->countBody(1);
    std::exception_ptr failure;
    if (markRunning(run)) {
        try {
            if (!d->body(self))
                failure = std::make_exception_ptr(std::runtime_error("Task failed without an exception."));
        } catch (...) {
            failure = std::current_exception();
        }
    }
    std::optional<Priority> resubmit;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        // Cleared before completeRun, whose handlers may restart the task. Such a restart must
        // submit itself, as the deferred request is read only once, just below.
        d->bodyActive = false;
        if (d->submitDeferred) {
            d->submitDeferred = false;
            resubmit = d->deferredPriority;
        }
    }
    d->service->countBody(-1);
    completeRun(run, failure);
    // runCore reads the current run number, so if the deferred run was itself stopped and
    // replaced, the newest one is submitted.
    if (resubmit)
        runCore(*resubmit);
}

void AsyncTask::completeRun(quint64 run, std::exception_ptr failure)
{
    const auto self = shared_from_this();
    std::unique_lock<std::mutex> lock(d->mutex);
    // Cancelled, timed out or terminated meanwhile: the late outcome is dropped.
    if (run != d->run || d->state != Running)
        return;
    if (!failure) {
        setState(Finishing);
        lock.unlock();
        // A direct Finished handler that throws turns success into failure: the Failed handlers
        // run next, Ended handlers get false and the task ends as Failed. Main-thread handlers
        // come later, so their exceptions are only logged.
        failure = d->runPhase(self, run, Event::Finished, true, true);
        lock.lock();
    }
    if (failure) {
        d->failure = failure;
        setState(Failing);
        lock.unlock();
        d->runPhase(self, run, Event::Failed, false, false);
        lock.lock();
    }
    const bool success = !failure;
    lock.unlock();
    d->runPhase(self, run, Event::Ended, success, false);
    lock.lock();
    // Delivers direct handlers attached since the last phase, then the main-thread ones, which see
    // only the final outcome.
    d->endLocked(lock, self, success ? Finished : Failed, run);
}

// Inserts at the head of a list threaded through the tasks themselves, so linking and unlinking
// need no allocation or search. A task already listed is left alone, which keeps the links intact.
void AsyncTask::linkActive(AsyncTask*& head, AsyncTask* task)
{
    Private& links = *task->d;
    if (links.listed)
        return;
    links.listed = true;
    links.previousActive = nullptr;
    links.nextActive = head;
    if (head)
        head->d->previousActive = task;
    head = task;
}

void AsyncTask::unlinkActive(AsyncTask*& head, AsyncTask* task)
{
    Private& links = *task->d;
    if (!links.listed)
        return;
    links.listed = false;
    if (links.previousActive)
        links.previousActive->d->nextActive = links.nextActive;
    else
        head = links.nextActive;
    if (links.nextActive)
        links.nextActive->d->previousActive = links.previousActive;
}

AsyncTask* AsyncTask::nextActive(AsyncTask* task)
{
    return task->d->nextActive;
}

// Either returns the current state because the run is already done, and then never calls the
// callback, or returns nothing and leaves the callback for endLocked. Both tests happen under the
// lock, so an ending cannot slip between them.
std::optional<AsyncTask::State> AsyncTask::whenRunDone(quint64 run, std::function<void(State)> callback)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    if (d->doneRun >= run)
        return d->state;
    d->doneCallbacks.emplace_back(run, std::move(callback));
    return std::nullopt;
}

} // namespace qorb::common
