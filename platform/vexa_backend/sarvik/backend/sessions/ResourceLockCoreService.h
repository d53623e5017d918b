#pragma once

#include "sarvik/backend/store/BackendClock.h"
#include "sarvik/backend/sessions/ListenerRegistry.h"
#include "sarvik/backend/ResourceLockServiceBase.h"
#include "sarvik/backend/store/ResourceLockStore.h"

#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace sarvik::backend {

class StoreEntityService;

// Editing locks for the operators' sessions, kept in the store's lock table:
// a holder is the caller's session token with its operator's name, both as
// the sessions know them. Every change of the table (also a lock that
// expired) emits locksChanged and calls the listeners whose entity types it
// concerns; listening registers and finishes at once, and lasts until the
// listener's callback is cleaned up or stopped.
class ResourceLockCoreService : public ResourceLockServiceBase
{
public:
    // The operator's name of the live session of the context, or nothing.
    using SessionLookup = std::function<std::optional<QString>(const common::CallerContext& context)>;
    // How often expired locks are looked for, so that their end is announced.
    static constexpr int SweepIntervalMs = 10000;

    // A context without a live session is refused; the clock (the
    // runtime's) decides when locks expire. Construct it on a thread with an
    // event loop (the main thread) for the expiry sweep to run.
    ResourceLockCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                            std::shared_ptr<StoreEntityService> store, SessionLookup sessions, BackendClock clock);
    ~ResourceLockCoreService() override;

    std::shared_ptr<qorb::common::AsyncFunction<bool>> acquireLocks(ResourceLockStore::LockMap locks,
                                                                    common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<bool>> renewLocksIfPossible(ResourceLockStore::LockMap locks,
                                                                            common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> releaseLocks(ResourceLockStore::LockMap locks,
                                                          common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<QSet<QPair<QString, QString>>>>
    getConcurrentLockOwnerNames(ResourceLockStore::LockMap locks, common::CallerContext context) override;
    // Entity types empty: every change. ignoreOwnedLocks: not for changes
    // made with the token's own session.
    std::shared_ptr<qorb::common::AsyncTask> listenLocksChanged(QString token,
                                                                std::shared_ptr<common::Callback<void>> callback,
                                                                QList<db::EntityType> entityTypes,
                                                                bool ignoreOwnedLocks) override;
    // Ends the listening of the callback's token (the callback that listened
    // or another one with its token).
    std::shared_ptr<qorb::common::AsyncTask>
    stopListenLocksChanged(std::shared_ptr<common::Callback<void>> callback) override;
    std::shared_ptr<qorb::common::AsyncFunction<QMap<int, QString>>> getLocks(db::EntityType entityType) override;

    // Drops the expired locks now, as the sweep does every SweepIntervalMs.
    void purgeExpired();
    // Releases every lock of the session with the token, as it logs out.
    void releaseAllOf(const QString& sessionToken);

private:
    struct Change;
    struct Interest;
    using Listeners = ListenerRegistry<void, Interest>;

    ResourceLockStore::Holder holderOf(const common::CallerContext& context) const;
    // Runs fn with the change it makes known to the announcement of it.
    template <typename Fn>
    auto changing(const ResourceLockStore::LockMap& locks, const ResourceLockStore::Holder& holder, Fn fn);
    template <typename Fn>
    auto changing(const QSet<int>& types, const ResourceLockStore::Holder& holder, Fn fn);
    // change null: not known who changed what (an expiry).
    void announce(const Change* change);

    // What the calling thread is changing right now; the store announces
    // the change on that thread, right after the commit.
    static thread_local const Change* _currentChange;

    std::shared_ptr<StoreEntityService> _store;
    SessionLookup _sessions;
    std::shared_ptr<ResourceLockStore> _locks;
    qorb::common::DelegateConnection _changed;
    qorb::common::DelegateConnection _remoteChanged;
    std::shared_ptr<Listeners> _listeners;
    std::unique_ptr<QTimer> _sweep;
    const QUuid _reloaded = QUuid::createUuid();
};

} // namespace sarvik::backend
