#pragma once

#include "sarvik/backend/EntitySignalServiceBase.h"
#include "sarvik/backend/sessions/private/SessionListenerQuota.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"

#include <functional>
#include <memory>

namespace sarvik::common {
class ICallback;
}

namespace sarvik::backend {

// Subscriptions to committed changes. A listen call subscribes its callback
// to the hub and finishes at once; the subscription ends when the callback is
// cleaned up (or its context object is gone at the next delivery). Each call
// is a subscription of its own, also with a callback that listens already.
// Deliveries come in commit order on the hub's thread, through
// Callback::call: one per commit, change kind and entity or relation type. A
// relation moved to other entities counts as unlinked from the old ones and
// linked to the new ones. A session (the caller of the facade's call) holds
// at most as many subscriptions as the bound says; a call beyond it fails.
class EntitySignalCoreService : public EntitySignalServiceBase
{
public:
    EntitySignalCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                            std::shared_ptr<EntitySignalHub> hub, SessionListenerQuota::Bound bound = {});
    ~EntitySignalCoreService() override;

    using IdsCallback = std::shared_ptr<common::Callback<QList<int>>>;
    using PairsCallback = std::shared_ptr<common::Callback<QList<QPair<int, int>>>>;
    using PairChangesCallback = std::shared_ptr<common::Callback<QList<QPair<QPair<int, int>, QPair<int, int>>>>>;
    using IdsByTypeCallback = std::shared_ptr<common::Callback<QMap<db::EntityType, QList<int>>>>;
    using PairsByTypeCallback = std::shared_ptr<common::Callback<QMap<db::RelationType, QList<QPair<int, int>>>>>;
    using EntitiesCallback =
        std::shared_ptr<common::Callback<QPair<common::EntityChange, QList<std::shared_ptr<db::Entity>>>>>;
    using RelationsCallback =
        std::shared_ptr<common::Callback<QPair<common::RelationChange, QList<common::RelationWithKeys>>>>;

    std::shared_ptr<qorb::common::AsyncTask> listenEntitiesPersisted(IdsCallback callback, db::EntityType entityType,
                                                                     common::Predicate predicate) override;
    std::shared_ptr<qorb::common::AsyncTask> listenEntitiesUpdated(IdsCallback callback, db::EntityType entityType,
                                                                   common::Predicate predicate) override;
    std::shared_ptr<qorb::common::AsyncTask> listenEntitiesRemoving(IdsCallback callback, db::EntityType entityType,
                                                                    common::Predicate predicate) override;
    std::shared_ptr<qorb::common::AsyncTask> listenEntitiesRemoved(IdsCallback callback, db::EntityType entityType,
                                                                   common::Predicate predicate) override;
    std::shared_ptr<qorb::common::AsyncTask> listenEntitiesHistoricChanged(IdsCallback callback,
                                                                           db::EntityType entityType,
                                                                           common::Predicate predicate) override;
    std::shared_ptr<qorb::common::AsyncTask> listenRelationLinked(PairsCallback callback, db::RelationType relationType,
                                                                  common::Predicate predicate) override;
    std::shared_ptr<qorb::common::AsyncTask>
    listenRelationUnlinked(PairsCallback callback, db::RelationType relationType, common::Predicate predicate) override;
    std::shared_ptr<qorb::common::AsyncTask> listenRelationHistoricChanged(PairsCallback callback,
                                                                           db::RelationType relationType,
                                                                           common::Predicate predicate) override;
    // Each value is (old ids, new ids); (0, 0) stands for "none" on a link or an unlink.
    std::shared_ptr<qorb::common::AsyncTask> listenRelationChanged(PairChangesCallback callback,
                                                                   db::RelationType relationType,
                                                                   common::Predicate predicate) override;
    std::shared_ptr<qorb::common::AsyncTask> listenEntities(IdsCallback callback, db::EntityType entityType,
                                                            common::Predicate predicate,
                                                            common::EntityChange change) override;
    std::shared_ptr<qorb::common::AsyncTask> listenRelation(PairsCallback callback, db::RelationType relationType,
                                                            common::Predicate predicate,
                                                            common::RelationChange change) override;
    std::shared_ptr<qorb::common::AsyncTask> listenMultipleEntities(IdsByTypeCallback callback,
                                                                    QList<db::EntityType> entityTypes,
                                                                    common::EntityChange change) override;
    std::shared_ptr<qorb::common::AsyncTask> listenMultipleRelations(PairsByTypeCallback callback,
                                                                     QList<db::RelationType> relationTypes,
                                                                     common::RelationChange change) override;
    // Called once per full reload, in commit order with the changes.
    std::shared_ptr<qorb::common::AsyncTask>
    listenFullReload(std::shared_ptr<common::Callback<void>> callback) override;
    // The entities are the hub's detached snapshots.
    std::shared_ptr<qorb::common::AsyncTask> listenEntitiesWithEntities(EntitiesCallback callback,
                                                                        db::EntityType entityType,
                                                                        common::Predicate predicate,
                                                                        common::EntityChange change) override;
    std::shared_ptr<qorb::common::AsyncTask> listenRelationWithRelations(RelationsCallback callback,
                                                                         db::RelationType relationType,
                                                                         common::Predicate predicate,
                                                                         common::RelationChange change) override;

private:
    std::shared_ptr<qorb::common::AsyncTask>
    subscribe(std::shared_ptr<common::ICallback> callback,
              std::function<void(EntitySignalHub& hub, const QUuid& key)> subscription);
    std::shared_ptr<qorb::common::AsyncTask> listenToEntities(std::shared_ptr<common::ICallback> callback,
                                                              QList<db::EntityType> types, common::Predicate predicate,
                                                              int kinds, EntitySignalHub::EntityHandler handler);
    std::shared_ptr<qorb::common::AsyncTask> listenToRelations(std::shared_ptr<common::ICallback> callback,
                                                               QList<db::RelationType> types,
                                                               common::Predicate predicate, int kinds,
                                                               EntitySignalHub::RelationHandler handler);

    std::shared_ptr<EntitySignalHub> _hub;
    std::shared_ptr<SessionListenerQuota> _quota;
};

} // namespace sarvik::backend
