#include "entitymanager/private/UnrelatedOwners.h"

#include "entitymanager/RelationHandle.h"
#include "entitymanager/private/EntityStore.h"
#include "entitymanager/private/RecordHistory.h"
#include "entitymanager/private/RelationIndex.h"

#include "sarvik/db/Entity.h"
#include "sarvik/db/Relation.h"

#include <algorithm>
#include <vector>

namespace sarvik::client {

namespace {

// A set of entity ids: a bit each for the ids a store hands out, a hash for
// the rest (the negative ids of unsaved entities, say).
class IdMarks
{
public:
    void insert(int id)
    {
        if (id < 0 || id > maxDense) {
            sparse.insert(id);
            return;
        }
        if (size_t(id) >= bits.size())
            bits.resize(std::max(size_t(id) + 1, bits.size() * 2));
        bits[size_t(id)] = true;
    }
    bool contains(int id) const
    {
        if (id >= 0 && size_t(id) < bits.size())
            return bits[size_t(id)];
        return (id < 0 || id > maxDense) && sparse.contains(id);
    }

private:
    static constexpr int maxDense = 1 << 26;
    std::vector<bool> bits;
    QSet<int> sparse;
};

} // namespace

bool UnrelatedOwners::isUnrelated(const RelationHandle& handle, const EntityPtr& owner) const
{
    // The index first: most owners are related, and their objects need not
    // be read then.
    const auto* related = index.entry(int(handle.relationType), owner);
    if (related && anyCurrentIn(handle, owner, *related, [](const EntityPtr&) { return true; }))
        return false;
    return owner
        && RecordHistory::passes(*owner, RecordHistory::isHistoric(handle.ownerType),
                                 common::EntityQueryMethod::Current);
}

bool UnrelatedOwners::anyRelatedUnrelated(const RelationHandle& handle, const EntityPtr& owner,
                                          const RelationHandle& through) const
{
    const auto* related = index.entry(int(handle.relationType), owner);
    return related
        && anyCurrentIn(handle, owner, *related, [&](const EntityPtr& mid) { return isUnrelated(through, mid); });
}

// Walks the owner's entries of the relation index until a current relation
// to a current entity passes the test: no list is built, and the walk stops
// at the first one.
bool UnrelatedOwners::anyCurrentIn(const RelationHandle& handle, const EntityPtr& owner,
                                   const QMap<EntityPtr, EntityManager::StoredRelations>& related,
                                   const std::function<bool(const EntityPtr&)>& test) const
{
    // Between two entities of one type only the owner's end counts.
    const bool sameType = handle.firstType == handle.secondType;
    for (auto it = related.cbegin(); it != related.cend(); ++it) {
        // The test first: most entities fail it, and it spares reading the
        // relation objects of those.
        if (!test(it.key()) || (handle.relatedHistoric && RecordHistory::ended(*it.key())))
            continue;
        const bool current =
            std::any_of(it.value().cbegin(), it.value().cend(), [&](const EntityManager::RelationPtr& relation) {
                return (!sameType || index.ends(relation) == qMakePair(owner, it.key()))
                    && !(handle.relationHistoric && RecordHistory::ended(*relation));
            });
        if (current)
            return true;
    }
    return false;
}

// One walk over the relation type's index marks the owners with a current
// relation; the owners are then told apart by id. Asking the index owner by
// owner costs several cache misses each on 100,000 users.
EntityManager::EntityList UnrelatedOwners::all(const RelationHandle& handle) const
{
    EntityManager::EntityList out;
    const EntityManager::EntitiesById* owners = store.ofType(handle.ownerType);
    if (!owners)
        return out;
    IdMarks related;
    const auto any = [](const EntityPtr&) { return true; };
    if (const auto* byEntity = index.ofType(int(handle.relationType))) {
        for (auto it = byEntity->cbegin(); it != byEntity->cend(); ++it) {
            const EntityPtr& owner = it.key();
            const bool owned = owner->getType() == handle.ownerType || owners->value(owner->getId()) == owner;
            if (owned && anyCurrentIn(handle, owner, it.value(), any))
                related.insert(owner->getId());
        }
    }
    const bool ownerHistoric = RecordHistory::isHistoric(handle.ownerType);
    for (auto it = owners->cbegin(); it != owners->cend(); ++it) {
        if (!related.contains(it.key())
            && RecordHistory::passes(*it.value(), ownerHistoric, common::EntityQueryMethod::Current))
            out << it.value();
    }
    return out;
}

} // namespace sarvik::client
