/*
 * Computes how one manager's holdings differ from another's and writes the result into a data set
 * under deleted, created and updated tags. Entities are compared by object. Relations are first
 * compared pair by pair through the two indexes, in both directions, and the two lists are then
 * reconciled by end ids and by the change log of mine. That log is what separates a moved relation
 * from a deletion plus a creation. The builder keeps references into both managers, so it must not
 * outlive them.
 */
#pragma once

#include "porvane_client_core_export.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/RelationTriple.h"
#include "entitymanager/private/RelationChangeLog.h"
#include "entitymanager/private/RelationIndex.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/HistoricRelation.h"
#include "sarvik/db/Relation.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <stdexcept>
#include <type_traits>

namespace sarvik::client {

// Builds the change sets of an entity manager against another one (for the
// data sets, its snapshot manager): the deleted, created and updated
// entities of a class, and the deleted, created and moved relations.
class PORVANE_CLIENT_CORE_EXPORT ChangeSetBuilder
{
public:
    using EntityList = EntityManager::EntityList;
    using EntitySet = EntityManager::EntitySet;
    using RelationPtr = EntityManager::RelationPtr;
    using Record = EntityManager::InMemoryBaseRelation;

    // What a manager holds, as the change sets compare it.
    struct Holdings
    {
        const EntityStore& store;
        const RelationIndex& index;
        // What became of its relations: removed with an entity, or moved.
        const RelationChangeLog& changeLog;
    };

    // The changes of mine against theirs.
    ChangeSetBuilder(Holdings mine, Holdings theirs) : mine(mine), theirs(theirs) {}

    // Writes three sets for T, each tagged with the kind of change and T's type name. A set is
    // passed on even when it is empty.
    template <typename T>
    void addEntityChanges(common::DataSet& dataSet) const
    {
        const auto toSet = [](const EntityList& list) {
            EntitySet set;
            set.reserve(qMax(1, list.size()));
            for (const auto& entity : list)
                set.insert(entity);
            return set;
        };
        dataSet.addEntities(toSet(deletedEntities(T::type)), common::DataSet::deletedTag + T::typeName);
        dataSet.addEntities(toSet(newEntities(T::type)), common::DataSet::createdTag + T::typeName);
        dataSet.addEntities(toSet(dirtyEntities(T::type)), common::DataSet::updatedTag + T::typeName);
    }

    // The relations of R that mine holds and theirs does not hold unchanged.
    template <typename R>
    QList<RelationTriple<R>> relationChanges() const;

    // Lists the differences in both directions, cancels what is the same on both sides, then uses
    // the log to take moves out of the deleted and created sets and report them as updates.
    template <typename R>
    void addRelationChanges(common::DataSet& dataSet) const;

    // The records of the triples with their ends' ids; of equal records the
    // first is kept.
    template <typename R>
    static QSet<common::RelationWithKeys> recordsOf(const QList<RelationTriple<R>>& triples)
    {
        QSet<common::RelationWithKeys> records;
        for (const auto& triple : triples) {
            const common::RelationWithKeys record(triple.relation, triple.first->getId(), triple.second->getId());
            if (!records.contains(record))
                records.insert(record);
        }
        return records;
    }

    // The entities of the type that mine holds and theirs does not.
    EntityList newEntities(db::EntityType type) const;
    EntityList deletedEntities(db::EntityType type) const;
    EntityList dirtyEntities(db::EntityType type) const;

private:
    const Holdings mine;
    const Holdings theirs;
};

// Walks the relations of mine and looks for an equal one that theirs files between the same two
// entities. The answer is one-sided: calling it with the sides swapped gives what theirs holds and
// mine does not.
template <typename R>
QList<RelationTriple<R>> ChangeSetBuilder::relationChanges() const
{
    using EntityPtr = EntityManager::EntityPtr;
    using StoredRelations = EntityManager::StoredRelations;
    constexpr bool historic = std::is_base_of<db::HistoricRelation, R>::value;
    const RelationIndex& theirIndex = theirs.index;
    const RelationIndex& myIndex = mine.index;
    QList<RelationTriple<R>> out;
    const auto* byEntity = myIndex.ofType(int(R::type));
    if (!byEntity)
        return out;
    // Historic relations match whatever their validity; the copies compared
    // have it cleared.
    const auto comparable = [](const RelationPtr& relation) -> RelationPtr {
        // The validity is cleared on a copy, because the relation itself belongs to the manager
        // and must keep its dates.
        if constexpr (historic) {
            const auto typed = std::dynamic_pointer_cast<R>(relation);
            if (!typed)
                return relation;
            auto copy = std::make_shared<R>(*typed);
            copy->setHistoricValidFrom(QDateTime());
            copy->setHistoricValidTo(QDateTime());
            return copy;
        } else {
            return relation;
        }
    };
    for (auto firstIt = byEntity->cbegin(); firstIt != byEntity->cend(); ++firstIt) {
        const EntityPtr& first = firstIt.key();
        for (auto secondIt = firstIt->cbegin(); secondIt != firstIt->cend(); ++secondIt) {
            const EntityPtr& second = secondIt.key();
            // Prepared once per pair of entities, so that several relations between the same two
            // do not each copy their candidates again.
            QVector<QPair<RelationPtr, RelationPtr>> candidates; // (theirs, compared form)
            if (const StoredRelations* listed = theirIndex.stored(int(R::type), first, second)) {
                for (const auto& relation : *listed)
                    candidates << qMakePair(relation, comparable(relation));
            }
            for (const auto& relation : secondIt.value()) {
                const auto typed = std::dynamic_pointer_cast<R>(relation);
                // Also drops a pair met in the reverse order when its entities do not fit R's end
                // types that way round.
                if (!typed || !first->isInstanceOf(R::firstType) || !second->isInstanceOf(R::secondType))
                    continue;
                RelationPtr match;
                // Without candidates there is nothing to compare with, so the copy is spared.
                const RelationPtr compared = candidates.isEmpty() ? relation : comparable(relation);
                for (const auto& candidate : qAsConst(candidates)) {
                    if (*compared == *candidate.second) {
                        match = candidate.first;
                        break;
                    }
                }
                // The index knows which entity is the relation's first end, whichever order of the
                // pair the loops are at.
                const auto ends = myIndex.ends(relation);
                const bool ownOrientation = ends.first == first && ends.second == second;
                bool listed;
                // A historic relation with a match is no change at all.
                if (match && historic)
                    listed = false;
                else if (match)
                    listed = ownOrientation && theirIndex.ends(match) != ends;
                else
                    listed = first->getType() != second->getType() || ownOrientation;
                if (listed)
                    out << RelationTriple<R>{first, second, typed};
            }
        }
    }
    return out;
}

template <typename R>
void ChangeSetBuilder::addRelationChanges(common::DataSet& dataSet) const
{
    using Triples = QList<RelationTriple<R>>;
    // Just the log of mine matters: it tells how mine came to differ from theirs.
    const RelationChangeLog& log = mine.changeLog;
    const auto keyOf = [](const RelationTriple<R>& triple) {
        return Record{triple.first->getId(), triple.second->getId(), triple.relation};
    };
    const auto dropIf = [](Triples& triples, const auto& predicate) {
        triples.erase(std::remove_if(triples.begin(), triples.end(), predicate), triples.end());
    };
    // Seen from theirs, what mine lacks is what was deleted.
    Triples deleted = ChangeSetBuilder(theirs, mine).relationChanges<R>();
    // Kept whole next to the created list, because the moves are picked from it after created has
    // been thinned out.
    const Triples current = relationChanges<R>();
    Triples created = current;

    // Held by both sides between the same ids with equal relations: no change.
    QSet<Record> createdKeys;
    for (const auto& triple : qAsConst(created))
        createdKeys.insert(keyOf(triple));
    // Collected before anything is dropped, since both lists are filtered by it. A relation
    // between ids 5 and 9 that appears in deleted and in created with an equal record leaves both.
    QSet<Record> unchanged;
    for (const auto& triple : qAsConst(deleted)) {
        if (createdKeys.contains(keyOf(triple)))
            unchanged.insert(keyOf(triple));
    }
    const auto isUnchanged = [&](const RelationTriple<R>& triple) { return unchanged.contains(keyOf(triple)); };
    dropIf(deleted, isUnchanged);
    dropIf(created, isUnchanged);

    // Dropped with a removed entity, or moved: not deleted.
    const QList<Record> originList = log.relinked().values();
    const QSet<Record> origins(originList.cbegin(), originList.cend());
    dropIf(deleted, [&](const RelationTriple<R>& triple) {
        return log.removed().contains(keyOf(triple)) || origins.contains(keyOf(triple));
    });
    dataSet.addRelations(recordsOf<R>(deleted), common::DataSet::deletedTag + R::typeName);

    const auto isMoved = [&](const RelationTriple<R>& triple) { return log.relinked().contains(keyOf(triple)); };
    dropIf(created, isMoved);
    dataSet.addRelations(recordsOf<R>(created), common::DataSet::createdTag + R::typeName);

    // Moves carry the relation as the snapshot holds it.
    Triples moved = current;
    dropIf(moved, [&](const RelationTriple<R>& triple) { return !isMoved(triple); });
    QSet<common::RelationWithKeys> updated;
    for (const auto& record : recordsOf<R>(moved)) {
        // Elements of a set are const, so the old relation is set on a copy.
        common::RelationWithKeys copy(record);
        const auto origin = log.relinked().constFind(Record{copy.firstId, copy.secondId, copy.relation});
        if (origin != log.relinked().constEnd())
            copy.setOldRelation(common::RelationWithKeys(origin->relation, origin->firstId, origin->secondId));
        if (!updated.contains(copy))
            updated.insert(copy);
    }
    dataSet.addRelations(updated, common::DataSet::updatedTag + R::typeName);
}

} // namespace sarvik::client
