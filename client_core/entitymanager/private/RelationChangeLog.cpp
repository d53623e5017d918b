/*
 * Builds relation records with the two end ids in the relation's first and second order, checks
 * them against a store and its index, and logs removals and moves. A move is logged under the new
 * record with the origin as value, so originOf needs a single look-up however often the relation
 * was moved.
 */
#include "entitymanager/private/RelationChangeLog.h"

#include "entitymanager/RelationHandle.h"
#include "entitymanager/private/EntityStore.h"
#include "entitymanager/private/RelationIndex.h"

#include "sarvik/db/Entity.h"
#include "sarvik/db/Relation.h"

#include <algorithm>

namespace sarvik::client {

RelationChangeLog::Record RelationChangeLog::record(const RelationHandle& handle, const EntityPtr& owner,
                                                    const EntityPtr& related, const RelationPtr& relation)
{
    return handle.ownerLeads ? Record{owner->getId(), related->getId(), relation}
                             : Record{related->getId(), owner->getId(), relation};
}

bool RelationChangeLog::holds(const EntityStore& store, const RelationIndex& index, const Record& origin)
{
    if (!origin.relation)
        return false;
    // The index is keyed by entity objects, not ids, so the ids are first turned into the objects
    // that this store holds.
    const EntityPtr first = store.find(int(origin.relation->getFirstType()), origin.firstId);
    const EntityPtr second = store.find(int(origin.relation->getSecondType()), origin.secondId);
    if (!first || !second)
        return false;
    const auto* listed = index.stored(int(origin.relation->getType()), first, second);
    // Compared by value, not by pointer: a separate object that compares equal counts as held.
    return listed && std::any_of(listed->cbegin(), listed->cend(), [&origin](const RelationPtr& relation) {
               return *relation == *origin.relation;
           });
}

void RelationChangeLog::noteRemoved(const EntityPtr& entity, const EntityPtr& other, const RelationPtr& relation)
{
    const bool entityFirst = entity->getType() == relation->getFirstType();
    removedRelations.insert(entityFirst ? Record{entity->getId(), other->getId(), relation}
                                        : Record{other->getId(), entity->getId(), relation});
}

void RelationChangeLog::noteRelink(const Record& oldRecord, const Record& newRecord)
{
    // The older entry is taken out and its origin carried over: after A is relinked to B and B to
    // C, the log holds only C with origin A.
    const Record origin = relinkedRelations.contains(oldRecord) ? relinkedRelations.take(oldRecord) : oldRecord;
    relinkedRelations.insert(newRecord, origin);
}

void RelationChangeLog::clear()
{
    relinkedRelations.clear();
    removedRelations.clear();
}

} // namespace sarvik::client
