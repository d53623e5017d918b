/*
 * Puts off the release of resource locks for a grace period, so that a caller who takes the same
 * resource again meanwhile keeps its lock without a gap. A release request is stored under an id
 * and a timer is started for it on the timer object's thread; when the timer fires, it takes the
 * entry out and passes it to the lock service. acquireLocks first strikes the wanted resources
 * from the caller's waiting releases, then goes to the service. The mutex in State guards the
 * entries and the grace period, and lock-service calls are made outside it.
 */
#include "sarvik/common/DelayedResourceLockService.h"

#include "sarvik/common/CommonLogging.h"
#include "sarvik/common/IResourceLockOperations.h"
#include "sarvik/common/IResourceLockService.h"

#include "qorb/common/AsyncTaskService.h"

#include <QDebug>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <map>
#include <optional>
#include <mutex>
#include <vector>

namespace sarvik::common {

namespace {

using LockMap = QMap<LockableResource, ResourceLockType>;

struct PendingRelease
{
    LockMap locks;
    CallerContext context;
};

// The two operations the delayed release needs, passed on to the service.
class LockServiceOperations : public IResourceLockOperations
{
public:
    explicit LockServiceOperations(std::shared_ptr<IResourceLockService> service) : service(std::move(service)) {}

    std::shared_ptr<qorb::common::AsyncFunction<bool>> acquireLocks(LockMap locks, CallerContext context) override
    {
        return service->acquireLocks(std::move(locks), std::move(context));
    }
    std::shared_ptr<qorb::common::AsyncTask> releaseLocks(LockMap locks, CallerContext context) override
    {
        return service->releaseLocks(std::move(locks), std::move(context));
    }

private:
    std::shared_ptr<IResourceLockService> service;
};

} // namespace

// Shared with the timers, which may fire after the service is gone.
struct DelayedResourceLockService::State
{
    std::shared_ptr<IResourceLockOperations> lockService;
    std::mutex mutex;
    int gracePeriodMs = DefaultGracePeriodMs;
    quint64 lastId = 0;
    std::map<quint64, PendingRelease> pending;

    quint64 add(PendingRelease release)
    {
        std::lock_guard<std::mutex> lock(mutex);
        pending.emplace(++lastId, std::move(release));
        return lastId;
    }

    // Compares the resource only, not the lock type. If A and B wait for release and the same
    // token acquires A, only B is released when the timer fires; an entry left without locks is
    // dropped, and its timer then finds nothing.
    void cancel(const QString& token, const LockMap& locks)
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->second.context.token == token) {
                for (auto resource = locks.keyBegin(); resource != locks.keyEnd(); ++resource)
                    it->second.locks.remove(*resource);
            }
            it = it->second.locks.isEmpty() ? pending.erase(it) : std::next(it);
        }
    }

    // An id takes that one entry, no id takes them all. Entries leave the map under the mutex, so
    // a timer and the destructor cannot both release the same one.
    std::vector<PendingRelease> take(std::optional<quint64> id)
    {
        std::vector<PendingRelease> taken;
        std::lock_guard<std::mutex> lock(mutex);
        for (auto it = pending.begin(); it != pending.end();) {
            if (id && it->first != *id) {
                ++it;
                continue;
            }
            taken.push_back(std::move(it->second));
            it = pending.erase(it);
        }
        return taken;
    }

    void release(const std::vector<PendingRelease>& releases) const
    {
        for (const auto& release : releases) {
            const auto task = lockService->releaseLocks(release.locks, release.context);
            if (!task)
                continue;
            task->onFailed(
                [](std::shared_ptr<qorb::common::AsyncTask>) { qCWarning(lcVexaCommon) << "Releasing locks failed."; },
                false);
            task->runUnmanaged();
        }
    }
};

DelayedResourceLockService::DelayedResourceLockService(std::shared_ptr<IResourceLockOperations> lockService,
                                                       std::shared_ptr<qorb::common::AsyncTaskService> taskService)
    : _state(std::make_shared<State>()), _timerContext(new QObject)
{
    _state->lockService = std::move(lockService);
    // Without a main thread the timer object stays on the constructing thread, whose event loop
    // must then run for the timers to fire.
    if (taskService && taskService->getMainThread())
        _timerContext->moveToThread(taskService->getMainThread());
}

DelayedResourceLockService::DelayedResourceLockService(std::shared_ptr<IResourceLockService> lockService,
                                                       std::shared_ptr<qorb::common::AsyncTaskService> taskService)
    : DelayedResourceLockService(std::make_shared<LockServiceOperations>(std::move(lockService)),
                                 std::move(taskService))
{
}

DelayedResourceLockService::~DelayedResourceLockService()
{
    _state->release(_state->take(std::nullopt));
    // A QObject may be deleted directly only on its own thread; from elsewhere the deletion is
    // left to that thread's event loop.
    if (_timerContext->thread() == QThread::currentThread())
        delete _timerContext;
    else
        _timerContext->deleteLater();
}

std::shared_ptr<qorb::common::AsyncFunction<bool>> DelayedResourceLockService::acquireLocks(LockMap locks,
                                                                                            CallerContext context)
{
    // Must come before the acquire, or a timer could release the lock just taken; it also reads
    // locks and context before they are moved from.
    _state->cancel(context.token, locks);
    return _state->lockService->acquireLocks(std::move(locks), std::move(context));
}

void DelayedResourceLockService::releaseLocksDelayed(LockMap locks, CallerContext context)
{
    if (locks.isEmpty())
        return;
    const quint64 id = _state->add({std::move(locks), std::move(context)});
    int gracePeriodMs = 0;
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        gracePeriodMs = _state->gracePeriodMs;
    }
    std::weak_ptr<State> weak = _state;
    QObject* timerContext = _timerContext;
    // A timer must be started on the thread its object lives in, and callers may be on another.
    // Both calls name the timer object as context, so they end with it, and the weak pointer keeps
    // a waiting timer from holding State alive.
    QMetaObject::invokeMethod(timerContext, [weak, id, gracePeriodMs, timerContext] {
        QTimer::singleShot(gracePeriodMs, timerContext, [weak, id] {
            if (const auto state = weak.lock())
                state->release(state->take(id));
        });
    });
}

void DelayedResourceLockService::setGracePeriod(int milliseconds)
{
    std::lock_guard<std::mutex> lock(_state->mutex);
    _state->gracePeriodMs = milliseconds;
}

} // namespace sarvik::common
