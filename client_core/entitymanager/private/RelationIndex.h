#pragma once

#include "porvane_client_core_export.h"

#include "entitymanager/EntityManager.h"

#include <vector>

namespace sarvik::client {

class EntityStore;
class RelationChangeLog;

// The entity manager's relations: by relation type, each relation filed
// under both of its ends with the other end as key, and the two ends
// recorded for each relation (their order tells which end is first). The
// look-ups are inline, being on every hot path.
class PORVANE_CLIENT_CORE_EXPORT RelationIndex
{
public:
    using EntityPtr = EntityManager::EntityPtr;
    using RelationPtr = EntityManager::RelationPtr;
    using StoredRelations = EntityManager::StoredRelations;
    using RelationsByEntity = EntityManager::RelationsByEntity;
    using Related = QMap<EntityPtr, StoredRelations>;
    using Ends = QPair<EntityPtr, EntityPtr>;
    using ByType = QMap<int, RelationsByEntity>;
    using LoadedRelations = QMap<db::RelationType, QSet<common::RelationWithKeys>>;

    const RelationsByEntity* ofType(int relationType) const
    {
        const auto it = relations.constFind(relationType);
        return it == relations.constEnd() ? nullptr : &it.value();
    }
    // The owner's entries under the relation type, or null.
    const Related* entry(int relationType, const EntityPtr& owner) const
    {
        const RelationsByEntity* byEntity = ofType(relationType);
        if (!owner || !byEntity)
            return nullptr;
        const auto it = byEntity->constFind(owner);
        return it == byEntity->constEnd() ? nullptr : &it.value();
    }
    // The relations of the type filed under first with second as key, or null.
    const StoredRelations* stored(int relationType, const EntityPtr& first, const EntityPtr& second) const
    {
        const RelationsByEntity* byEntity = ofType(relationType);
        if (!byEntity)
            return nullptr;
        const auto firstIt = byEntity->constFind(first);
        if (firstIt == byEntity->constEnd())
            return nullptr;
        const auto secondIt = firstIt->constFind(second);
        return secondIt == firstIt->constEnd() ? nullptr : &secondIt.value();
    }
    Ends ends(const RelationPtr& relation) const { return relationEntities.value(relation); }
    // Of every type, between first and second.
    EntityManager::RelationList between(const EntityPtr& first, const EntityPtr& second) const;
    QList<int> relationTypes() const { return relations.keys(); }
    const ByType& all() const { return relations; }
    const QHash<RelationPtr, Ends>& allEnds() const { return relationEntities; }

    void store(int relationType, const EntityPtr& first, const EntityPtr& second, const RelationPtr& relation);
    // Drops the stored relations equal to relation between the two, under
    // either end; returns them, none when there was none.
    QVector<RelationPtr> remove(int relationType, const EntityPtr& first, const EntityPtr& second,
                                const RelationPtr& relation);
    // Drops every relation of the type of the entity and returns the
    // entities it was related to; each dropped relation is noted as removed
    // in the log when there is one.
    QVector<EntityPtr> dropRelationsOf(int relationType, const EntityPtr& entity, RelationChangeLog* removed);
    // Another object with the id of a held one takes its place in every relation.
    void replaceEntity(const EntityPtr& held, const EntityPtr& incoming);
    void clear();
    // Room for the records about to be loaded.
    void reserve(const LoadedRelations& relationsByType);
    // Files the loaded records between the objects the store holds; a record
    // whose entity is not held is left out with a warning. The entities
    // whose relations changed are added to changed, each once, when it is set.
    void load(const LoadedRelations& relationsByType, const EntityStore& store, QVector<EntityPtr>* changed);
    // The source's relations, cloned once each, between the clones of
    // their ends; a relation with an end that has no clone is left out.
    void assignClones(const RelationIndex& source, const QHash<const db::Entity*, EntityPtr>& cloneOf);

private:
    // A loaded relation's entry under one of its ends.
    struct LoadedEnd
    {
        // The objects, for a sort that reads no further.
        const db::Entity* atKey;
        const db::Entity* otherKey;
        const EntityPtr* at;
        const EntityPtr* other;
        const RelationPtr* relation;
    };
    static void fileLoadedEnds(RelationsByEntity& byEntity, std::vector<LoadedEnd>& ends);

    ByType relations;
    QHash<RelationPtr, Ends> relationEntities;
};

} // namespace sarvik::client
