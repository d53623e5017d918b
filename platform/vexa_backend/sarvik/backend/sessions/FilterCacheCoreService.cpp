#include "sarvik/backend/sessions/FilterCacheCoreService.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/sessions/ListenerRegistry.h"
#include "sarvik/backend/records/RelationMoves.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/IHistoric.h"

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
    const auto* historic = dynamic_cast<const db::IHistoric*>(entity.get());
    return historic && historic->isHistoricEnded();
}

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

FilterEntityChanges relationChanges(int kind, db::RelationType type, const Relations& relations)
{
    FilterEntityChanges changes;
    changes.dataset_ = std::make_shared<common::DataSet>();
    for (const auto& part : asLinks(kind, type, relations, Hub::Linked | Hub::Unlinked)) {
        // No empty entries: a change without records is not published.
        if (!part.second.isEmpty())
            changes.relationChanges_[RelationChange(part.first)] << part.second;
    }
    return changes;
}

bool isEmpty(const FilterEntityChanges& changes)
{
    return changes.dataset_->getEntities().isEmpty() && changes.deletedEntities_.isEmpty()
        && changes.relationChanges_.isEmpty();
}

} // namespace

// Shared with the hub's handlers and the callbacks' clean-ups, which may
// outlive the service.
struct FilterCacheCoreService::State : std::enable_shared_from_this<State>
{
    using ChangeListeners = ListenerRegistry<FilterEntityChanges>;
    using InvalidationListeners = ListenerRegistry<void>;

    std::shared_ptr<StoreEntityService> store;
    BackendClock clock;
    const QUuid entityToken = QUuid::createUuid();
    const QUuid relationToken = QUuid::createUuid();
    const QUuid reloadToken = QUuid::createUuid();
    std::shared_ptr<ChangeListeners> changeListeners;
    const std::shared_ptr<InvalidationListeners> invalidationListeners = std::make_shared<InvalidationListeners>();
    bool subscribed = false; // under the change listeners' lock

    std::mutex cooldownMutex;
    QHash<QString, qint64> lastLoads;

    State(std::shared_ptr<StoreEntityService> s, BackendClock c) : store(std::move(s)), clock(std::move(c)) {}
    ~State()
    {
        setSubscribed(false);
        if (Hub* hub = store->hub())
            hub->unsubscribe(reloadToken);
    }

    static std::shared_ptr<State> create(std::shared_ptr<StoreEntityService> store, BackendClock clock)
    {
        auto state = std::make_shared<State>(std::move(store), std::move(clock));
        state->changeListeners = std::make_shared<ChangeListeners>([weak = std::weak_ptr(state)](int count) {
            if (const auto state = weak.lock())
                state->setSubscribed(count > 0);
        });
        // Missed changes cannot be applied one by one: every cache loads anew.
        if (Hub* hub = state->store->hub()) {
            hub->subscribeReload(state->reloadToken, [weak = std::weak_ptr(state)] {
                if (const auto state = weak.lock())
                    state->invalidateAll();
            });
        }
        return state;
    }

    void startCooldown(const common::CallerContext& context)
    {
        const QString key = context.token.isEmpty() ? QLatin1String("name:") + context.userName
                                                    : QLatin1String("token:") + context.token;
        const qint64 now = clock().toMSecsSinceEpoch();
        std::lock_guard<std::mutex> lock(cooldownMutex);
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
        Hub* hub = store->hub();
        if (!hub || wanted == subscribed)
            return;
        subscribed = wanted;
        if (!wanted) {
            hub->unsubscribe(entityToken);
            hub->unsubscribe(relationToken);
            return;
        }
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

    // On the hub's thread, as the changes are told.
    void invalidateAll()
    {
        for (const auto& callback : invalidationListeners->all()) {
            if (ListenerCallback::isLive(callback))
                callback->call();
        }
    }

    // Each listener gets a data set of its own: what is served is prepared per operator.
    void publish(const FilterEntityChanges& changes)
    {
        if (isEmpty(changes))
            return;
        for (const auto& callback : changeListeners->all()) {
            if (!ListenerCallback::isLive(callback))
                continue;
            FilterEntityChanges own = changes;
            own.dataset_ = changes.dataset_->clone();
            callback->call(own);
        }
    }
};

FilterCacheCoreService::FilterCacheCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                               std::shared_ptr<StoreEntityService> store, BackendClock clock)
    : FilterCacheAPIServiceBase(std::move(taskService)), _state(State::create(std::move(store), std::move(clock)))
{
}

FilterCacheCoreService::~FilterCacheCoreService() = default;

std::shared_ptr<qorb::common::AsyncTask>
FilterCacheCoreService::listenCacheInvalidated(std::shared_ptr<Callback<void>> callback, common::CallerContext)
{
    return makeCoreTask(*_taskService,
                        [listeners = _state->invalidationListeners, callback] { listeners->add(callback); });
}

std::shared_ptr<qorb::common::AsyncTask>
FilterCacheCoreService::listenCacheChanged(std::shared_ptr<Callback<FilterEntityChanges>> callback,
                                           common::CallerContext)
{
    return makeCoreTask(*_taskService, [listeners = _state->changeListeners, callback] { listeners->add(callback); });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
FilterCacheCoreService::getDataForFilterCache(common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [state = _state, context] {
        state->startCooldown(context);
        return BulkDataReader::read(*state->store, BulkDataReader::filterData());
    });
}

void FilterCacheCoreService::invalidate()
{
    ListenerCallback::callSoon(*_taskService, _state->invalidationListeners->all());
}

} // namespace sarvik::backend
