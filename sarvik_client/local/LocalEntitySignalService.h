#pragma once

#include "local/LocalFacade.h"

#include "sarvik/common/EntitySignalServiceTags.h"

namespace sarvik::local {

// The in-process subscriptions to changes of entities and relations.
class LocalEntitySignalService : public LocalFacade<sarvik::common::IEntitySignalService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalEntitySignalService() override;

    TaskPtr listenEntitiesPersisted(std::shared_ptr<common::Callback<QList<int>>> callback, db::EntityType entityType,
                                    common::Predicate predicate) override;
    TaskPtr listenEntitiesUpdated(std::shared_ptr<common::Callback<QList<int>>> callback, db::EntityType entityType,
                                  common::Predicate predicate) override;
    TaskPtr listenEntitiesRemoving(std::shared_ptr<common::Callback<QList<int>>> callback, db::EntityType entityType,
                                   common::Predicate predicate) override;
    TaskPtr listenEntitiesRemoved(std::shared_ptr<common::Callback<QList<int>>> callback, db::EntityType entityType,
                                  common::Predicate predicate) override;
    TaskPtr listenEntitiesHistoricChanged(std::shared_ptr<common::Callback<QList<int>>> callback,
                                          db::EntityType entityType, common::Predicate predicate) override;
    TaskPtr listenRelationLinked(std::shared_ptr<common::Callback<QList<QPair<int, int>>>> callback,
                                 db::RelationType relationType, common::Predicate predicate) override;
    TaskPtr listenRelationUnlinked(std::shared_ptr<common::Callback<QList<QPair<int, int>>>> callback,
                                   db::RelationType relationType, common::Predicate predicate) override;
    TaskPtr listenRelationHistoricChanged(std::shared_ptr<common::Callback<QList<QPair<int, int>>>> callback,
                                          db::RelationType relationType, common::Predicate predicate) override;
    TaskPtr listenRelationChanged(
        std::shared_ptr<common::Callback<QList<QPair<QPair<int, int>, QPair<int, int>>>>> callback,
        db::RelationType relationType, common::Predicate predicate) override;
    TaskPtr listenEntities(std::shared_ptr<common::Callback<QList<int>>> callback, db::EntityType entityType,
                           common::Predicate predicate, common::EntityChange change) override;
    TaskPtr listenRelation(std::shared_ptr<common::Callback<QList<QPair<int, int>>>> callback,
                           db::RelationType relationType, common::Predicate predicate,
                           common::RelationChange change) override;
    TaskPtr listenMultipleEntities(std::shared_ptr<common::Callback<QMap<db::EntityType, QList<int>>>> callback,
                                   QList<db::EntityType> entityTypes, common::EntityChange change) override;
    TaskPtr listenMultipleRelations(
        std::shared_ptr<common::Callback<QMap<db::RelationType, QList<QPair<int, int>>>>> callback,
        QList<db::RelationType> relationTypes, common::RelationChange change) override;
    TaskPtr listenEntitiesWithEntities(
        std::shared_ptr<common::Callback<QPair<common::EntityChange, QList<std::shared_ptr<db::Entity>>>>> callback,
        db::EntityType entityType, common::Predicate predicate, common::EntityChange change) override;
    TaskPtr listenRelationWithRelations(
        std::shared_ptr<common::Callback<QPair<common::RelationChange, QList<common::RelationWithKeys>>>> callback,
        db::RelationType relationType, common::Predicate predicate, common::RelationChange change) override;
};

} // namespace sarvik::local
