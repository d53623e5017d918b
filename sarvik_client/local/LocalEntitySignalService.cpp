#include "local/LocalEntitySignalService.h"

namespace sarvik::local {

using namespace sarvik::common;

LocalEntitySignalService::~LocalEntitySignalService() = default;

TaskPtr LocalEntitySignalService::listenEntitiesPersisted(std::shared_ptr<Callback<QList<int>>> callback,
                                                          db::EntityType entityType, Predicate predicate)
{
    return serve<EntitySignalService_ListenEntitiesPersisted>(std::move(callback), std::move(entityType),
                                                              std::move(predicate));
}

TaskPtr LocalEntitySignalService::listenEntitiesUpdated(std::shared_ptr<Callback<QList<int>>> callback,
                                                        db::EntityType entityType, Predicate predicate)
{
    return serve<EntitySignalService_ListenEntitiesUpdated>(std::move(callback), std::move(entityType),
                                                            std::move(predicate));
}

TaskPtr LocalEntitySignalService::listenEntitiesRemoving(std::shared_ptr<Callback<QList<int>>> callback,
                                                         db::EntityType entityType, Predicate predicate)
{
    return serve<EntitySignalService_ListenEntitiesRemoving>(std::move(callback), std::move(entityType),
                                                             std::move(predicate));
}

TaskPtr LocalEntitySignalService::listenEntitiesRemoved(std::shared_ptr<Callback<QList<int>>> callback,
                                                        db::EntityType entityType, Predicate predicate)
{
    return serve<EntitySignalService_ListenEntitiesRemoved>(std::move(callback), std::move(entityType),
                                                            std::move(predicate));
}

TaskPtr LocalEntitySignalService::listenEntitiesHistoricChanged(std::shared_ptr<Callback<QList<int>>> callback,
                                                                db::EntityType entityType, Predicate predicate)
{
    return serve<EntitySignalService_ListenEntitiesHistoricChanged>(std::move(callback), std::move(entityType),
                                                                    std::move(predicate));
}

TaskPtr LocalEntitySignalService::listenRelationLinked(std::shared_ptr<Callback<QList<QPair<int, int>>>> callback,
                                                       db::RelationType relationType, Predicate predicate)
{
    return serve<EntitySignalService_ListenRelationLinked>(std::move(callback), std::move(relationType),
                                                           std::move(predicate));
}

TaskPtr LocalEntitySignalService::listenRelationUnlinked(std::shared_ptr<Callback<QList<QPair<int, int>>>> callback,
                                                         db::RelationType relationType, Predicate predicate)
{
    return serve<EntitySignalService_ListenRelationUnlinked>(std::move(callback), std::move(relationType),
                                                             std::move(predicate));
}

TaskPtr LocalEntitySignalService::listenRelationHistoricChanged(
    std::shared_ptr<Callback<QList<QPair<int, int>>>> callback, db::RelationType relationType, Predicate predicate)
{
    return serve<EntitySignalService_ListenRelationHistoricChanged>(std::move(callback), std::move(relationType),
                                                                    std::move(predicate));
}

TaskPtr LocalEntitySignalService::listenRelationChanged(
    std::shared_ptr<Callback<QList<QPair<QPair<int, int>, QPair<int, int>>>>> callback, db::RelationType relationType,
    Predicate predicate)
{
    return serve<EntitySignalService_ListenRelationChanged>(std::move(callback), std::move(relationType),
                                                            std::move(predicate));
}

TaskPtr LocalEntitySignalService::listenEntities(std::shared_ptr<Callback<QList<int>>> callback,
                                                 db::EntityType entityType, Predicate predicate, EntityChange change)
{
    return serve<EntitySignalService_ListenEntities>(std::move(callback), std::move(entityType), std::move(predicate),
                                                     std::move(change));
}

TaskPtr LocalEntitySignalService::listenRelation(std::shared_ptr<Callback<QList<QPair<int, int>>>> callback,
                                                 db::RelationType relationType, Predicate predicate,
                                                 RelationChange change)
{
    return serve<EntitySignalService_ListenRelation>(std::move(callback), std::move(relationType), std::move(predicate),
                                                     std::move(change));
}

TaskPtr LocalEntitySignalService::listenMultipleEntities(
    std::shared_ptr<Callback<QMap<db::EntityType, QList<int>>>> callback, QList<db::EntityType> entityTypes,
    EntityChange change)
{
    return serve<EntitySignalService_ListenMultipleEntities>(std::move(callback), std::move(entityTypes),
                                                             std::move(change));
}

TaskPtr LocalEntitySignalService::listenMultipleRelations(
    std::shared_ptr<Callback<QMap<db::RelationType, QList<QPair<int, int>>>>> callback,
    QList<db::RelationType> relationTypes, RelationChange change)
{
    return serve<EntitySignalService_ListenMultipleRelations>(std::move(callback), std::move(relationTypes),
                                                              std::move(change));
}

TaskPtr LocalEntitySignalService::listenEntitiesWithEntities(
    std::shared_ptr<Callback<QPair<EntityChange, QList<std::shared_ptr<db::Entity>>>>> callback,
    db::EntityType entityType, Predicate predicate, EntityChange change)
{
    return serve<EntitySignalService_ListenEntitiesWithEntities>(std::move(callback), std::move(entityType),
                                                                 std::move(predicate), std::move(change));
}

TaskPtr LocalEntitySignalService::listenRelationWithRelations(
    std::shared_ptr<Callback<QPair<RelationChange, QList<RelationWithKeys>>>> callback, db::RelationType relationType,
    Predicate predicate, RelationChange change)
{
    return serve<EntitySignalService_ListenRelationWithRelations>(std::move(callback), std::move(relationType),
                                                                  std::move(predicate), std::move(change));
}

} // namespace sarvik::local
