#include "sarvik/common/CallbackCommonBase.h"

#include "qorb/common/Delegate.h"
#include "qorb/common/WorkerBlockScope.h"
#include "sarvik/common/CommonLogging.h"

#include <QDebug>
#include <QObject>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <set>

namespace sarvik::common {

// Shared with the context object's destroyed handler, which may outlive the
// callback.
struct CallbackCommonBase::State
{
    mutable std::mutex contextLock;
    QObject* context = nullptr;
    bool contextDestroyed = false;
    QMetaObject::Connection destroyedConnection;

    mutable std::mutex stateLock;
    bool removed = false;
    qorb::common::Delegate<> cleanupActions;

    std::mutex runningLock;
    std::condition_variable runningChanged;
    std::set<quint64> running;
    std::atomic<quint64> lastMarker{0};

    void setRunning(quint64 marker, bool on)
    {
        {
            std::lock_guard<std::mutex> lock(runningLock);
            if (on) {
                running.insert(marker);
                return;
            }
            running.erase(marker);
        }
        runningChanged.notify_all();
    }

    // A delivery that can no longer run must not keep its caller waiting.
    void releaseWaiters()
    {
        {
            std::lock_guard<std::mutex> lock(runningLock);
            running.clear();
        }
        runningChanged.notify_all();
    }

    void onContextDestroyed()
    {
        {
            std::lock_guard<std::mutex> lock(contextLock);
            contextDestroyed = true;
            context = nullptr;
        }
        releaseWaiters();
    }
};

namespace {

quint64 addressOf(const void* object)
{
    return static_cast<quint64>(reinterpret_cast<quintptr>(object));
}

// Deliveries that Qt runs from its event loop must not throw into it.
void runQueuedJob(const std::function<void()>& job)
{
    try {
        job();
    } catch (const std::exception& e) {
        qCWarning(lcVexaCommon) << "Callback function failed:" << e.what();
    } catch (...) {
        qCWarning(lcVexaCommon) << "Callback function failed with an unknown exception.";
    }
}

} // namespace

CallbackCommonBase::CallbackCommonBase(const QUuid& token, QObject* context)
    : _token(token), _state(std::make_shared<State>())
{
    setContext(context);
}

CallbackCommonBase::~CallbackCommonBase()
{
    std::lock_guard<std::mutex> lock(_state->contextLock);
    QObject::disconnect(_state->destroyedConnection);
}

QUuid CallbackCommonBase::getToken() const
{
    return _token;
}

bool CallbackCommonBase::isRemoved() const
{
    std::lock_guard<std::mutex> lock(_state->stateLock);
    return _state->removed;
}

qorb::common::DelegateConnection CallbackCommonBase::addCleanup(std::function<void()> action)
{
    auto guarded = [action = std::move(action)] {
        try {
            action();
        } catch (const std::exception& e) {
            qCWarning(lcVexaCommon) << "Callback clean-up action failed:" << e.what();
        }
    };
    {
        std::lock_guard<std::mutex> lock(_state->stateLock);
        if (!_state->removed)
            return _state->cleanupActions.add(std::move(guarded));
    }
    // Already cleaned up: a late link still has to take effect.
    guarded();
    return {};
}

bool CallbackCommonBase::removeCleanup(const qorb::common::DelegateConnection& connection)
{
    qorb::common::DelegateConnection handle = connection;
    const bool connected = handle.isConnected();
    handle.disconnect();
    return connected;
}

void CallbackCommonBase::doCleanup()
{
    if (!markRemoved())
        return;
    _state->releaseWaiters();
    runCleanupActions();
    clearFunction();
}

QObject* CallbackCommonBase::getContext() const
{
    std::lock_guard<std::mutex> lock(_state->contextLock);
    return _state->context;
}

bool CallbackCommonBase::isContextDestroyed() const
{
    std::lock_guard<std::mutex> lock(_state->contextLock);
    return _state->contextDestroyed;
}

void CallbackCommonBase::setContext(QObject* context)
{
    std::lock_guard<std::mutex> lock(_state->contextLock);
    QObject::disconnect(_state->destroyedConnection);
    _state->context = context;
    _state->contextDestroyed = false;
    if (!context)
        return;
    std::weak_ptr<State> weak = _state;
    _state->destroyedConnection = QObject::connect(context, &QObject::destroyed, [weak] {
        if (const auto state = weak.lock())
            state->onContextDestroyed();
    });
}

void CallbackCommonBase::cleanupWithOther(std::weak_ptr<ICallback> other)
{
    std::weak_ptr<ICallback> self = weak_from_this();
    addCleanup([other] {
        if (const auto callback = other.lock())
            callback->doCleanup();
    });
    if (const auto callback = other.lock()) {
        callback->addCleanup([self] {
            if (const auto me = self.lock())
                me->doCleanup();
        });
    }
}

void CallbackCommonBase::clean(const std::function<void()>& lastStep)
{
    if (markRemoved()) {
        _state->releaseWaiters();
        runCleanupActions();
    }
    if (lastStep)
        lastStep();
}

std::unique_lock<std::mutex> CallbackCommonBase::lockState() const
{
    return std::unique_lock<std::mutex>(_state->stateLock);
}

bool CallbackCommonBase::isRemovedLocked() const
{
    return _state->removed;
}

bool CallbackCommonBase::checkContextAlive() const
{
    {
        std::lock_guard<std::mutex> lock(_state->contextLock);
        if (!_state->contextDestroyed)
            return true;
    }
    qCWarning(lcVexaCommon) << "Callback not called because its context object has already been destroyed."
                            << addressOf(this) << " - token: " << _token;
    return false;
}

void CallbackCommonBase::deliver(std::function<void()> job, bool cleanup)
{
    const auto keepAlive = shared_from_this();
    QObject* context = nullptr;
    {
        std::lock_guard<std::mutex> lock(_state->contextLock);
        // Destroyed since the check: the function must not run on this thread instead.
        if (_state->contextDestroyed)
            return;
        context = _state->context;
    }
    if (!context) {
        job();
    } else {
        const quint64 marker = ++_state->lastMarker;
        setRunning(marker, true);
        postToContext(std::move(job), marker);
        waitWhileRunning(marker);
    }
    if (cleanup)
        doCleanup();
}

void CallbackCommonBase::postToContext(std::function<void()> job, quint64 marker)
{
    std::unique_lock<std::mutex> lock(_state->contextLock);
    QObject* context = _state->context;
    if (!context || _state->contextDestroyed) {
        lock.unlock();
        setRunning(marker, false);
        return;
    }
    if (context->thread() != QThread::currentThread()) {
        // Posted under the context lock: the destroyed handler either ran
        // before (we saw it) or runs after and releases this marker, while Qt
        // discards the queued call.
        QMetaObject::invokeMethod(
            context,
            [self = shared_from_this(), state = _state, job = std::move(job), marker] {
                if (!self->isRemoved())
                    runQueuedJob(job);
                state->setRunning(marker, false);
            },
            Qt::QueuedConnection);
        return;
    }
    lock.unlock();
    struct Done
    {
        CallbackCommonBase* self;
        quint64 marker;
        ~Done() { self->setRunning(marker, false); }
    } done{this, marker};
    if (!isRemoved())
        job();
}

void CallbackCommonBase::setRunning(quint64 marker, bool running)
{
    _state->setRunning(marker, running);
}

void CallbackCommonBase::waitWhileRunning(quint64 marker)
{
    qorb::common::WorkerBlockScope lend;
    std::unique_lock<std::mutex> lock(_state->runningLock);
    _state->runningChanged.wait(lock, [this, marker] { return _state->running.count(marker) == 0; });
}

bool CallbackCommonBase::markRemoved()
{
    std::lock_guard<std::mutex> lock(_state->stateLock);
    if (_state->removed)
        return false;
    _state->removed = true;
    return true;
}

void CallbackCommonBase::runCleanupActions()
{
    _state->cleanupActions.invoke();
    _state->cleanupActions.clear();
}

} // namespace sarvik::common
