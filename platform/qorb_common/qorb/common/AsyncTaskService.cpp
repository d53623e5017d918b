/*
 * Builds plain, no-op and composite tasks, owns their worker pool and posts main-thread calls to a
 * dispatcher object. A starting task passes admit, which links it into the active list unless
 * shutdown has begun, and leaves the list through retire. Shutdown cancels what is linked, then
 * waits for the task and body counters to reach zero. Count changes collapse into one posted call
 * that ends in emitCounts. The mutex guards the active list, the shutdown flag and the creation of
 * the timer thread; the counters are atomic.
 */
#include "qorb/common/AsyncTaskService.h"

#include "qorb/common/CompositeTask.h"
#include "qorb/common/MainThreadCall.h"
#include "qorb/common/NoOpTask.h"
#include "qorb/common/WorkerBlockScope.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMetaMethod>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace qorb::common {

namespace {

// Receives the posted main-thread calls.
class Dispatcher : public QObject
{
public:
    bool event(QEvent* event) override
    {
        // Other events must reach QObject: the deleteLater calls that retire a dispatcher arrive
        // here as events too.
        if (event->type() != MainThreadCall::eventType())
            return QObject::event(event);
        static_cast<MainThreadCall*>(event)->run();
        return true;
    }
};

class CountsCall : public MainThreadCall
{
public:
    explicit CountsCall(std::weak_ptr<AsyncTaskService> service) : _service(std::move(service)) {}

    void run() override
    {
        // The call may still be queued when the service dies, so it holds only a weak reference
        // and then does nothing.
        if (const auto service = _service.lock())
            QMetaObject::invokeMethod(service.get(), "emitCounts", Qt::DirectConnection);
    }

private:
    std::weak_ptr<AsyncTaskService> _service;
};

void dropQueuedCalls()
{
    // A null receiver matches every object in the calling thread's queue, so no dispatcher has to
    // be known here.
    QCoreApplication::removePostedEvents(nullptr, MainThreadCall::eventType());
}

// Qt deletes what is left in a going application's queue while it holds the
// queue's lock, and the objects a call releases may post as they go (a
// widget's running animation does): the calls go before, from its post routine.
void dropQueuedCallsAtTheEnd()
{
    static std::mutex mutex;
    // A QPointer turns null when its application dies, so a later application at the same address
    // still gets its own routine, while several services under one application register it once.
    static QPointer<QCoreApplication> registeredWith;
    const std::lock_guard<std::mutex> lock(mutex);
    QCoreApplication* application = QCoreApplication::instance();
    if (application && registeredWith != application) {
        registeredWith = application;
        qAddPostRoutine(dropQueuedCalls);
    }
}

} // namespace

struct AsyncTaskService::Private
{
    // A raw pointer, because the destructor must choose between deleting at once and deleting
    // later.
    QThreadPool* pool = new QThreadPool;
    std::atomic<QObject*> dispatcher{nullptr};
    std::atomic<QThread*> mainThread{nullptr};

    mutable std::mutex mutex;
    // Started, unended tasks, linked through the tasks themselves so that
    // starting and ending allocate nothing.
    AsyncTask* activeHead = nullptr;
    bool shuttingDown = false;

    std::atomic<int> running{0};
    std::atomic<int> active{0};
    // Counted apart from active tasks: a cancelled task has ended while its body may still run,
    // and shutdown waits for both.
    std::atomic<int> bodies{0};
    std::atomic<bool> countsPending{false};
    // Kept here: QObject::isSignalConnected takes a lock shared by all workers.
    std::atomic<int> countListeners{0};
    int emittedRunning = 0;
    int emittedActive = 0;

    QThread* timerThread = nullptr;
    QObject* timerContext = nullptr;

    // Creates the timer thread on first use, under the lock so that concurrent callers share one.
    // The context moves there before the thread starts, and timers made on it fire there.
    QObject* timers()
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!timerThread) {
            timerThread = new QThread;
            timerThread->setObjectName(QStringLiteral("qorb task timers"));
            timerContext = new QObject;
            timerContext->moveToThread(timerThread);
            timerThread->start();
        }
        return timerContext;
    }

    void stopTimers()
    {
        if (!timerThread)
            return;
        timerThread->quit();
        // The last reference to the service may be dropped inside a timer callback. The thread
        // cannot wait for itself, so both objects are deleted once it has finished.
        if (QThread::currentThread() == timerThread) {
            QObject::connect(timerThread, &QThread::finished, timerContext, &QObject::deleteLater);
            QObject::connect(timerThread, &QThread::finished, timerThread, &QObject::deleteLater);
            return;
        }
        timerThread->wait();
        delete timerContext;
        delete timerThread;
    }
};

AsyncTaskService::AsyncTaskService(QObject* parent) : QObject(parent), d(std::make_unique<Private>())
{
    // With 2 ideal threads the pool gets 8, with 16 it gets 32.
    d->pool->setMaxThreadCount(std::max(8, 2 * QThread::idealThreadCount()));
    const auto* app = QCoreApplication::instance();
    setMainThread(app ? app->thread() : QThread::currentThread());
    dropQueuedCallsAtTheEnd();
    // A service that outlives the application (one its last owners keep to
    // the process's end) lets its idle workers go with it: none is left
    // waiting while the process ends.
    if (app)
        connect(app, &QObject::destroyed, d->pool, [pool = d->pool] { pool->waitForDone(1000); });
}

AsyncTaskService::~AsyncTaskService()
{
    d->stopTimers();
    // Deleting a pool waits for its workers, so a worker of this pool that destroys the service
    // would wait for itself; the deletion is left to the pool's own thread.
    if (WorkerBlockScope::currentPool() == d->pool)
        d->pool->deleteLater();
    else
        delete d->pool;
    QObject* dispatcher = d->dispatcher.load();
    if (dispatcher->thread() == QThread::currentThread())
        delete dispatcher;
    else
        dispatcher->deleteLater();
}

std::shared_ptr<AsyncTask> AsyncTaskService::createTask(std::function<void(std::shared_ptr<AsyncTask>)> body)
{
    auto task = std::make_shared<AsyncTask>(shared_from_this(), [body = std::move(body)](std::shared_ptr<AsyncTask> t) {
        // A body without a result counts as successful when it returns, so it can fail the run
        // only by throwing.
        body(std::move(t));
        return true;
    });
    addTask(task);
    return task;
}

std::shared_ptr<AsyncTask> AsyncTaskService::createNoOpTask()
{
    auto task = std::make_shared<NoOpTask>(shared_from_this());
    addTask(task);
    return task;
}

std::shared_ptr<AsyncTask> AsyncTaskService::createSequence(QList<std::shared_ptr<AsyncTask>> tasks)
{
    auto task = std::make_shared<CompositeTask>(shared_from_this(), CompositeTask::Mode::Sequence, std::move(tasks));
    addTask(task);
    return task;
}

std::shared_ptr<AsyncTask> AsyncTaskService::createParallel(QList<std::shared_ptr<AsyncTask>> tasks)
{
    auto task = std::make_shared<CompositeTask>(shared_from_this(), CompositeTask::Mode::Parallel, std::move(tasks));
    addTask(task);
    return task;
}

void AsyncTaskService::setMainThread(QThread* thread)
{
    // A fresh dispatcher is moved there; the old one finishes its queue first.
    auto* dispatcher = new Dispatcher;
    dispatcher->moveToThread(thread);
    d->mainThread = thread;
    // Swapped first, so new posts go to the new dispatcher. The deletion is queued behind the
    // calls already posted to the old one, which therefore still run.
    if (QObject* previous = d->dispatcher.exchange(dispatcher))
        previous->deleteLater();
}

QThread* AsyncTaskService::getMainThread() const
{
    return d->mainThread.load();
}

bool AsyncTaskService::shutdown(int timeoutMs, ShutdownWait wait)
{
    std::vector<std::shared_ptr<AsyncTask>> tasks;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->shuttingDown = true;
        for (AsyncTask* task = d->activeHead; task; task = AsyncTask::nextActive(task)) {
            // The list holds raw pointers. A task whose last owner has just let go cannot be
            // locked and is skipped; the others are kept alive for the loop below.
            if (auto alive = task->weak_from_this().lock())
                tasks.push_back(std::move(alive));
        }
    }
    // Done outside the lock, because a task that ends may call retire, which takes the same
    // non-recursive mutex.
    for (const auto& task : tasks) {
        if (task->isRunning())
            task->cancel();
    }
    tasks.clear();

    const auto settled = [this] { return d->active.load() == 0 && d->bodies.load() == 0; };
    // A timeout of 0 has expired at once, so only the present state is reported; -1 never expires.
    const QDeadlineTimer deadline(timeoutMs);
    // Without an application object no event loop can run: a start refused
    // before it exists only waits.
    if (wait == ShutdownWait::Block || !QCoreApplication::instance()) {
        while (!settled() && !deadline.hasExpired())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return settled();
    }
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (settled() || deadline.hasExpired())
            loop.quit();
    });
    // Checked before entering the loop, so a service that is already idle returns without pumping
    // any events.
    if (!settled() && !deadline.hasExpired()) {
        poll.start();
        loop.exec();
    }
    return settled();
}

void AsyncTaskService::setMaxThreadCount(int count)
{
    d->pool->setMaxThreadCount(count);
}

int AsyncTaskService::maxThreadCount() const
{
    return d->pool->maxThreadCount();
}

// Registers nothing and only reports whether starts are still accepted. The create functions
// ignore the result, so a task created during shutdown is still returned.
bool AsyncTaskService::addTask(std::shared_ptr<AsyncTask> task)
{
    Q_UNUSED(task)
    std::lock_guard<std::mutex> lock(d->mutex);
    return !d->shuttingDown;
}

bool AsyncTaskService::admit(AsyncTask* task)
{
    // Shutdown sets the flag and collects the list under this same lock, so a starting task is
    // either refused here or seen there.
    std::lock_guard<std::mutex> lock(d->mutex);
    if (d->shuttingDown)
        return false;
    AsyncTask::linkActive(d->activeHead, task);
    return true;
}

void AsyncTaskService::retire(AsyncTask* task)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    AsyncTask::unlinkActive(d->activeHead, task);
}

void AsyncTaskService::countTransition(int runningDelta, int activeDelta)
{
    if (runningDelta == 0 && activeDelta == 0)
        return;
    d->running += runningDelta;
    d->active += activeDelta;
    // If three changes arrive before the main thread gets to it, the first posts a call and the
    // other two only update the counters. Without listeners the pending flag stays untouched.
    if (d->countListeners.load(std::memory_order_relaxed) == 0 || d->countsPending.exchange(true))
        return;
    // One pending emission carries the latest counts.
    auto weak = weak_from_this();
    // Expired while the service is being destroyed: nothing can be emitted, and the flag is reset
    // because no call will clear it.
    if (weak.expired()) {
        d->countsPending = false;
        return;
    }
    post(new CountsCall(std::move(weak)));
}

void AsyncTaskService::connectNotify(const QMetaMethod& signal)
{
    if (signal == QMetaMethod::fromSignal(&AsyncTaskService::numberOfTasksChanged))
        ++d->countListeners;
}

void AsyncTaskService::disconnectNotify(const QMetaMethod& signal)
{
    // Qt may hold its connection lock here, so no QObject call is allowed. A
    // mass disconnection (invalid method) leaves the count high, which only
    // costs an emission nobody receives.
    if (signal == QMetaMethod::fromSignal(&AsyncTaskService::numberOfTasksChanged))
        --d->countListeners;
}

void AsyncTaskService::countBody(int delta)
{
    d->bodies += delta;
}

void AsyncTaskService::emitCounts()
{
    // Cleared before the counts are read: a change that comes after the read then posts a new call
    // instead of being lost.
    d->countsPending = false;
    const int running = d->running.load();
    const int active = d->active.load();
    // A task that started and ended between two emissions leaves the counts as last reported, so
    // nothing is emitted.
    if (running == d->emittedRunning && active == d->emittedActive)
        return;
    d->emittedRunning = running;
    d->emittedActive = active;
    emit numberOfTasksChanged(running, active);
}

void AsyncTaskService::post(QEvent* call)
{
    // The event queue takes ownership of the call, and calls to one dispatcher run in the order
    // posted.
    QCoreApplication::postEvent(d->dispatcher.load(), call);
}

void AsyncTaskService::scheduleTimeout(std::weak_ptr<AsyncTask> task, quint64 run, int milliseconds)
{
    QObject* context = d->timers();
    // A timer needs the event loop of its thread, which the caller may lack, so it is created on
    // the timer thread. The weak reference lets the task die before the timeout, and the run
    // number tells expire which start the timer belongs to.
    QMetaObject::invokeMethod(
        context,
        [context, task = std::move(task), run, milliseconds] {
            QTimer::singleShot(milliseconds, Qt::PreciseTimer, context, [task, run] {
                if (const auto alive = task.lock())
                    alive->expire(run);
            });
        },
        Qt::QueuedConnection);
}

QThreadPool* AsyncTaskService::pool() const
{
    return d->pool;
}

} // namespace qorb::common
