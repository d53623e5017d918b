/*
 * Hands committed changes to callbacks on one dedicated thread. publish() appends a Commit to a
 * queue; run() takes commits from the front one at a time and passes each to deliver(), which
 * tests its batches against a copy of the subscription list and calls the matching handlers with
 * no lock held. The subscribe methods build a Subscription, fill in one handler and put it in
 * place of what the token had before. The query methods read the same list, so a committer can ask
 * what is worth loading before it publishes. One mutex guards the queue, the flags and the list.
 */
#include "sarvik/backend/store/changes/EntitySignalHub.h"

#include "sarvik/backend/store/BackendCoreLogging.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/db/Entity.h"
#include "sarvik/db/ModelDescriptors.h"

#include <QLoggingCategory>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>

namespace sarvik::backend {

namespace {
// Held by shared pointer in the list and in the copies deliver() works on, so removing it from the
// list doesn't destroy it under a delivery that is still using it.
struct Subscription
{
    QUuid token;
    // Says how to read types and kinds: as entity types and EntityKind bits, or else as relation
    // types and RelationKind bits. A reload subscription has false here too, with both left empty.
    bool forEntities = true;
    bool snapshots = true;
    QList<int> types;
    common::Predicate predicate;
    // A bit mask: Persisted | Updated is 3, which lets a batch of kind 2 through and stops one of
    // kind 4. Zero matches no batch.
    int kinds = 0;
    EntitySignalHub::EntityHandler entityHandler;
    EntitySignalHub::RelationHandler relationHandler;
    EntitySignalHub::ReloadHandler reloadHandler;
    // Atomic because unsubscribe() clears it under the mutex while deliver() reads it without.
    std::atomic<bool> active{true};

    Subscription(const QUuid& t, bool entities, const QList<int>& ts, const common::Predicate& p, int k)
        : token(t), forEntities(entities), types(ts), predicate(p), kinds(k)
    {
    }
};

template <typename Type>
QList<int> typeIds(const QList<Type>& types)
{
    QList<int> ids;
    for (auto type : types)
        ids << int(type);
    return ids;
}

// Accepts base itself and what derives from it. A type the model has no descriptor for matches
// only its own id.
bool isTypeOf(int type, int base)
{
    const auto* descriptor = db::ModelDescriptors::getLatestModelDescriptor()->entityByTypeId(type);
    return descriptor ? descriptor->isA(base) : type == base;
}

// Keeps one failing subscriber from stopping the rest: an exception that left run() would end the
// process, so it is logged here and delivery goes on with the next handler.
template <typename Handler>
void guarded(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        qCWarning(lcVexaBackendCore) << "Entity change subscriber failed:" << e.what();
    } catch (...) {
        qCWarning(lcVexaBackendCore) << "Entity change subscriber failed";
    }
}

} // namespace

struct EntitySignalHub::State
{
    mutable std::mutex mutex;
    // Serves two kinds of waiter, the delivery thread waiting for work and waitUntilDelivered()
    // waiting for none, hence notify_all() throughout.
    mutable std::condition_variable changed;
    std::deque<Commit> queue;
    // True from the moment a commit leaves the queue until its handlers have returned; an empty
    // queue alone doesn't mean that everything was delivered.
    bool busy = false;
    bool stopping = false;
    QList<std::shared_ptr<Subscription>> subscriptions;

    void add(std::shared_ptr<Subscription> subscription)
    {
        std::lock_guard<std::mutex> lock(mutex);
        subscriptions << std::move(subscription);
    }

    // Callers walk the copy without the mutex. A handler may therefore subscribe or unsubscribe
    // from inside a delivery, which would deadlock on this non-recursive mutex if it were still
    // held.
    QList<std::shared_ptr<Subscription>> snapshot() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return subscriptions;
    }
};

EntitySignalHub::EntitySignalHub() : _state(std::make_shared<State>())
{
    _thread = QThread::create([this] { run(); });
    _thread->setObjectName(QStringLiteral("vexa-signal-hub"));
    _thread->start();
}

// Commits still queued are dropped, but the one being delivered runs to its end first.
EntitySignalHub::~EntitySignalHub()
{
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        _state->stopping = true;
        if (!_state->queue.empty())
            qCInfo(lcVexaBackendCore) << "Dropping" << _state->queue.size() << "undelivered commits";
        _state->queue.clear();
    }
    _state->changed.notify_all();
    // Must precede the delete and the release of the members, since run() uses _state until it
    // returns. There is no time limit, so a handler that never returns blocks here.
    _thread->wait();
    delete _thread;
}

void EntitySignalHub::subscribeEntities(const QUuid& token, const QList<db::EntityType>& types,
                                        const common::Predicate& predicate, int kinds, EntityHandler handler)
{
    auto subscription = std::make_shared<Subscription>(token, true, typeIds(types), predicate, kinds);
    // Set before add(): once in the list, the subscription can be picked up by the delivery thread
    // at any moment.
    subscription->entityHandler = std::move(handler);
    // Whatever the token had goes first, of whichever sort: a token used for entities and then for
    // relations keeps only the relations.
    unsubscribe(token);
    _state->add(std::move(subscription));
}

void EntitySignalHub::subscribeTypes(const QUuid& token, const QList<db::EntityType>& types, int kinds,
                                     EntityHandler handler)
{
    auto subscription =
        std::make_shared<Subscription>(token, true, typeIds(types), common::ConstantPredicate::All, kinds);
    // Makes deliver() skip the entity tests, and wantsEntities() pass over this subscription while
    // wantsNotice() still counts it.
    subscription->snapshots = false;
    subscription->entityHandler = std::move(handler);
    unsubscribe(token);
    _state->add(std::move(subscription));
}

void EntitySignalHub::subscribeRelations(const QUuid& token, const QList<db::RelationType>& types,
                                         const common::Predicate& predicate, int kinds, RelationHandler handler)
{
    auto subscription = std::make_shared<Subscription>(token, false, typeIds(types), predicate, kinds);
    subscription->relationHandler = std::move(handler);
    unsubscribe(token);
    _state->add(std::move(subscription));
}

void EntitySignalHub::subscribeReload(const QUuid& token, ReloadHandler handler)
{
    // No types and no kinds, so the batch loops in deliver() never reach this subscription, whose
    // entity and relation handlers are empty.
    auto subscription = std::make_shared<Subscription>(token, false, QList<int>{}, common::ConstantPredicate::All, 0);
    subscription->reloadHandler = std::move(handler);
    unsubscribe(token);
    _state->add(std::move(subscription));
}

// Returns whether the token had a subscription. Clearing active matters as much as the removal: a
// delivery under way holds its own copy of the list and checks the flag before each handler call.
bool EntitySignalHub::unsubscribe(const QUuid& token)
{
    std::lock_guard<std::mutex> lock(_state->mutex);
    bool found = false;
    // Backwards, so that removeAt() shifts only entries already looked at.
    for (int i = _state->subscriptions.size() - 1; i >= 0; --i) {
        if (_state->subscriptions.at(i)->token == token) {
            _state->subscriptions.at(i)->active = false;
            _state->subscriptions.removeAt(i);
            found = true;
        }
    }
    return found;
}

int EntitySignalHub::subscriptionCount() const
{
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _state->subscriptions.size();
}

bool EntitySignalHub::wantsEntities(db::EntityType type) const
{
    for (const auto& subscription : _state->snapshot()) {
        if (!subscription->forEntities || !subscription->snapshots)
            continue;
        for (int subscribed : subscription->types) {
            if (isTypeOf(int(type), subscribed))
                return true;
        }
    }
    return false;
}

// Lists each context once, in subscription order, however many subscribers share it. A context of
// 0 means that the predicate looks at the record alone, so nothing has to be loaded for it.
QList<db::HandleType> EntitySignalHub::relatedWanted(db::RelationType type) const
{
    QList<db::HandleType> handles;
    for (const auto& subscription : _state->snapshot()) {
        const db::HandleType context = subscription->predicate.getContext();
        if (!subscription->forEntities && int(context) != 0 && subscription->types.contains(int(type))
            && !handles.contains(context))
            handles << context;
    }
    return handles;
}

bool EntitySignalHub::wantsNotice(db::EntityType type) const
{
    for (const auto& subscription : _state->snapshot()) {
        if (!subscription->forEntities)
            continue;
        for (int subscribed : subscription->types) {
            if (isTypeOf(int(type), subscribed))
                return true;
        }
    }
    return false;
}

void EntitySignalHub::publish(Commit commit)
{
    if (commit.isEmpty())
        return;
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        // After the destructor has begun nothing may be queued, as run() leaves without draining
        // the queue.
        if (_state->stopping)
            return;
        _state->queue.push_back(std::move(commit));
    }
    _state->changed.notify_all();
}

void EntitySignalHub::publishReload()
{
    Commit commit;
    commit.reload = true;
    publish(std::move(commit));
}

// Returns false when the time runs out first. Called from a handler it can only time out, because
// busy stays true until that handler returns. Commits published during the wait are waited for as
// well.
bool EntitySignalHub::waitUntilDelivered(int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(_state->mutex);
    return _state->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                    [this] { return _state->queue.empty() && !_state->busy; });
}

const QThread* EntitySignalHub::deliveryThread() const
{
    return _thread;
}

void EntitySignalHub::run()
{
    for (;;) {
        Commit commit;
        {
            std::unique_lock<std::mutex> lock(_state->mutex);
            _state->changed.wait(lock, [this] { return _state->stopping || !_state->queue.empty(); });
            // Checked before the queue, so stopping wins over pending commits.
            if (_state->stopping)
                return;
            commit = std::move(_state->queue.front());
            _state->queue.pop_front();
            // Set under the same lock as the pop; otherwise a waiter could see an empty queue and
            // an idle thread while the commit is still in hand.
            _state->busy = true;
        }
        deliver(commit);
        {
            std::lock_guard<std::mutex> lock(_state->mutex);
            _state->busy = false;
        }
        _state->changed.notify_all();
    }
}

void EntitySignalHub::deliver(const Commit& commit)
{
    // Taken once per commit: a subscriber added during delivery starts with the next commit, while
    // one removed is held back by its active flag.
    const auto subscriptions = _state->snapshot();
    // Reload handlers run before the handlers for batches of the same commit.
    if (commit.reload) {
        for (const auto& subscription : subscriptions) {
            if (subscription->reloadHandler && subscription->active)
                guarded([&] { subscription->reloadHandler(); });
        }
    }
    for (const auto& batch : commit.entities) {
        for (const auto& subscription : subscriptions) {
            if (!subscription->forEntities || !(subscription->kinds & batch.kind))
                continue;
            // The handler is told the subscribed type, not the batch's. A subscription to both a
            // base and a derived type is called twice for one batch of the derived type, once
            // under each.
            for (int type : subscription->types) {
                if (!subscription->snapshots) {
                    if (isTypeOf(int(batch.type), type) && subscription->active)
                        guarded([&] { subscription->entityHandler(batch.kind, db::EntityType(type), {}); });
                    continue;
                }
                QList<std::shared_ptr<db::Entity>> matched;
                for (const auto& entity : batch.entities) {
                    if (entity->isInstanceOf(db::EntityType(type)) && subscription->predicate.isSatisfiedBy(entity))
                        matched << entity;
                }
                if (!matched.isEmpty() && subscription->active)
                    guarded([&] { subscription->entityHandler(batch.kind, db::EntityType(type), matched); });
            }
        }
    }
    for (const auto& batch : commit.relations) {
        for (const auto& subscription : subscriptions) {
            if (subscription->forEntities || !(subscription->kinds & batch.kind)
                || !subscription->types.contains(int(batch.type)))
                continue;
            // Without a context the key is 0 and the list comes back empty; value(i) below then
            // gives null for each record, as it also does past the end of a shorter list.
            const auto related = batch.related.value(int(subscription->predicate.getContext()));
            QList<common::RelationWithKeys> matched;
            for (int i = 0; i < batch.relations.size(); ++i) {
                const auto& relation = batch.relations.at(i);
                // Entry i of related belongs to record i, so both lists must keep the same order.
                if (subscription->predicate.isSatisfiedBy(nullptr, relation.relation, related.value(i)))
                    matched << relation;
            }
            if (!matched.isEmpty() && subscription->active)
                guarded([&] { subscription->relationHandler(batch.kind, batch.type, matched); });
        }
    }
}

} // namespace sarvik::backend
