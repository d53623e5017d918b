/*
 * Serves the filter data set to clients and tells them when it changes. Listeners register through
 * tasks that put weak references to their callbacks into a shared State. The first change listener
 * makes State subscribe to the store's hub, and removing the last one ends that. A hub signal is
 * turned into a FilterEntityChanges, dropped if empty, and otherwise delivered to the live
 * callbacks. Full loads are limited by a cooldown for each caller, and invalidation is pushed to a
 * separate set of listeners.
 */
#include "sarvik/backend/FilterCacheCoreService.h"

#include "sarvik/backend/BulkDataReader.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/EntitySignalHub.h"
#include "sarvik/backend/ListenerCallback.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/IHistoric.h"
#include "sarvik/db/Relation.h"

#include <QHash>
#include <QUuid>

#include <mutex>

namespace sarvik::backend {

using common::Callback;
using common::FilterEntityChanges;
using common::RelationChange;
using Hub = EntitySignalHub;

namespace {

using Entities = QList<std::shared_ptr<db::Entity>>;
using Relations = QList<common::RelationWithKeys>;

// Closed, not deleted: the historic change that comes with it says so.
bool isClosed(const std::shared_ptr<db::Entity>& entity)
{
    // A type that is not historic gives a null cast and so never counts as closed.
    const auto* historic = dynamic_cast<const db::IHistoric*>(entity.get());
    return historic && historic->isHistoricEnded();
}

// For Removed, only ids are reported, grouped by type, and closed entities are left out. Other
// kinds put clones into the data set. A Removed signal holding just one closed entity therefore
// yields an empty change, which publish() drops.
FilterEntityChanges entityChanges(int kind, const Entities& entities)
{
    FilterEntityChanges changes;
    changes.dataset_ = std::make_shared<common::DataSet>();
    common::DataSet::EntitySet changed;
    for (const auto& entity : entities) {
        if (kind != Hub::Removed)
            changed << entity->clone();
        else if (!isClosed(entity))
            changes.deletedEntities_[entity->getType()] << entity->getId();
    }
    changes.dataset_->addEntities(changed);
    return changes;
}

// A moved record is unlinked from its old entities and linked to the new ones.
FilterEntityChanges relationChanges(int kind, db::RelationType type, const Relations& relations)
{
    FilterEntityChanges changes;
    changes.dataset_ = std::make_shared<common::DataSet>();
    for (const auto& record : relations) {
        if (kind != Hub::Moved) {
            // The cast relies on the hub's Linked and Unlinked having the same numbers as those of
            // RelationChange.
            changes.relationChanges_[RelationChange(kind)] << record;
            continue;
        }
        // One Moved record becomes two entries, an Unlinked with the old keys and a Linked with
        // the new ones. Without an old relation the keys start out empty, and a fresh relation of
        // the signalled type is put in, so the Unlinked entry still has a relation object.
        common::RelationWithKeys old = record.getOldRelation() ? *record.getOldRelation() : common::RelationWithKeys();
        if (!old.relation)
            old.relation = db::createRelation(type);
        changes.relationChanges_[RelationChange::Unlinked] << old;
        changes.relationChanges_[RelationChange::Linked]
            << common::RelationWithKeys(record.relation, record.firstId, record.secondId);
    }
    return changes;
}

// Needs dataset_ to be set, which both builders above do even when they have nothing to report.
bool isEmpty(const FilterEntityChanges& changes)
{
    return changes.dataset_->getEntities().isEmpty() && changes.deletedEntities_.isEmpty()
        && changes.relationChanges_.isEmpty();
}

// Returns strong references, so the callbacks stay alive after the caller releases the lock, and
// erases expired or removed entries on the way. The caller must hold the mutex that guards the
// hash.
template <typename T>
QList<std::shared_ptr<T>> liveOf(QHash<QUuid, std::weak_ptr<T>>& listeners)
{
    QList<std::shared_ptr<T>> live;
    for (auto it = listeners.begin(); it != listeners.end();) {
        if (auto callback = it->lock(); callback && !callback->isRemoved()) {
            live << callback;
            ++it;
        } else {
            it = listeners.erase(it);
        }
    }
    return live;
}

} // namespace

// Shared with the hub's handlers and the callbacks' clean-ups, which may
// outlive the service.
struct FilterCacheCoreService::State : std::enable_shared_from_this<State>
{
    std::shared_ptr<StoreEntityService> store;
    BackendClock clock;
    // Entity and relation subscriptions are separate at the hub, so each has its own token to end
    // it with.
    const QUuid entityToken = QUuid::createUuid();
    const QUuid relationToken = QUuid::createUuid();

    // Guards the three hashes and the subscribed flag. It is not recursive, so code that already
    // holds it must not call a method that locks it.
    std::mutex mutex;
    // Weak, so that being registered here does not keep a callback alive.
    QHash<QUuid, std::weak_ptr<Callback<FilterEntityChanges>>> changeListeners;
    QHash<QUuid, std::weak_ptr<Callback<void>>> invalidationListeners;
    // Time of the last accepted load in milliseconds since the epoch, by caller key.
    QHash<QString, qint64> lastLoads;
    bool subscribed = false;

    State(std::shared_ptr<StoreEntityService> s, BackendClock c) : store(std::move(s)), clock(std::move(c)) {}

    // Throws if this caller's last accepted load is less than CooldownMs ago. Expired entries are
    // erased first, so a key still present is within its cooldown: exactly CooldownMs later
    // passes, one millisecond earlier is refused. A refused call leaves the stored time alone and
    // does not prolong the wait.
    void startCooldown(const common::CallerContext& context)
    {
        // The prefixes keep a user name from colliding with a token of the same text.
        const QString key = context.token.isEmpty() ? QLatin1String("name:") + context.userName
                                                    : QLatin1String("token:") + context.token;
        const qint64 now = clock().toMSecsSinceEpoch();
        std::lock_guard<std::mutex> lock(mutex);
        for (auto it = lastLoads.begin(); it != lastLoads.end();)
            it = now - it.value() >= CooldownMs ? lastLoads.erase(it) : std::next(it);
        if (lastLoads.contains(key))
            throw common::APIException(common::APIException::CooldownActive,
                                       QStringLiteral("The filter data was loaded moments ago."));
        lastLoads.insert(key, now);
    }

    // The hub takes snapshots for these types only while someone listens.
    void setSubscribed(bool wanted)
    {
        // The caller must hold the mutex. Without a hub the flag stays as it was, so a later call
        // tries again.
        Hub* hub = store->hub();
        if (!hub || wanted == subscribed)
            return;
        subscribed = wanted;
        if (!wanted) {
            hub->unsubscribe(entityToken);
            hub->unsubscribe(relationToken);
            return;
        }
        // The hub keeps the handlers, so a strong reference there would keep State alive as long
        // as the subscription. shared_from_this() needs State to be owned by a shared_ptr, as the
        // service's constructor arranges.
        const std::weak_ptr<State> weak = shared_from_this();
        const auto& selection = BulkDataReader::filterData();
        hub->subscribeEntities(entityToken, selection.entities, common::ConstantPredicate::All,
                               Hub::Persisted | Hub::Updated | Hub::Removed | Hub::HistoricChanged,
                               [weak](int kind, db::EntityType, const Entities& entities) {
                                   if (const auto state = weak.lock())
                                       state->publish(entityChanges(kind, entities));
                               });
        hub->subscribeRelations(relationToken, selection.relations, common::ConstantPredicate::All,
                                Hub::Linked | Hub::Unlinked | Hub::Moved,
                                [weak](int kind, db::RelationType type, const Relations& relations) {
                                    if (const auto state = weak.lock())
                                        state->publish(relationChanges(kind, type, relations));
                                });
    }

    // A second callback with the same token replaces the first. Inserting and subscribing under
    // one lock keeps the flag in step with the hash.
    void addChangeListener(const std::shared_ptr<Callback<FilterEntityChanges>>& callback)
    {
        std::lock_guard<std::mutex> lock(mutex);
        changeListeners.insert(callback->getToken(), callback);
        setSubscribed(true);
    }

    void removeChangeListener(const QUuid& token)
    {
        std::lock_guard<std::mutex> lock(mutex);
        changeListeners.remove(token);
        // Ends the hub subscription once the last change listener is gone; otherwise this changes
        // nothing.
        setSubscribed(!changeListeners.isEmpty());
    }

    // Each listener gets a data set of its own: what is served is prepared per operator.
    void publish(const FilterEntityChanges& changes)
    {
        if (isEmpty(changes))
            return;
        QList<std::shared_ptr<Callback<FilterEntityChanges>>> live;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The lock covers just the snapshot. isLive() may clean a callback up, and the
            // clean-up registered in listenCacheChanged() takes this same mutex, so delivering
            // under the lock could deadlock.
            live = liveOf(changeListeners);
        }
        for (const auto& callback : live) {
            if (!ListenerCallback::isLive(callback))
                continue;
            // The copy still points to the same data set, hence the clone on the next line.
            FilterEntityChanges own = changes;
            own.dataset_ = changes.dataset_->clone();
            callback->call(own);
        }
    }

    QList<std::shared_ptr<Callback<void>>> invalidationTargets()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return liveOf(invalidationListeners);
    }
};

FilterCacheCoreService::FilterCacheCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                               std::shared_ptr<StoreEntityService> store, BackendClock clock)
    : FilterCacheAPIServiceBase(std::move(taskService)),
      _state(std::make_shared<State>(std::move(store), std::move(clock)))
{
}

// Unsubscribes explicitly because queued tasks may still hold State, so it need not end here.
// setSubscribed() expects the lock.
FilterCacheCoreService::~FilterCacheCoreService()
{
    std::lock_guard<std::mutex> lock(_state->mutex);
    _state->setSubscribed(false);
}

std::shared_ptr<qorb::common::AsyncTask> FilterCacheCoreService::listenCacheInvalidated(
    std::shared_ptr<Callback<void>> callback, common::CallerContext)
{
    // The task holds State rather than the service, so it does not depend on the service still
    // existing when it runs. A null callback is reported by the task, not by this call.
    return makeCoreTask(*_taskService, [state = _state, callback] {
        ListenerCallback::require(callback);
        const QUuid token = callback->getToken();
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->invalidationListeners.insert(token, callback);
        }
        // The clean-up takes the token by value and State weakly, so a callback holds neither
        // itself nor State alive through it.
        callback->addCleanup([weak = std::weak_ptr<State>(state), token] {
            if (const auto state = weak.lock()) {
                std::lock_guard<std::mutex> lock(state->mutex);
                state->invalidationListeners.remove(token);
            }
        });
    });
}

std::shared_ptr<qorb::common::AsyncTask> FilterCacheCoreService::listenCacheChanged(
    std::shared_ptr<Callback<FilterEntityChanges>> callback, common::CallerContext)
{
    return makeCoreTask(*_taskService, [state = _state, callback] {
        ListenerCallback::require(callback);
        const QUuid token = callback->getToken();
        // Unlike the invalidation listeners, this may also start the hub subscription, and the
        // matching clean-up may end it.
        state->addChangeListener(callback);
        callback->addCleanup([weak = std::weak_ptr<State>(state), token] {
            if (const auto state = weak.lock())
                state->removeChangeListener(token);
        });
    });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
FilterCacheCoreService::getDataForFilterCache(common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [state = _state, context] {
        // The cooldown starts before the read, so a read that fails counts too, and a second
        // request made during a long read is refused.
        state->startCooldown(context);
        return BulkDataReader::read(*state->store, BulkDataReader::filterData());
    });
}

void FilterCacheCoreService::invalidate()
{
    // Targets are collected on the caller's thread, so listeners registered after this point miss
    // this invalidation. With none, no task is made.
    const auto targets = _state->invalidationTargets();
    if (targets.isEmpty())
        return;
    // The caller does not wait for the listeners.
    makeCoreTask(*_taskService, [targets] {
        // Checked again here, since a callback can be removed between the snapshot and the task's
        // run.
        for (const auto& callback : targets) {
            if (ListenerCallback::isLive(callback))
                callback->call();
        }
    })->runUnmanaged();
}

} // namespace sarvik::backend
