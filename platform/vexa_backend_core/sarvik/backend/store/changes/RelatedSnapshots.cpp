/*
 * Loads the entities that relation subscribers' predicates need and stores them in the batches,
 * keyed by handle. attach() asks the hub which handles matter for each batch's type, and
 * relatedOf() reads the entities at the far end. It has to run before the batches are published,
 * as the hub only looks up what is already there.
 */
#include "sarvik/backend/store/changes/RelatedSnapshots.h"

#include "sarvik/backend/store/StoreParts.h"
#include "sarvik/backend/store/sql/EntityReader.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/db/Entity.h"

#include "qorb/db/EntityDescriptor.h"
#include "qorb/db/RelationDescriptor.h"

#include <QHash>

namespace sarvik::backend {

namespace {

using Entities = QList<std::shared_ptr<db::Entity>>;

// One entity per record, in record order; null where none was read.
Entities relatedOf(const StoreParts& parts, const EntitySignalHub::RelationBatch& batch, int handle)
{
    const StoreMapping::RelationTable* table = parts.mapping.relationByHandle(handle);
    // A subscriber may list several relation types while its context handle belongs to just one of
    // them; batches of the others get an empty list.
    if (!table || table->descriptor->getTypeId() != int(batch.type))
        return {};
    // The first handle leads from the first entity to the second, so the second ids are wanted;
    // the other handle goes the opposite way.
    const bool fromFirst = handle == table->descriptor->handle1();
    const StoreMapping::EntityClass* related = fromFirst ? table->second : table->first;
    if (!related)
        return {};
    QList<int> ids;
    for (const auto& record : batch.relations)
        ids << (fromFirst ? record.secondId : record.firstId);
    QHash<int, std::shared_ptr<db::Entity>> byId;
    for (const auto& entity : parts.reader.getManyById(db::EntityType(related->descriptor->getTypeId()), ids,
                                                       common::EntityQueryMethod::All))
        byId.insert(entity->getId(), entity);
    // Rebuilt from the ids to restore record order and repeats: for ids 7, 9, 7 with only 7 found,
    // the result is entity 7, null, entity 7.
    Entities entities;
    for (int id : qAsConst(ids))
        entities << byId.value(id);
    return entities;
}

} // namespace

void RelatedSnapshots::attach(const StoreParts& parts, const EntitySignalHub& hub,
                              QList<EntitySignalHub::RelationBatch>& batches)
{
    for (auto& batch : batches) {
        for (const db::HandleType handle : hub.relatedWanted(batch.type))
            batch.related.insert(int(handle), relatedOf(parts, batch, int(handle)));
    }
}

} // namespace sarvik::backend
