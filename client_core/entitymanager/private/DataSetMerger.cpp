/*
 * Brings a manager in line with a data set, one entity type or relation type per call. Each merge
 * first takes a picture of what is held, then compares it with the incoming records and updates,
 * adds or removes through the manager and its services. Entities have to be merged before the
 * relations between them, because a new relation finds its ends by id in the manager and is
 * skipped if either is missing.
 */
#include "entitymanager/private/DataSetMerger.h"

#include "CoreLogging.h"
#include "entitymanager/private/EntityStore.h"
#include "entitymanager/private/RelationIndex.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/Relation.h"

#include <algorithm>

namespace sarvik::client {

// With ids 1 and 2 held and 2 and 3 incoming, 2 is updated and 3 added; 1 is removed if the set is
// complete and stays untouched otherwise.
void DataSetMerger::mergeEntities(db::EntityType type, const std::shared_ptr<common::DataSet>& dataSet, bool complete,
                                  const EntityManager::EntityUpdate& update)
{
    using EntityPtr = EntityManager::EntityPtr;
    // Ordered by id, so updates and additions run in ascending order. If two entities share an id,
    // the later one replaces the earlier.
    QMap<int, EntityPtr> incoming;
    for (const auto& entity : dataSet->getEntities().value(type))
        incoming.insert(entity->getId(), entity);
    const EntityManager::EntitiesById* filed = services.store.ofType(type);
    // A copy, so that the removals and additions below do not change what is being compared.
    const EntityManager::EntitiesById held = filed ? *filed : EntityManager::EntitiesById();
    const QString typeName = db::toString(type);
    qCDebug(lcPorvaneCore) << "[EM-MRG] Merging" << incoming.size() << "entities of type" << typeName << "with"
                           << held.size() << "existing ones. Completeness:" << (complete ? "complete" : "incomplete");
    if (complete) {
        // A hash has no fixed order; sorting makes the removals run by ascending id.
        QList<int> heldIds = held.keys();
        std::sort(heldIds.begin(), heldIds.end());
        for (int id : qAsConst(heldIds)) {
            if (incoming.contains(id))
                continue;
            qCDebug(lcPorvaneCore) << "[EM-MRG] Removing entity (" << typeName << id
                                   << ") due to completeness of new set";
            services.manager.remove(int(type), held.value(id));
        }
    }
    for (auto it = incoming.cbegin(); it != incoming.cend(); ++it) {
        const EntityPtr current = held.value(it.key());
        if (current) {
            qCDebug(lcPorvaneCore) << "[EM-MRG] Updating entity (" << typeName << it.key()
                                   << ") using dirty data in new set";
            // The held object stays in place and the callback decides what to take over from the
            // incoming one, so pointers to the held object remain good.
            update(current, it.value());
        } else {
            qCDebug(lcPorvaneCore) << "[EM-MRG] Adding entity (" << typeName << it.key() << ") from the new set";
            services.manager.add(int(type), it.value());
        }
    }
}

// Completeness is judged per end. Say entity 5 is held with relations to 9 and 10, and the set
// holds entity 5 with relations to 10 and 11. With firstComplete, both held relations are
// scheduled for removal, 5-10 is updated and taken off the schedule, 5-11 is added, and 5-9 is
// removed at the end. Without either flag, 5-9 would stay.
void DataSetMerger::mergeRelations(db::RelationType relationType, db::EntityType firstType, db::EntityType secondType,
                                   const std::shared_ptr<common::DataSet>& dataSet, bool firstComplete,
                                   bool secondComplete, const EntityManager::RelationUpdate& update)
{
    using common::RelationWithKeys;
    using RelationPtr = EntityManager::RelationPtr;
    QHash<RelationWithKeys, RelationPtr> incoming;
    for (const auto& record : dataSet->getRelations().value(relationType))
        incoming.insert(record, record.relation);
    QHash<RelationWithKeys, RelationPtr> held;
    // The held records by the id of either end, so that scheduling need not search all of them for
    // each entity.
    QHash<int, QSet<RelationWithKeys>> heldByFirst;
    QHash<int, QSet<RelationWithKeys>> heldBySecond;
    const EntityManager::RelationsByEntity* filed = services.index.ofType(int(relationType));
    const EntityManager::RelationsByEntity byEntity = filed ? *filed : EntityManager::RelationsByEntity();
    for (auto aIt = byEntity.cbegin(); aIt != byEntity.cend(); ++aIt) {
        for (auto bIt = aIt->cbegin(); bIt != aIt->cend(); ++bIt) {
            if (aIt.key()->getType() != firstType || bIt.key()->getType() != secondType)
                continue;
            for (const auto& relation : bIt.value()) {
                const RelationWithKeys record(relation, aIt.key()->getId(), bIt.key()->getId());
                held.insert(record, relation);
                heldByFirst[record.firstId].insert(record);
                heldBySecond[record.secondId].insert(record);
            }
        }
    }
    const QString typeName = db::toString(relationType);
    const QString firstName = db::toString(firstType);
    const QString secondName = db::toString(secondType);
    const auto completeness = [](bool complete) { return complete ? "complete" : "incomplete"; };
    qCDebug(lcPorvaneCore) << "[EM-MRG] Merging" << incoming.size() << "relations of type" << typeName << "with"
                           << held.size() << "existing ones. First completeness:" << completeness(firstComplete)
                           << "Second completeness:" << completeness(secondComplete);
    // Held relations that will be removed unless the incoming set names them too.
    QSet<RelationWithKeys> scheduled;
    const auto scheduleSide = [&](db::EntityType sideType, const QHash<int, QSet<RelationWithKeys>>& index) {
        // Goes through the entities in the data set, not the held ones: a held entity the set does
        // not mention has no relations scheduled from its side.
        for (const auto& entity : dataSet->getEntities().value(sideType)) {
            const auto it = index.constFind(entity->getId());
            if (it == index.constEnd())
                continue;
            qCDebug(lcPorvaneCore) << "[EM-MRG] Existing entity (" << db::toString(sideType) << entity->getId()
                                   << ") has" << it->size() << "existing relations (" << typeName << ")";
            // A set union, so a relation reached from both of its ends is scheduled once.
            scheduled += *it;
        }
    };
    if (firstComplete)
        scheduleSide(firstType, heldByFirst);
    if (secondComplete)
        scheduleSide(secondType, heldBySecond);
    // Looks the ends up when they are needed, so entities added by an earlier entity merge are
    // found.
    const auto endsOf = [&](const RelationWithKeys& record) {
        return qMakePair(services.manager.getById(firstType, record.firstId, common::EntityQueryMethod::All),
                         services.manager.getById(secondType, record.secondId, common::EntityQueryMethod::All));
    };
    const auto describe = [&](const char* action, const RelationWithKeys& record, const char* reason) {
        qCDebug(lcPorvaneCore) << action << typeName << "between" << firstName << record.firstId << "and" << secondName
                               << record.secondId << reason;
    };
    for (auto it = incoming.cbegin(); it != incoming.cend(); ++it) {
        const auto heldIt = held.constFind(it.key());
        if (heldIt != held.constEnd()) {
            describe("[EM-MRG] Updating relation (", it.key(), ") from the new set");
            // The set confirms this relation, so completeness must not remove it.
            scheduled.remove(it.key());
            update(heldIt.value(), it.value());
            continue;
        }
        describe("[EM-MRG] Adding relation (", it.key(), ") from the new set");
        const auto ends = endsOf(it.key());
        // One missing end costs just this relation: it is logged and the merge goes on with the
        // next.
        if (!ends.first || !ends.second) {
            qCWarning(lcPorvaneCore) << "EntityManager: merged relation names an entity that is not held:" << typeName
                                     << it.key().firstId << it.key().secondId;
            continue;
        }
        services.makeRelation(int(firstType), int(secondType), int(relationType), ends.first, ends.second, it.value());
    }
    // Runs after the updates have taken their records off the schedule, so what is left is held
    // but absent from the set.
    for (const auto& record : qAsConst(scheduled)) {
        describe("[EM-MRG] Removing relation (", record, ") due to completeness of new set");
        const auto ends = endsOf(record);
        // When an end can no longer be found, the removal is passed over without a warning.
        if (ends.first && ends.second)
            services.removeRelation(int(firstType), int(secondType), int(relationType), ends.first, ends.second,
                                    record.relation);
    }
}

} // namespace sarvik::client
