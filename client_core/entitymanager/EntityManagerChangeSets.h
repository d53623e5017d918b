#pragma once

// The change-set member templates of EntityManager, for the units that
// gather an editor's changes into a data set; ChangeSetBuilder builds them.

#include "entitymanager/EntityManager.h"
#include "entitymanager/RelationTriple.h"
#include "entitymanager/private/ChangeSetBuilder.h"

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
    return ChangeSetBuilder::recordsOf<R>(triples);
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
    changeSetsAgainst(nullptr).addEntityChanges<T>(*dataSet);
}

template <typename R>
QList<RelationTriple<R>> EntityManager::getRelationChanges(const EntityManager* other) const
{
    return changeSetsAgainst(other).relationChanges<R>();
}

template <typename R>
void EntityManager::addRelationChangesToDataSet(std::shared_ptr<common::DataSet> dataSet)
{
    changeSetsAgainst(nullptr).addRelationChanges<R>(*dataSet);
}

} // namespace sarvik::client
