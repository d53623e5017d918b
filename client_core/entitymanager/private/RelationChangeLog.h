#pragma once

#include "porvane_client_core_export.h"

#include "entitymanager/EntityManager.h"

namespace sarvik::client {

class EntityStore;
class RelationIndex;
struct RelationHandle;

// What the relations' change set needs beyond the two managers' contents:
// the relations dropped with a removed entity, which are not deleted, and
// the moved ones, each recorded as it is now against the record of the
// relation as the snapshot holds it.
class PORVANE_CLIENT_CORE_EXPORT RelationChangeLog
{
public:
    using Record = EntityManager::InMemoryBaseRelation;
    using EntityPtr = EntityManager::EntityPtr;
    using RelationPtr = EntityManager::RelationPtr;

    // The record in the relation's own order of ends.
    static Record record(const RelationHandle& handle, const EntityPtr& owner, const EntityPtr& related,
                         const RelationPtr& relation);
    // Whether the store and index (of the snapshot manager) hold the
    // relation that the record names.
    static bool holds(const EntityStore& store, const RelationIndex& index, const Record& origin);

    // The relation of the entity with the other, dropped with the entity.
    void noteRemoved(const EntityPtr& entity, const EntityPtr& other, const RelationPtr& relation);
    // The record of the relation now in the store maps to the record of the
    // relation as the snapshot holds it, through any chain of relinks.
    void noteRelink(const Record& oldRecord, const Record& newRecord);
    // Where the relation of the record was moved from; the record itself
    // when it was not moved.
    Record originOf(const Record& record) const { return relinkedRelations.value(record, record); }
    void clear();

    const QHash<Record, Record>& relinked() const { return relinkedRelations; }
    const QSet<Record>& removed() const { return removedRelations; }

private:
    QHash<Record, Record> relinkedRelations;
    QSet<Record> removedRelations;
};

} // namespace sarvik::client
