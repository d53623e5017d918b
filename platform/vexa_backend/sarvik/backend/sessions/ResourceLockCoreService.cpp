/*
 * Runs the lock calls as core tasks on a ResourceLockStore and tells listeners when the lock table
 * changes. A changing call first turns its context into a holder, then runs the store operation
 * inside changing(), which leaves a description of the change in a thread-local pointer. The
 * store's change signal reads that pointer, and announce() picks the listeners it concerns.
 * Commits from the change feed and reloads after missed changes arrive through subscriptions of
 * their own. A timer queues the purge of expired locks.
 */
#include "sarvik/backend/sessions/ResourceLockCoreService.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/sessions/ListenerCallback.h"
#include "sarvik/backend/store/changes/ChangeFeed.h"
#include "sarvik/backend/store/changes/ChangeLog.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Callback.h"

#include <QTimer>
#include <QUuid>

#include <stdexcept>

namespace sarvik::backend {

using common::CallerContext;
using LockMap = ResourceLockStore::LockMap;

// What one change touched: its entity types as ints and the token of the session that made it,
// empty when the change came from the feed.
struct ResourceLockCoreService::Change
{
    QSet<int> types;
    QString sessionToken;

    bool concerns(const QList<db::EntityType>& wanted) const
    {
        // One shared type is enough. An empty wanted list skips the loop and counts as interest in
        // every type.
        for (const auto type : wanted) {
            if (types.contains(int(type)))
                return true;
        }
        return wanted.isEmpty();
    }
};

// What a listener wants to hear of.
struct ResourceLockCoreService::Interest
{
    QString sessionToken;
    QList<db::EntityType> types;
    bool ignoreOwned = false;

    bool wants(const Change* change) const
    {
        // Without a description nothing can be ruled out, so even a listener that ignores its own
        // changes is called.
        if (!change)
            return true;
        // Changes from the feed carry an empty token. Without the isEmpty() test, a listener that
        // registered with an empty token and ignoreOwned would take them for its own and miss
        // them.
        if (ignoreOwned && !sessionToken.isEmpty() && sessionToken == change->sessionToken)
            return false;
        return change->concerns(types);
    }
};

// Per thread, so that calls running side by side do not see each other's change. It is null
// outside changing(), which announce() takes as a change of unknown extent.
thread_local const ResourceLockCoreService::Change* ResourceLockCoreService::_currentChange = nullptr;

ResourceLockCoreService::ResourceLockCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                 std::shared_ptr<StoreEntityService> store, SessionLookup sessions,
                                                 BackendClock clock)
    : ResourceLockServiceBase(std::move(taskService)), _store(std::move(store)), _sessions(std::move(sessions)),
      _locks(std::make_shared<ResourceLockStore>(_store->connections(), _store->transactions(), std::move(clock),
                                                 &_store->changeLog())),
      _listeners(std::make_shared<Listeners>()), _sweep(std::make_unique<QTimer>())
{
    // holderOf() calls the lookup without testing it, so an empty one is refused here rather than
    // in the middle of a lock call.
    if (!_sessions)
        throw std::invalid_argument("Locks need the sessions that name their holders.");
    // The pointer is read when the signal fires, not when it is connected, so each announcement
    // gets the change that is under way at that moment.
    _changed = _locks->onChanged([this] { announce(_currentChange); });
    // Another workstation's lock changes, as of no session here.
    _remoteChanged = _store->changeFeed().onRemoteCommit([this](const QList<ChangeRecord>& commit) {
        Change change;
        for (const ChangeRecord& record : commit) {
            if (record.family == ChangeLog::LockFamily)
                change.types.insert(record.type);
        }
        // A commit without lock records leaves types empty. Announcing it would call the listeners
        // that want every type, although no lock changed.
        if (!change.types.isEmpty())
            announce(&change);
    });
    _sweep->setInterval(SweepIntervalMs);
    // A sweep already queued may still run after the service is gone.
    QObject::connect(_sweep.get(), &QTimer::timeout, [store = _store, locks = _locks, tasks = _taskService] {
        // A tick without a connection does nothing; the expired locks wait for a later one.
        if (store->isConnectionSet())
            makeCoreTask(*tasks, [locks] { locks->purgeExpired(); })->runUnmanaged();
    });
    // Queued: the program builds its backend before the application object,
    // and a timer can only start once the thread has an event dispatcher.
    QMetaObject::invokeMethod(_sweep.get(), qOverload<>(&QTimer::start), Qt::QueuedConnection);
    // After missed changes every listener reads the locks anew.
    if (EntitySignalHub* hub = _store->hub()) {
        // Weak pointers keep this subscription from holding the registry or the task service
        // alive; a reload that finds either gone does nothing. It calls all listeners, whatever
        // types they asked for.
        hub->subscribeReload(_reloaded,
                             [listeners = std::weak_ptr<Listeners>(_listeners),
                              tasks = std::weak_ptr<qorb::common::AsyncTaskService>(_taskService)] {
                                 const auto shared = listeners.lock();
                                 const auto service = tasks.lock();
                                 if (shared && service)
                                     ListenerCallback::callSoon(*service, shared->all());
                             });
    }
}

// The handlers behind _changed and _remoteChanged capture this, so they are disconnected before
// the members go. The lock store itself can live longer, as a queued sweep holds its own pointer
// to it.
ResourceLockCoreService::~ResourceLockCoreService()
{
    if (EntitySignalHub* hub = _store->hub())
        hub->unsubscribe(_reloaded);
    _sweep.reset();
    _changed.disconnect();
    _remoteChanged.disconnect();
}

// The tasks call this when they run, not when they are created, so a session that ended in between
// is refused with AccessDeniedException before any lock is touched.
ResourceLockStore::Holder ResourceLockCoreService::holderOf(const CallerContext& context) const
{
    const auto name = _sessions(context);
    if (!name)
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    return {context.token, *name};
}

template <typename Fn>
auto ResourceLockCoreService::changing(const QSet<int>& types, const ResourceLockStore::Holder& holder, Fn fn)
{
    Change change;
    change.sessionToken = holder.token;
    change.types = types;
    // Puts back the previous pointer rather than null, so that a nested changing() returns to the
    // outer change, also when fn throws. Declared after change, it is destroyed first, and the
    // pointer never outlasts what it points to.
    struct Scope
    {
        const Change* outer;
        ~Scope() { _currentChange = outer; }
    } scope{_currentChange};
    _currentChange = &change;
    return fn();
}

// Reduces the locks to their entity types: three locks on two types give a set of two.
template <typename Fn>
auto ResourceLockCoreService::changing(const LockMap& locks, const ResourceLockStore::Holder& holder, Fn fn)
{
    QSet<int> types;
    for (auto it = locks.begin(); it != locks.end(); ++it)
        types.insert(int(it.key().entityType));
    return changing(types, holder, std::move(fn));
}

// The Qt signal goes out for every change, whatever its types; the filter by interest applies to
// the callbacks alone.
void ResourceLockCoreService::announce(const Change* change)
{
    emit getMeta()->locksChanged();
    const auto due = _listeners->select([change](const Interest& interest) { return interest.wants(change); });
    ListenerCallback::callSoon(*_taskService, due);
}

std::shared_ptr<qorb::common::AsyncFunction<bool>> ResourceLockCoreService::acquireLocks(LockMap locks,
                                                                                         CallerContext context)
{
    return makeCoreFunction<bool>(*_taskService, [this, locks, context] {
        const auto holder = holderOf(context);
        // Expired locks end as a change of their own, not as this caller's.
        _locks->purgeExpired();
        // The lambda may capture by reference because changing() runs it before it returns.
        return changing(locks, holder, [&] { return _locks->acquire(locks, holder); });
    });
}

std::shared_ptr<qorb::common::AsyncFunction<bool>> ResourceLockCoreService::renewLocksIfPossible(LockMap locks,
                                                                                                 CallerContext context)
{
    return makeCoreFunction<bool>(*_taskService, [this, locks, context] {
        const auto holder = holderOf(context);
        // Purged outside changing(), as in acquireLocks, so that the end of an expired lock also
        // reaches listeners that ignore this session's own changes.
        _locks->purgeExpired();
        return changing(locks, holder, [&] { return _locks->renew(locks, holder); });
    });
}

std::shared_ptr<qorb::common::AsyncTask> ResourceLockCoreService::releaseLocks(LockMap locks, CallerContext context)
{
    return makeCoreTask(*_taskService, [this, locks, context] {
        const auto holder = holderOf(context);
        changing(locks, holder, [&] { _locks->release(locks, holder); });
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QSet<QPair<QString, QString>>>>
ResourceLockCoreService::getConcurrentLockOwnerNames(LockMap locks, CallerContext context)
{
    return makeCoreFunction<QSet<QPair<QString, QString>>>(
        *_taskService, [this, locks, context] { return _locks->conflictingHolders(locks, holderOf(context)); });
}

std::shared_ptr<qorb::common::AsyncTask>
ResourceLockCoreService::listenLocksChanged(QString token, std::shared_ptr<common::Callback<void>> callback,
                                            QList<db::EntityType> entityTypes, bool ignoreOwnedLocks)
{
    // Captures the registry and not this, so the task can still run once the service is gone.
    return makeCoreTask(*_taskService, [listeners = _listeners, token, callback, entityTypes, ignoreOwnedLocks] {
        listeners->add(callback, {token, entityTypes, ignoreOwnedLocks});
    });
}

std::shared_ptr<qorb::common::AsyncTask>
ResourceLockCoreService::stopListenLocksChanged(std::shared_ptr<common::Callback<void>> callback)
{
    return makeCoreTask(*_taskService, [listeners = _listeners, callback] {
        if (!callback)
            return;
        // The registry is searched by token, so a different callback object with the same token
        // ends the listening too.
        const QUuid token = callback->getToken();
        listeners->removeIf([&token](const QUuid& key, const Interest&) { return key == token; });
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QMap<int, QString>>>
ResourceLockCoreService::getLocks(db::EntityType entityType)
{
    return makeCoreFunction<QMap<int, QString>>(*_taskService,
                                                [this, entityType] { return _locks->locksOf(entityType); });
}

// Runs on the calling thread, not as a task. Called outside changing(), it leaves the change
// undescribed, so every listener hears of it.
void ResourceLockCoreService::purgeExpired()
{
    _locks->purgeExpired();
}

// Takes the token as it is, without holderOf(), so it needs no live session and leaves the
// holder's name empty.
void ResourceLockCoreService::releaseAllOf(const QString& sessionToken)
{
    const ResourceLockStore::Holder holder{sessionToken, QString()};
    // Asked before the release, as afterwards no held lock is left to tell the types. A session
    // without locks causes no announcement.
    const QSet<int> types = _locks->typesHeldBy(holder);
    if (!types.isEmpty())
        changing(types, holder, [&] { _locks->releaseAll(holder); });
}

} // namespace sarvik::backend
