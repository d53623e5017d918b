#include "sarvik/backend/sessions/EntitySignalCoreService.h"

#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/records/RelationMoves.h"
#include "sarvik/backend/sessions/ListenerCallback.h"
#include "sarvik/backend/store/InvocationContext.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/db/Entity.h"

namespace sarvik::backend {

using common::Callback;
using common::Predicate;
using common::RelationWithKeys;
using Hub = EntitySignalHub;

namespace {

using Entities = QList<std::shared_ptr<db::Entity>>;
using Relations = QList<RelationWithKeys>;
using Pair = QPair<int, int>;

constexpr int LinkKinds = Hub::Linked | Hub::Unlinked;

// Whoever hears of links or unlinks also hears of the moves that are both.
int withMoves(int kinds)
{
    return (kinds & LinkKinds) ? kinds | Hub::Moved : kinds;
}

QList<int> idsOf(const Entities& entities)
{
    QList<int> ids;
    ids.reserve(entities.size());
    for (const auto& entity : entities)
        ids << entity->getId();
    return ids;
}

Pair pairOf(const RelationWithKeys& record)
{
    return {record.firstId, record.secondId};
}

QList<Pair> pairsOf(int kind, db::RelationType type, const Relations& relations, int wanted)
{
    QList<Pair> pairs;
    for (const auto& part : asLinks(kind, type, relations, wanted)) {
        for (const auto& record : part.second)
            pairs << pairOf(record);
    }
    return pairs;
}

template <typename T>
void deliver(const std::weak_ptr<Callback<T>>& weak, const T& value)
{
    const auto callback = weak.lock();
    if (ListenerCallback::isLive(callback))
        callback->call(value);
}

Hub::EntityHandler idsHandler(const EntitySignalCoreService::IdsCallback& callback)
{
    return [weak = std::weak_ptr(callback)](int, db::EntityType, const Entities& entities) {
        deliver(weak, idsOf(entities));
    };
}

Hub::RelationHandler pairsHandler(const EntitySignalCoreService::PairsCallback& callback, int wanted)
{
    return [weak = std::weak_ptr(callback), wanted](int kind, db::RelationType type, const Relations& relations) {
        deliver(weak, pairsOf(kind, type, relations, wanted));
    };
}

} // namespace

EntitySignalCoreService::EntitySignalCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                 std::shared_ptr<EntitySignalHub> hub,
                                                 SessionListenerQuota::Bound bound)
    : EntitySignalServiceBase(std::move(taskService)), _hub(std::move(hub)),
      _quota(std::make_shared<SessionListenerQuota>(std::move(bound)))
{
}

EntitySignalCoreService::~EntitySignalCoreService() = default;

std::shared_ptr<qorb::common::AsyncTask>
EntitySignalCoreService::subscribe(std::shared_ptr<common::ICallback> callback,
                                   std::function<void(Hub& hub, const QUuid& key)> subscription)
{
    return makeCoreTask(*_taskService, [hub = _hub, quota = _quota, callback, subscription] {
        ListenerCallback::require(callback);
        // The facade's call runs this on its own thread, for its caller.
        const auto caller = InvocationContext::caller();
        const QString session = caller ? caller->token : QString();
        quota->take(session);
        // A key of its own: the facade's relays carry their caller's token,
        // and one caller may listen several times with one callback.
        const QUuid key = QUuid::createUuid();
        subscription(*hub, key);
        callback->addCleanup([weak = std::weak_ptr<Hub>(hub), counted = std::weak_ptr(quota), key, session] {
            if (const auto hub = weak.lock())
                hub->unsubscribe(key);
            if (const auto quota = counted.lock())
                quota->release(session);
        });
    });
}

std::shared_ptr<qorb::common::AsyncTask>
EntitySignalCoreService::listenToEntities(std::shared_ptr<common::ICallback> callback, QList<db::EntityType> types,
                                          Predicate predicate, int kinds, Hub::EntityHandler handler)
{
    return subscribe(std::move(callback), [types, predicate, kinds, handler](Hub& hub, const QUuid& key) {
        hub.subscribeEntities(key, types, predicate, kinds, handler);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
EntitySignalCoreService::listenToRelations(std::shared_ptr<common::ICallback> callback, QList<db::RelationType> types,
                                           Predicate predicate, int kinds, Hub::RelationHandler handler)
{
    return subscribe(std::move(callback), [types, predicate, kinds, handler](Hub& hub, const QUuid& key) {
        hub.subscribeRelations(key, types, predicate, withMoves(kinds), handler);
    });
}

std::shared_ptr<qorb::common::AsyncTask>
EntitySignalCoreService::listenEntitiesPersisted(IdsCallback callback, db::EntityType entityType, Predicate predicate)
{
    return listenEntities(callback, entityType, predicate, common::EntityChange::Persisted);
}

std::shared_ptr<qorb::common::AsyncTask>
EntitySignalCoreService::listenEntitiesUpdated(IdsCallback callback, db::EntityType entityType, Predicate predicate)
{
    return listenEntities(callback, entityType, predicate, common::EntityChange::Updated);
}

std::shared_ptr<qorb::common::AsyncTask>
EntitySignalCoreService::listenEntitiesRemoving(IdsCallback callback, db::EntityType entityType, Predicate predicate)
{
    return listenEntities(callback, entityType, predicate, common::EntityChange::Removing);
}

std::shared_ptr<qorb::common::AsyncTask>
EntitySignalCoreService::listenEntitiesRemoved(IdsCallback callback, db::EntityType entityType, Predicate predicate)
{
    return listenEntities(callback, entityType, predicate, common::EntityChange::Removed);
}

std::shared_ptr<qorb::common::AsyncTask>
EntitySignalCoreService::listenEntitiesHistoricChanged(IdsCallback callback, db::EntityType entityType,
                                                       Predicate predicate)
{
    return listenToEntities(callback, {entityType}, predicate, Hub::HistoricChanged, idsHandler(callback));
}

std::shared_ptr<qorb::common::AsyncTask> EntitySignalCoreService::listenRelationLinked(PairsCallback callback,
                                                                                       db::RelationType relationType,
                                                                                       Predicate predicate)
{
    return listenRelation(callback, relationType, predicate, common::RelationChange::Linked);
}

std::shared_ptr<qorb::common::AsyncTask> EntitySignalCoreService::listenRelationUnlinked(PairsCallback callback,
                                                                                         db::RelationType relationType,
                                                                                         Predicate predicate)
{
    return listenRelation(callback, relationType, predicate, common::RelationChange::Unlinked);
}

std::shared_ptr<qorb::common::AsyncTask>
EntitySignalCoreService::listenRelationHistoricChanged(PairsCallback callback, db::RelationType relationType,
                                                       Predicate predicate)
{
    const int kinds = Hub::RelationHistoricChanged;
    return listenToRelations(callback, {relationType}, predicate, kinds, pairsHandler(callback, kinds));
}

std::shared_ptr<qorb::common::AsyncTask> EntitySignalCoreService::listenRelationChanged(PairChangesCallback callback,
                                                                                        db::RelationType relationType,
                                                                                        Predicate predicate)
{
    auto handler = [weak = std::weak_ptr(callback)](int kind, db::RelationType type, const Relations& relations) {
        QList<QPair<Pair, Pair>> changes;
        for (const auto& record : relations) {
            if (kind == Hub::Moved)
                changes << qMakePair(pairOf(oldRecordOf(record, type)), pairOf(record));
            else if (kind == Hub::Linked)
                changes << qMakePair(Pair(0, 0), pairOf(record));
            else
                changes << qMakePair(pairOf(record), Pair(0, 0));
        }
        deliver(weak, changes);
    };
    return listenToRelations(callback, {relationType}, predicate, LinkKinds, handler);
}

std::shared_ptr<qorb::common::AsyncTask> EntitySignalCoreService::listenEntities(IdsCallback callback,
                                                                                 db::EntityType entityType,
                                                                                 Predicate predicate,
                                                                                 common::EntityChange change)
{
    return listenToEntities(callback, {entityType}, predicate, int(change), idsHandler(callback));
}

std::shared_ptr<qorb::common::AsyncTask> EntitySignalCoreService::listenRelation(PairsCallback callback,
                                                                                 db::RelationType relationType,
                                                                                 Predicate predicate,
                                                                                 common::RelationChange change)
{
    return listenToRelations(callback, {relationType}, predicate, int(change), pairsHandler(callback, int(change)));
}

std::shared_ptr<qorb::common::AsyncTask>
EntitySignalCoreService::listenMultipleEntities(IdsByTypeCallback callback, QList<db::EntityType> entityTypes,
                                                common::EntityChange change)
{
    auto handler = [weak = std::weak_ptr(callback)](int, db::EntityType type, const Entities& entities) {
        deliver(weak, QMap<db::EntityType, QList<int>>{{type, idsOf(entities)}});
    };
    return listenToEntities(callback, entityTypes, common::ConstantPredicate::All, int(change), handler);
}

std::shared_ptr<qorb::common::AsyncTask>
EntitySignalCoreService::listenMultipleRelations(PairsByTypeCallback callback, QList<db::RelationType> relationTypes,
                                                 common::RelationChange change)
{
    const int wanted = int(change);
    auto handler = [weak = std::weak_ptr(callback), wanted](int kind, db::RelationType type,
                                                            const Relations& relations) {
        deliver(weak, QMap<db::RelationType, QList<Pair>>{{type, pairsOf(kind, type, relations, wanted)}});
    };
    return listenToRelations(callback, relationTypes, common::ConstantPredicate::All, wanted, handler);
}

std::shared_ptr<qorb::common::AsyncTask>
EntitySignalCoreService::listenFullReload(std::shared_ptr<Callback<void>> callback)
{
    return subscribe(callback, [weak = std::weak_ptr(callback)](Hub& hub, const QUuid& key) {
        hub.subscribeReload(key, [weak] {
            const auto callback = weak.lock();
            if (ListenerCallback::isLive(callback))
                callback->call();
        });
    });
}

std::shared_ptr<qorb::common::AsyncTask>
EntitySignalCoreService::listenEntitiesWithEntities(EntitiesCallback callback, db::EntityType entityType,
                                                    Predicate predicate, common::EntityChange change)
{
    auto handler = [weak = std::weak_ptr(callback)](int kind, db::EntityType, const Entities& entities) {
        deliver(weak, qMakePair(common::EntityChange(kind), entities));
    };
    return listenToEntities(callback, {entityType}, predicate, int(change), handler);
}

std::shared_ptr<qorb::common::AsyncTask>
EntitySignalCoreService::listenRelationWithRelations(RelationsCallback callback, db::RelationType relationType,
                                                     Predicate predicate, common::RelationChange change)
{
    const int wanted = int(change);
    auto handler = [weak = std::weak_ptr(callback), wanted](int kind, db::RelationType type,
                                                            const Relations& relations) {
        for (const auto& part : asLinks(kind, type, relations, wanted))
            deliver(weak, qMakePair(common::RelationChange(part.first), part.second));
    };
    return listenToRelations(callback, {relationType}, predicate, wanted, handler);
}

} // namespace sarvik::backend
