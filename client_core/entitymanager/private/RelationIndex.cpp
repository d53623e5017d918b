/*
 * Keeps two structures in step: the nested maps, which list a relation under both of its ends, and
 * relationEntities, which remembers the ends in order. Whatever adds, drops or re-keys a relation
 * has to touch both lists and the ends, or look-ups from one side would disagree with those from
 * the other. Single changes go through store and remove; bulk loads call reserve and load, which
 * leaves the sorting and filing to fileLoadedEnds. Keys are entity pointers, so swapping an object
 * for another with the same id means re-keying, not just assigning.
 */
#include "entitymanager/private/RelationIndex.h"

#include "CoreLogging.h"
#include "entitymanager/private/EntityStore.h"
#include "entitymanager/private/RelationChangeLog.h"

#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/Relation.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace sarvik::client {

EntityManager::RelationList RelationIndex::between(const EntityPtr& first, const EntityPtr& second) const
{
    EntityManager::RelationList out;
    for (auto it = relations.keyBegin(); it != relations.keyEnd(); ++it) {
        if (const StoredRelations* listed = stored(*it, first, second))
            std::copy(listed->cbegin(), listed->cend(), std::back_inserter(out));
    }
    return out;
}

void RelationIndex::store(int relationType, const EntityPtr& first, const EntityPtr& second,
                          const RelationPtr& relation)
{
    RelationsByEntity& byEntity = relations[relationType];
    byEntity[first][second].append(relation);
    byEntity[second][first].append(relation);
    // The two lists are symmetric, so only this entry tells which end is first.
    relationEntities.insert(relation, {first, second});
}

QVector<RelationIndex::RelationPtr> RelationIndex::remove(int relationType, const EntityPtr& first,
                                                          const EntityPtr& second, const RelationPtr& relation)
{
    // Matches are found by value but dropped by pointer, so the objects are collected before any
    // list changes. Both sides list the same objects, hence the check for duplicates.
    QVector<RelationPtr> equal;
    for (const auto& side : {qMakePair(first, second), qMakePair(second, first)}) {
        if (const StoredRelations* listed = stored(relationType, side.first, side.second)) {
            for (const auto& candidate : *listed)
                if (relation && *candidate == *relation && !equal.contains(candidate))
                    equal << candidate;
        }
    }
    // Also the way out for a null relation. Past this point a match was found under the type, so
    // typeIt below needs no check against the end.
    if (equal.isEmpty())
        return equal;
    auto typeIt = relations.find(relationType);
    const auto dropFrom = [&](const EntityPtr& from, const EntityPtr& to) {
        auto fromIt = typeIt->find(from);
        if (fromIt == typeIt->end())
            return;
        auto toIt = fromIt->find(to);
        if (toIt == fromIt->end())
            return;
        StoredRelations& listed = toIt.value();
        // The kept relations move to the front and the rest is cut off: with one of three dropped,
        // the list is resized to two.
        listed.resize(int(std::remove_if(listed.begin(), listed.end(),
                                         [&equal](const RelationPtr& stored) { return equal.contains(stored); })
                          - listed.begin()));
        // Emptied lists and owners are pruned, so that an owner's entry does not outlive its last
        // relation.
        if (listed.isEmpty())
            fromIt->erase(toIt);
        if (fromIt->isEmpty())
            typeIt->erase(fromIt);
    };
    dropFrom(first, second);
    dropFrom(second, first);
    if (typeIt->isEmpty())
        relations.erase(typeIt);
    for (const auto& dropped : qAsConst(equal))
        relationEntities.remove(dropped);
    return equal;
}

QVector<RelationIndex::EntityPtr> RelationIndex::dropRelationsOf(int relationType, const EntityPtr& entity,
                                                                 RelationChangeLog* removed)
{
    auto typeIt = relations.find(relationType);
    if (typeIt == relations.end() || !typeIt->contains(entity))
        return {};
    // A copy of the keys, because the loop edits the maps they come from. If the entity is related
    // to itself, it is among them.
    const QVector<EntityPtr> related = typeIt->value(entity).keys().toVector();
    for (const auto& other : related) {
        auto otherIt = typeIt->find(other);
        if (otherIt == typeIt->end())
            continue;
        // The relations are read from the other end's list; value returns a copy, which keeps them
        // alive while their entries are dropped.
        for (const auto& relation : otherIt->value(entity)) {
            if (removed)
                removed->noteRemoved(entity, other, relation);
            relationEntities.remove(relation);
        }
        otherIt->remove(entity);
        if (otherIt->isEmpty())
            typeIt->erase(otherIt);
    }
    // The entity's own side goes last and in one piece. After a relation to itself it may be gone
    // already, and then this does nothing.
    typeIt->remove(entity);
    if (typeIt->isEmpty())
        relations.erase(typeIt);
    return related;
}

void RelationIndex::replaceEntity(const EntityPtr& held, const EntityPtr& incoming)
{
    for (auto typeIt = relations.begin(); typeIt != relations.end(); ++typeIt) {
        auto heldIt = typeIt->find(held);
        if (heldIt == typeIt->end())
            continue;
        // Worked on as a copy, since the erase below ends the entry's life and the loop then
        // changes the other owners' maps.
        Related related = heldIt.value();
        typeIt->erase(heldIt);
        // An entity related to itself is also a key in its own map, and that key has to change
        // too.
        if (related.contains(held))
            related.insert(incoming, related.take(held));
        for (auto it = related.cbegin(); it != related.cend(); ++it) {
            for (const auto& relation : it.value()) {
                // Both ends are tested on their own, as the held object may be first and second at
                // once.
                auto& ends = relationEntities[relation];
                if (ends.first == held)
                    ends.first = incoming;
                if (ends.second == held)
                    ends.second = incoming;
            }
            // The relation to itself was re-keyed above and has no list under another owner.
            if (it.key() == incoming)
                continue;
            auto& back = (*typeIt)[it.key()];
            back.insert(incoming, back.take(held));
        }
        // Replaces any entry that incoming already had under this type, so incoming should come
        // without relations of its own.
        typeIt->insert(incoming, related);
    }
}

void RelationIndex::clear()
{
    relations.clear();
    relationEntities.clear();
}

// Large loads would otherwise rehash the index's hashes many times over.
void RelationIndex::reserve(const LoadedRelations& relationsByType)
{
    int records = 0;
    for (auto it = relationsByType.cbegin(); it != relationsByType.cend(); ++it) {
        records += it->size();
        RelationsByEntity& byEntity = relations[int(it.key())];
        // Each relation is filed under two ends, so three records bring at most six new owners but
        // only three entries in relationEntities.
        byEntity.reserve(byEntity.size() + 2 * it->size());
    }
    relationEntities.reserve(relationEntities.size() + records);
}

// A record whose entity is neither in the data set nor held is left out with
// a warning, so the store is never left half-loaded and unannounced.
void RelationIndex::load(const LoadedRelations& relationsByType, const EntityStore& store, QVector<EntityPtr>* changed)
{
    QSet<const db::Entity*> seen;
    const auto noteChanged = [&](const EntityPtr& entity) {
        if (changed && !seen.contains(entity.get())) {
            seen.insert(entity.get());
            *changed << entity;
        }
    };
    std::vector<LoadedEnd> ends;
    for (auto typeIt = relationsByType.cbegin(); typeIt != relationsByType.cend(); ++typeIt) {
        ends.clear();
        ends.reserve(size_t(2 * typeIt->size()));
        for (const auto& record : typeIt.value()) {
            if (!record.relation)
                continue;
            const EntityPtr* first = store.held(int(record.relation->getFirstType()), record.firstId);
            const EntityPtr* second = store.held(int(record.relation->getSecondType()), record.secondId);
            // Checked before anything is filed, so a skipped record leaves no trace in the lists,
            // the ends or changed.
            if (!first || !second) {
                qCWarning(lcPorvaneCore)
                    << (first ? "EntityManager error: DataSet contains relation, but does not contains the "
                                "related entities! (2)"
                              : "EntityManager error: DataSet contains relation, but does not contains the "
                                "related entities! (1)")
                    << db::toString(typeIt.key()) << record.firstId << record.secondId;
                continue;
            }
            relationEntities.insert(record.relation, {*first, *second});
            // The entries point into the store and the loaded sets, not at copies; both must stay
            // unchanged until fileLoadedEnds has run.
            ends.push_back({first->get(), second->get(), first, second, &record.relation});
            ends.push_back({second->get(), first->get(), second, first, &record.relation});
            noteChanged(*first);
            noteChanged(*second);
        }
        fileLoadedEnds(relations[int(typeIt.key())], ends);
    }
}

// Sorted by the entity they are filed under and then by the other end, the
// ends fill each entity's map in its own key order: appended at its end
// instead of searched for, which a load of 100,000 memberships in a few
// groups spent most of its time on.
void RelationIndex::fileLoadedEnds(RelationsByEntity& byEntity, std::vector<LoadedEnd>& ends)
{
    // std::less gives a total order over unrelated pointers, which the plain operator does not
    // promise.
    const std::less<const db::Entity*> less;
    std::sort(ends.begin(), ends.end(), [&less](const LoadedEnd& a, const LoadedEnd& b) {
        if (a.atKey != b.atKey)
            return less(a.atKey, b.atKey);
        return less(a.otherKey, b.otherKey);
    });
    // The inner loop does the counting. It takes in all ends of one entity, so that entity is
    // looked up in the hash once, however many relations it has.
    for (size_t i = 0; i < ends.size();) {
        Related& filed = byEntity[*ends[i].at];
        const db::Entity* at = ends[i].atKey;
        for (; i < ends.size() && ends[i].atKey == at; ++i) {
            const EntityPtr& other = *ends[i].other;
            if (!filed.isEmpty()) {
                auto last = std::prev(filed.end());
                // Several relations between the same two entities are neighbours after the sort
                // and share one list.
                if (last.key() == other) {
                    last->append(*ends[i].relation);
                    continue;
                }
                // Beyond the last key, so the end is the right hint and no search is needed.
                if (last.key() < other) {
                    filed.insert(filed.cend(), other, StoredRelations())->append(*ends[i].relation);
                    continue;
                }
            }
            // Reached for an empty map, or when earlier entries reach past this key: with keys 10
            // and 30 filed, 20 is searched for here, while a following 40 is appended again.
            filed[other].append(*ends[i].relation);
        }
    }
}

void RelationIndex::assignClones(const RelationIndex& source, const QHash<const db::Entity*, EntityPtr>& cloneOf)
{
    // Copies first: the source may be this index.
    const ByType sourceRelations = source.relations;
    const QHash<RelationPtr, Ends> sourceEnds = source.relationEntities;
    QHash<const db::Relation*, RelationPtr> relationClones;
    // A relation turns up in the lists of both ends and in the recorded ends; the table makes all
    // of these share one clone.
    const auto relationClone = [&relationClones](const RelationPtr& relation) {
        RelationPtr& clone = relationClones[relation.get()];
        if (!clone)
            clone = relation->clone();
        return clone;
    };
    relations.clear();
    for (auto typeIt = sourceRelations.cbegin(); typeIt != sourceRelations.cend(); ++typeIt) {
        for (auto aIt = typeIt->cbegin(); aIt != typeIt->cend(); ++aIt) {
            const EntityPtr first = cloneOf.value(aIt.key().get());
            for (auto bIt = aIt->cbegin(); bIt != aIt->cend(); ++bIt) {
                const EntityPtr second = cloneOf.value(bIt.key().get());
                // Tested before the subscripts below, which would otherwise create entries for a
                // null entity.
                if (!first || !second)
                    continue;
                StoredRelations& list = relations[typeIt.key()][first][second];
                for (const auto& relation : bIt.value())
                    list << relationClone(relation);
            }
        }
    }
    relationEntities.clear();
    // Rebuilt from the source's recorded ends, because the walk above meets a relation from both
    // sides and cannot tell which end is first.
    for (auto it = sourceEnds.cbegin(); it != sourceEnds.cend(); ++it) {
        const EntityPtr first = cloneOf.value(it->first.get());
        const EntityPtr second = cloneOf.value(it->second.get());
        if (first && second)
            relationEntities.insert(relationClone(it.key()), {first, second});
    }
}

} // namespace sarvik::client
