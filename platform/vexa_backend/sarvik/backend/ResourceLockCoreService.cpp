/*
 * Runs lock acquisition, renewal, release and queries as tasks over a ResourceLockStore and tells
 * subscribed callbacks when locks change. A mutating call first resolves its caller to a holder,
 * then publishes the touched entity types and the session token in a thread-local pointer while
 * the store works. The store's change notice leads to announce, which reads that record, picks the
 * interested listeners and calls them from a separate task. A repeating timer purges expired locks
 * without such a record, so no listener filter applies then. The listener table is shared between
 * tasks and guarded by its own mutex.
 */
#include "sarvik/backend/ResourceLockCoreService.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/ListenerCallback.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Callback.h"

#include <QHash>
#include <QTimer>
#include <QUuid>

#include <mutex>

namespace sarvik::backend {

using common::CallerContext;
using LockMap = ResourceLockStore::LockMap;

// What one mutating call touches, kept just for the length of that call so that announce can
// filter the listeners.
struct ResourceLockCoreService::Change
{
    QSet<int> types;
    QString sessionToken;

    bool concerns(const QList<db::EntityType>& wanted) const
    {
        // An empty list means no restriction: the loop finds nothing and the final test yields
        // true. With a non-empty list that test is false, so a change of type 3 does not concern a
        // listener that asked for 1 and 2.
        for (const auto type : wanted) {
            if (types.contains(int(type)))
                return true;
        }
        return wanted.isEmpty();
    }
};

// Shared with the callbacks' clean-ups, which may outlive the service.
struct ResourceLockCoreService::Listeners
{
    struct Listener
    {
        QString sessionToken;
        QList<db::EntityType> types;
        bool ignoreOwned = false;
        std::weak_ptr<common::Callback<void>> callback;

        bool wants(const Change* change) const
        {
            // Without a record the change has no known caller or types, as in the expiry sweep, so
            // neither the type list nor ignoreOwned can be applied.
            if (!change)
                return true;
            // An empty token never counts as the listener's own session, so a listener registered
            // without one hears of every change that matches its types.
            if (ignoreOwned && !sessionToken.isEmpty() && sessionToken == change->sessionToken)
                return false;
            return change->concerns(types);
        }
    };

    std::mutex mutex;
    QHash<QUuid, Listener> byToken;

    void remove(const QUuid& token)
    {
        std::lock_guard<std::mutex> lock(mutex);
        byToken.remove(token);
    }

    // Collects strong references under the mutex and leaves the calling to announce, so a callback
    // that unsubscribes while it runs does not meet a held mutex. Entries whose callback has died
    // or been removed are dropped on the way.
    QList<std::shared_ptr<common::Callback<void>>> due(const Change* change)
    {
        QList<std::shared_ptr<common::Callback<void>>> out;
        std::lock_guard<std::mutex> lock(mutex);
        for (auto it = byToken.begin(); it != byToken.end();) {
            auto callback = it->callback.lock();
            if (!callback || callback->isRemoved()) {
                it = byToken.erase(it);
                continue;
            }
            if (it->wants(change))
                out << callback;
            ++it;
        }
        return out;
    }
};

// Thread-local because tasks may change locks on several threads at once, and each announcement
// must see the record of its own call.
thread_local const ResourceLockCoreService::Change* ResourceLockCoreService::_currentChange = nullptr;

ResourceLockCoreService::ResourceLockCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                 std::shared_ptr<StoreEntityService> store, SessionLookup sessions,
                                                 BackendClock clock)
    : ResourceLockServiceBase(std::move(taskService)), _store(std::move(store)), _sessions(std::move(sessions)),
      _locks(_store->connections(), _store->transactions()), _listeners(std::make_shared<Listeners>()),
      _sweep(std::make_unique<QTimer>())
{
    _locks.setClock([clock = std::move(clock)] { return clock().toMSecsSinceEpoch(); });
    _changed = _locks.onChanged([this] { announce(_currentChange); });
    _sweep->setInterval(SweepIntervalMs);
    QObject::connect(_sweep.get(), &QTimer::timeout, [this] {
        // A tick that comes before the store has a connection is skipped; the next one tries
        // again.
        if (_store->isConnectionSet())
            makeCoreTask(*_taskService, [this] { purgeExpired(); })->runUnmanaged();
    });
    // Queued: the program builds its backend before the application object,
    // and a timer can only start once the thread has an event dispatcher.
    QMetaObject::invokeMethod(_sweep.get(), qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

ResourceLockCoreService::~ResourceLockCoreService()
{
    // The timer goes first, so that no new sweep starts once the change notice is cut.
    _sweep.reset();
    _changed.disconnect();
}

ResourceLockStore::Holder ResourceLockCoreService::holderOf(const CallerContext& context) const
{
    // Without a token every anonymous caller would share one holder's locks.
    if (context.token.isEmpty())
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    // Without a session lookup the name in the context is taken as given. With one, the name comes
    // from the session, and a token that has no session is refused.
    if (!_sessions)
        return {context.token, context.userName};
    const auto name = _sessions(context);
    if (!name)
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    return {context.token, *name};
}

// Runs fn with the change record published for this thread. Locks on two doors and one reader give
// a record with two types, since the set drops duplicates. The record lives on this stack frame,
// so fn must do its work before it returns.
template <typename Fn>
auto ResourceLockCoreService::changing(const LockMap& locks, const ResourceLockStore::Holder& holder, Fn fn)
{
    Change change;
    change.sessionToken = holder.token;
    for (auto it = locks.begin(); it != locks.end(); ++it)
        change.types.insert(int(it.key().entityType));
    // Puts the previous pointer back even when fn throws; otherwise a later announcement on this
    // thread would read a dead stack object.
    struct Scope
    {
        const Change* outer;
        ~Scope() { _currentChange = outer; }
    } scope{_currentChange};
    _currentChange = &change;
    return fn();
}

void ResourceLockCoreService::announce(const Change* change)
{
    emit getMeta()->locksChanged();
    const auto due = _listeners->due(change);
    if (due.isEmpty())
        return;
    // The changing call does not wait for the listeners.
    makeCoreTask(*_taskService, [due] {
        for (const auto& callback : due) {
            // A callback may have been removed between being collected and this task's run, so it
            // is checked again.
            if (ListenerCallback::isLive(callback))
                callback->call();
        }
    })->runUnmanaged();
}

std::shared_ptr<qorb::common::AsyncFunction<bool>> ResourceLockCoreService::acquireLocks(LockMap locks,
                                                                                        CallerContext context)
{
    return makeCoreFunction<bool>(*_taskService, [this, locks, context] {
        // The holder is resolved before the record is published or a lock is touched, so a refused
        // caller changes nothing.
        const auto holder = holderOf(context);
        return changing(locks, holder, [&] { return _locks.acquire(locks, holder); });
    });
}

std::shared_ptr<qorb::common::AsyncFunction<bool>> ResourceLockCoreService::renewLocksIfPossible(
    LockMap locks, CallerContext context)
{
    return makeCoreFunction<bool>(*_taskService, [this, locks, context] {
        const auto holder = holderOf(context);
        return changing(locks, holder, [&] { return _locks.renew(locks, holder); });
    });
}

std::shared_ptr<qorb::common::AsyncTask> ResourceLockCoreService::releaseLocks(LockMap locks, CallerContext context)
{
    return makeCoreTask(*_taskService, [this, locks, context] {
        const auto holder = holderOf(context);
        changing(locks, holder, [&] { _locks.release(locks, holder); });
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QSet<QPair<QString, QString>>>>
ResourceLockCoreService::getConcurrentLockOwnerNames(LockMap locks, CallerContext context)
{
    // holderOf runs here too, so even asking who holds conflicting locks needs a token and, where
    // a lookup exists, a session.
    return makeCoreFunction<QSet<QPair<QString, QString>>>(
        *_taskService, [this, locks, context] { return _locks.conflictingHolders(locks, holderOf(context)); });
}

std::shared_ptr<qorb::common::AsyncTask> ResourceLockCoreService::listenLocksChanged(
    QString token, std::shared_ptr<common::Callback<void>> callback, QList<db::EntityType> entityTypes,
    bool ignoreOwnedLocks)
{
    return makeCoreTask(*_taskService, [listeners = _listeners, token, callback, entityTypes, ignoreOwnedLocks] {
        ListenerCallback::require(callback);
        const QUuid key = callback->getToken();
        {
            // Keyed by the callback's token, so registering the same callback again replaces its
            // earlier filter. The block ends before addCleanup because the clean-up takes the same
            // mutex, which is not recursive.
            std::lock_guard<std::mutex> lock(listeners->mutex);
            listeners->byToken.insert(key, {token, entityTypes, ignoreOwnedLocks, callback});
        }
        callback->addCleanup([weak = std::weak_ptr<Listeners>(listeners), key] {
            if (const auto listeners = weak.lock())
                listeners->remove(key);
        });
    });
}

std::shared_ptr<qorb::common::AsyncTask> ResourceLockCoreService::stopListenLocksChanged(
    std::shared_ptr<common::Callback<void>> callback)
{
    // A null callback, or one that is not in the table, is passed over without an error.
    return makeCoreTask(*_taskService, [listeners = _listeners, callback] {
        if (callback)
            listeners->remove(callback->getToken());
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QMap<int, QString>>> ResourceLockCoreService::getLocks(
    db::EntityType entityType)
{
    return makeCoreFunction<QMap<int, QString>>(*_taskService,
                                                [this, entityType] { return _locks.locksOf(entityType); });
}

void ResourceLockCoreService::purgeExpired()
{
    _locks.purgeExpired();
}

} // namespace sarvik::backend
