#pragma once

#include "sarvik/backend/store/changes/EntitySignalHub.h"

#include <QList>

namespace sarvik::backend {

struct StoreParts;

// A relation subscriber may ask about the entity a handle leads to (the
// user of a last-location link, say): before a commit is published, its
// relation batches get those entities, read as committed.
class RelatedSnapshots
{
public:
    RelatedSnapshots() = delete;

    static void attach(const StoreParts& parts, const EntitySignalHub& hub,
                       QList<EntitySignalHub::RelationBatch>& batches);
};

} // namespace sarvik::backend
