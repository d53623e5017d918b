#pragma once

#include "sarvik/backend/EntitySignalHub.h"

#include <QList>

namespace sarvik::backend {

class StoreEntityService;

// A relation subscriber may ask about the entity a handle leads to (the
// user of a last-location link, say): before a commit is published, its
// relation batches get those entities, read as committed.
class RelatedSnapshots
{
public:
    RelatedSnapshots() = delete;

    static void attach(StoreEntityService& store, const EntitySignalHub& hub,
                       QList<EntitySignalHub::RelationBatch>& batches);
};

} // namespace sarvik::backend
