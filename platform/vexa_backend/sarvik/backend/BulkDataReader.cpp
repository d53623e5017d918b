/*
 * Loads the chosen entity types and relation types from the store into one data set. Entities go
 * first and their ids are kept by type, because the relation pass uses those ids to choose how to
 * fetch each relation: with one query when both sides were read, otherwise owner by owner through
 * relationsOf. After each type the progress callback is asked whether to go on; when it declines,
 * the caller gets the data set as filled so far, not an error.
 */
#include "sarvik/backend/BulkDataReader.h"

#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/ModelDescriptors.h"

#include <QHash>

namespace sarvik::backend {

using db::EntityType;
using db::RelationType;

namespace {

// The entity type of a relation's first or second side; -1 for an unknown
// relation.
int sideOf(RelationType type, bool first)
{
    const auto model = db::ModelDescriptors::getLatestModelDescriptor();
    const auto* relation = model->relationByTypeId(int(type));
    const auto* side =
        relation ? model->entityByName(first ? relation->entity1Name() : relation->entity2Name()) : nullptr;
    return side ? side->getTypeId() : -1;
}

// A clone of a just loaded entity: one that nobody else holds is only
// unbound from the store, which spares a copy of every record of a large read.
std::shared_ptr<db::Entity> detached(std::shared_ptr<db::Entity> loaded)
{
    // The count is one only when the caller moved its pointer in; a copied argument would count
    // two and force the clone.
    if (loaded.use_count() != 1)
        return loaded->clone();
    loaded->clearService();
    return loaded;
}

} // namespace

const BulkDataReader::Selection& BulkDataReader::filterData()
{
    // Built once, on the first call; later calls return the same object, so the reference stays
    // valid.
    static const Selection selection{
        {EntityType::User, EntityType::Department, EntityType::AccessGroup, EntityType::Reader, EntityType::Door,
         EntityType::AccessZone, EntityType::GuestType, EntityType::TicketRule, EntityType::VisitorCompany,
         EntityType::ActivityCode, EntityType::WorktimeTerminal},
        {RelationType::DepartmentUserRelation, RelationType::DepartmentParentRelation,
         RelationType::DepartmentSubDepartmentsRelation, RelationType::AccessGroupUserRelation,
         RelationType::DoorReaderRelation, RelationType::ZoneDoorRelation, RelationType::GuestTypeUsersRelation,
         RelationType::GuestTypeTicketRulesRelation, RelationType::TicketRuleUsersRelation,
         RelationType::VisitorCompanyUserRelation},
        common::EntityQueryMethod::All};
    return selection;
}

std::shared_ptr<common::DataSet> BulkDataReader::read(StoreEntityService& store, const Selection& selection,
                                                      const Progress& progress)
{
    auto data = std::make_shared<common::DataSet>();
    const int steps = selection.entities.size() + selection.relations.size();
    int done = 0;
    // Percent by whole types, not by records: the selection above has 11 + 10 = 21 steps, so the
    // first reports 100 / 21 = 4 and the last 100. An empty selection never gets here, so there is
    // no division by zero.
    const auto stepDone = [&] { return !progress || progress(++done * 100 / steps); };
    QHash<int, QList<int>> idsByType;
    for (const auto type : selection.entities) {
        common::DataSet::EntitySet clones;
        // Creates the entry even when the type has no entities, so the relation pass still counts
        // the type as read.
        QList<int>& ids = idsByType[int(type)];
        for (auto& entity : store.getAll(type, selection.method)) {
            // The id has to be taken before the move below empties the pointer.
            ids << entity->getId();
            clones << detached(std::move(entity));
        }
        data->addEntities(clones);
        if (!stepDone())
            return data;
    }
    for (const auto type : selection.relations) {
        // With both sides read, one statement over the relation table;
        // otherwise by the first side's owners, as read or else all of them.
        const int first = sideOf(type, true);
        if (idsByType.contains(first) && idsByType.contains(sideOf(type, false))) {
            data->addRelations(store.getRelationRecords(type, selection.method));
        } else {
            const QList<int> owners = idsByType.contains(first)
                ? idsByType.value(first)
                : store.getIds(EntityType(first), common::ConstantPredicate::All, selection.method);
            data->addRelations(relationsOf(store, type, owners, selection.method));
        }
        if (!stepDone())
            return data;
    }
    return data;
}

QSet<common::RelationWithKeys> BulkDataReader::relationsOf(StoreEntityService& store, RelationType type,
                                                           const QList<int>& firstIds, common::EntityQueryMethod method)
{
    const auto* relation = db::ModelDescriptors::getLatestModelDescriptor()->relationByTypeId(int(type));
    QSet<common::RelationWithKeys> records;
    if (!relation || firstIds.isEmpty())
        return records;
    // The result is keyed by the first side's id. The cast carries the method over by number, so
    // both enums must number their values alike.
    const auto related = store.getRelationsOf(db::HandleType(relation->handle1()), firstIds,
                                              common::RelationQueryMethod(int(method)), method);
    for (auto it = related.begin(); it != related.end(); ++it) {
        for (const auto& pair : it.value()) {
            // A pair without an entity has no second id and is dropped. A pair without a relation
            // record gets a new one of this type, so the link itself is still reported.
            if (pair.first)
                records << common::RelationWithKeys(pair.second ? pair.second : db::createRelation(type), it.key(),
                                                    pair.first->getId());
        }
    }
    return records;
}

} // namespace sarvik::backend
