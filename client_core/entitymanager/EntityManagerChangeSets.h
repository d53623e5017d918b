#pragma once

// The change-set member templates of EntityManager, for the units that
// gather an editor's changes into a data set.

#include "entitymanager/EntityManager.h"
#include "entitymanager/RelationTriple.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/HistoricRelation.h"
#include "sarvik/db/Relation.h"

#include <QHash>
#include <QSet>

#include <stdexcept>
#include <type_traits>

namespace sarvik::client {

// The records of the triples with their ends' ids; of equal records the
// first is kept.
template <typename R>
QSet<common::RelationWithKeys> toRelationKeySet(QList<RelationTriple<R>> triples)
{
    QSet<common::RelationWithKeys> records;
    for (const auto& triple : triples) {
        const common::RelationWithKeys record(triple.relation, triple.first->getId(), triple.second->getId());
        if (!records.contains(record))
            records.insert(record);
    }
    return records;
}

// Where queryEntities looks: the data set, the entity service, or both (the
// data set first).
enum class EntityQuerySource : int { Cache = 1, Service = 2, CacheAndService = 3 };

// T's entity type and those of the classes derived from it, each once.
template <typename T>
QList<db::EntityType> typeFamily()
{
    QList<db::EntityType> family{T::type};
    for (const db::EntityType derived : T::derivedTypes) {
        if (!family.contains(derived))
            family << derived;
    }
    return family;
}

// The entities of class T and of the classes derived from it that the data
// set holds. An entity filed under the family but of another class is left
// out rather than cast blindly.
template <typename T>
QSet<std::shared_ptr<T>> entitiesInDataSet(const common::DataSet& dataSet)
{
    QSet<std::shared_ptr<T>> found;
    const auto& byType = dataSet.getEntities();
    for (const db::EntityType type : typeFamily<T>()) {
        const auto portion = byType.constFind(type);
        if (portion == byType.constEnd())
            continue;
        for (const auto& entity : *portion) {
            if (auto typed = std::dynamic_pointer_cast<T>(entity))
                found.insert(std::move(typed));
        }
    }
    return found;
}

// One entity of class T's family by id: from the data set, then (for a
// stored id) from the service, which is asked for T's own type. Null when
// neither holds it or what they hold is not a T.
template <typename T>
std::shared_ptr<T> queryEntities(const common::DataSet& dataSet, int id,
                                 std::shared_ptr<common::IEntityService> service, EntityQuerySource source)
{
    const int flags = int(source);
    if (flags & int(EntityQuerySource::Cache)) {
        for (const db::EntityType type : typeFamily<T>()) {
            if (const auto held = dataSet.getEntity(type, id))
                return std::dynamic_pointer_cast<T>(held);
        }
    }
    if (id <= 0 || !(flags & int(EntityQuerySource::Service)))
        return nullptr;
    if (!service)
        throw std::runtime_error(
            "EntityService cannot be null if entitySource has the EntityQuerySource::Service flag.");
    return std::dynamic_pointer_cast<T>(service->getById(T::type, id, common::EntityQueryMethod::Current));
}

template <typename T>
void EntityManager::addEntityChangesToDataSet(std::shared_ptr<common::DataSet> dataSet)
{
    const auto toSet = [](const EntityList& list) {
        EntitySet set;
        set.reserve(qMax(1, list.size()));
        for (const auto& entity : list)
            set.insert(entity);
        return set;
    };
    dataSet->addEntities(toSet(getDeletedEntities(T::type, nullptr)), common::DataSet::deletedTag + T::typeName);
    dataSet->addEntities(toSet(getNewEntities(T::type, nullptr)), common::DataSet::createdTag + T::typeName);
    dataSet->addEntities(toSet(getDirtyEntities(T::type)), common::DataSet::updatedTag + T::typeName);
}

template <typename R>
QList<RelationTriple<R>> EntityManager::getRelationChanges(const EntityManager* other) const
{
    constexpr bool historic = std::is_base_of<db::HistoricRelation, R>::value;
    const EntityManager& theirs = otherManager(other);
    QList<RelationTriple<R>> out;
    const auto typeIt = relations.constFind(int(R::type));
    if (typeIt == relations.constEnd())
        return out;
    // Historic relations match whatever their validity; the copies compared
    // have it cleared.
    const auto comparable = [](const RelationPtr& relation) -> RelationPtr {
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
    for (auto firstIt = typeIt->cbegin(); firstIt != typeIt->cend(); ++firstIt) {
        const EntityPtr& first = firstIt.key();
        for (auto secondIt = firstIt->cbegin(); secondIt != firstIt->cend(); ++secondIt) {
            const EntityPtr& second = secondIt.key();
            QVector<QPair<RelationPtr, RelationPtr>> candidates; // (theirs, compared form)
            if (const StoredRelations* listed = theirs.storedRelations(int(R::type), first, second)) {
                for (const auto& relation : *listed)
                    candidates << qMakePair(relation, comparable(relation));
            }
            for (const auto& relation : secondIt.value()) {
                const auto typed = std::dynamic_pointer_cast<R>(relation);
                if (!typed || !first->isInstanceOf(R::firstType) || !second->isInstanceOf(R::secondType))
                    continue;
                RelationPtr match;
                const RelationPtr mine = candidates.isEmpty() ? relation : comparable(relation);
                for (const auto& candidate : qAsConst(candidates)) {
                    if (*mine == *candidate.second) {
                        match = candidate.first;
                        break;
                    }
                }
                const auto ends = getRelationEntites(relation);
                const bool ownOrientation = ends.first == first && ends.second == second;
                bool listed;
                if (match && historic)
                    listed = false;
                else if (match)
                    listed = ownOrientation && theirs.getRelationEntites(match) != ends;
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
void EntityManager::addRelationChangesToDataSet(std::shared_ptr<common::DataSet> dataSet)
{
    using Triples = QList<RelationTriple<R>>;
    if (!relationSnapshotEntityManager)
        throw std::runtime_error("There is no other EntityManager!");
    const auto keyOf = [](const RelationTriple<R>& triple) {
        return InMemoryBaseRelation{triple.first->getId(), triple.second->getId(), triple.relation};
    };
    const auto dropIf = [](Triples& triples, const auto& predicate) {
        triples.erase(std::remove_if(triples.begin(), triples.end(), predicate), triples.end());
    };
    Triples deleted = relationSnapshotEntityManager->getRelationChanges<R>(this);
    const Triples current = getRelationChanges<R>();
    Triples created = current;

    // Held by both sides between the same ids with equal relations: no change.
    QSet<InMemoryBaseRelation> createdKeys;
    for (const auto& triple : qAsConst(created))
        createdKeys.insert(keyOf(triple));
    QSet<InMemoryBaseRelation> unchanged;
    for (const auto& triple : qAsConst(deleted)) {
        if (createdKeys.contains(keyOf(triple)))
            unchanged.insert(keyOf(triple));
    }
    const auto isUnchanged = [&](const RelationTriple<R>& triple) { return unchanged.contains(keyOf(triple)); };
    dropIf(deleted, isUnchanged);
    dropIf(created, isUnchanged);

    // Dropped with a removed entity, or moved: not deleted.
    const QList<InMemoryBaseRelation> originList = relinkedRelations.values();
    const QSet<InMemoryBaseRelation> origins(originList.cbegin(), originList.cend());
    dropIf(deleted, [&](const RelationTriple<R>& triple) {
        return removedRelations.contains(keyOf(triple)) || origins.contains(keyOf(triple));
    });
    dataSet->addRelations(toRelationKeySet<R>(deleted), common::DataSet::deletedTag + R::typeName);

    const auto isMoved = [&](const RelationTriple<R>& triple) { return relinkedRelations.contains(keyOf(triple)); };
    dropIf(created, isMoved);
    dataSet->addRelations(toRelationKeySet<R>(created), common::DataSet::createdTag + R::typeName);

    // Moves carry the relation as the snapshot holds it.
    Triples moved = current;
    dropIf(moved, [&](const RelationTriple<R>& triple) { return !isMoved(triple); });
    QSet<common::RelationWithKeys> updated;
    for (const auto& record : toRelationKeySet<R>(moved)) {
        common::RelationWithKeys copy(record);
        const auto origin =
            relinkedRelations.constFind(InMemoryBaseRelation{copy.firstId, copy.secondId, copy.relation});
        if (origin != relinkedRelations.constEnd())
            copy.setOldRelation(common::RelationWithKeys(origin->relation, origin->firstId, origin->secondId));
        if (!updated.contains(copy))
            updated.insert(copy);
    }
    dataSet->addRelations(updated, common::DataSet::updatedTag + R::typeName);
}

} // namespace sarvik::client
