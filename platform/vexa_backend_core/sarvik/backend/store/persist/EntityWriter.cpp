/*
 * Turns calls on single entities and relations into data sets and saves them through
 * DataSetPersister. Each writing method except updateField() and persistDataSet() collects its
 * entities or relation records under a created, updated or deleted tag and passes the set to
 * persistWith(), so one call is one save. Relation methods build their records with
 * relationRecord(), which puts the two ids in the table's order. revert() goes the other way and
 * only reads from the store.
 */
#include "sarvik/backend/store/persist/EntityWriter.h"

#include "sarvik/backend/store/StoreParts.h"
#include "sarvik/backend/store/persist/DataSetPersister.h"
#include "sarvik/backend/store/sql/EntityReader.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/Relation.h"

#include "qorb/db/RelationDescriptor.h"

namespace sarvik::backend {

using common::APIException;
using common::DataSet;

EntityWriter::EntityWriter(const StoreParts& parts) : _parts(parts) {}

QMap<db::EntityType, QMap<int, int>> EntityWriter::persistDataSet(const std::shared_ptr<DataSet>& dataSet)
{
    return DataSetPersister(_parts).persist(dataSet);
}

QList<int> EntityWriter::updateField(db::EntityType type, const common::Field& field, const QMap<int, QVariant>& values)
{
    return DataSetPersister(_parts).updateField(type, field, values);
}

// A null time leaves the end of validity to the persister, which takes the store's now.
QMap<db::EntityType, QMap<int, int>> EntityWriter::persistWith(const std::shared_ptr<DataSet>& dataSet,
                                                               bool forceRemove, const QDateTime& at)
{
    DataSetPersister::Options options;
    options.forceRemove = forceRemove;
    options.removalTime = at;
    return DataSetPersister(_parts).persist(dataSet, options);
}

// Saves the whole list as one data set, so a failure on one entity keeps the others from being
// stored too. The returned ids are in the order of the list, whose entities must not be null.
QList<int> EntityWriter::persistAll(const EntityList& entities)
{
    auto set = std::make_shared<DataSet>();
    for (const auto& entity : entities) {
        // Both conditions are needed for an update: a persistent entity with id 42 gets the
        // updated tag, while one with id 0 or below is saved as created.
        const bool stored = entity->isPersistent() && entity->getId() > 0;
        set->addEntities({entity}, (stored ? DataSet::updatedTag : DataSet::createdTag) + entity->getTypeName());
    }
    persistWith(set, false);
    QList<int> out;
    for (const auto& entity : entities)
        out << entity->getId(); // applied on commit; still temporary while an outer transaction runs
    return out;
}

void EntityWriter::remove(const EntityPtr& entity, bool force)
{
    if (!entity)
        return;
    auto set = std::make_shared<DataSet>();
    set->addEntities({entity}, DataSet::deletedTag + entity->getTypeName());
    persistWith(set, force);
}

// Does nothing for a null entity or one without a stored id. If the store no longer has the
// entity, its fields and change marks stay as they are.
void EntityWriter::revert(db::EntityType type, const EntityPtr& entity)
{
    if (!entity || entity->getId() <= 0)
        return;
    if (const auto stored = _parts.reader.getById(type, entity->getId(), common::EntityQueryMethod::All)) {
        entity->importFieldsFrom(*stored, false);
        // The fields now equal the stored ones, so a later save must not take them for changes.
        entity->clearDirty();
    }
}

// Lets callers name the two sides from the owner's view. With owner 5 and related 9, the table's
// first handle gives the keys (5, 9) and its other handle (9, 5). Without a relation object a new
// one of the table's type is made. An unknown handle or a missing side throws, so callers fail
// before anything is saved.
common::RelationWithKeys EntityWriter::relationRecord(db::HandleType handle, const EntityPtr& owner,
                                                      const EntityPtr& related, const RelationPtr& relation) const
{
    const auto* table = _parts.mapping.relationByHandle(int(handle));
    if (!table || !owner || !related)
        throw APIException(APIException::InvalidData, QStringLiteral("Unknown relation handle %1").arg(int(handle)));
    const bool ownerFirst = int(handle) == table->descriptor->handle1();
    RelationPtr record = relation ? relation : db::createRelation(db::RelationType(table->descriptor->getTypeId()));
    return ownerFirst ? common::RelationWithKeys(record, owner->getId(), related->getId())
                      : common::RelationWithKeys(record, related->getId(), owner->getId());
}

void EntityWriter::link(db::HandleType handle, const EntityPtr& owner, const EntityPtr& related,
                        const RelationPtr& relation)
{
    auto set = std::make_shared<DataSet>();
    set->addRelations({relationRecord(handle, owner, related, relation)}, DataSet::createdTag);
    persistWith(set, false);
}

// Pairs the lists by index and ignores the tail of the longer one: three owners and two related
// entries give two links at most. An entry without a related entity is skipped, but a null owner
// beside a related entity throws and no link is saved.
void EntityWriter::linkAll(db::HandleType handle, const EntityList& owners, const EntityRelationList& related)
{
    auto set = std::make_shared<DataSet>();
    QSet<common::RelationWithKeys> records;
    for (int i = 0; i < owners.size() && i < related.size(); ++i) {
        if (related.at(i).first)
            records << relationRecord(handle, owners.at(i), related.at(i).first, related.at(i).second);
    }
    set->addRelations(records, DataSet::createdTag);
    persistWith(set, false);
}

// Without force a historic relation is closed at the given time; with force it is deleted.
void EntityWriter::unlink(db::HandleType handle, const EntityPtr& owner, const EntityPtr& related,
                          const RelationPtr& relation, bool force, const QDateTime& at)
{
    auto set = std::make_shared<DataSet>();
    set->addRelations({relationRecord(handle, owner, related, relation)}, DataSet::deletedTag);
    persistWith(set, force, at);
}

// Saves the move as one updated record that has the new pair as its keys and carries the old pair
// along. Both are built with the same handle, so their ids are in the same order. All three
// entities must be given, or relationRecord() throws.
void EntityWriter::relink(db::HandleType handle, const EntityPtr& owner, const EntityPtr& oldRelated,
                          const EntityPtr& newRelated, const RelationPtr& oldRelation, const RelationPtr& newRelation)
{
    auto record = relationRecord(handle, owner, newRelated, newRelation);
    record.setOldRelation(relationRecord(handle, owner, oldRelated, oldRelation));
    auto set = std::make_shared<DataSet>();
    set->addRelations({record}, DataSet::updatedTag);
    persistWith(set, false);
}

// Removes the owner's current relations under the handle, whatever the state of the related
// entities. force is false, so historic relations are closed and stay in the store.
void EntityWriter::clear(db::HandleType handle, const EntityPtr& owner)
{
    QSet<common::RelationWithKeys> records;
    for (const auto& pair :
         _parts.reader.getManyRelation(handle, owner, common::ConstantPredicate::All,
                                       common::RelationQueryMethod::Current, common::EntityQueryMethod::All))
        records << relationRecord(handle, owner, pair.first, pair.second);
    auto set = std::make_shared<DataSet>();
    set->addRelations(records, DataSet::deletedTag);
    persistWith(set, false);
}

} // namespace sarvik::backend
