#pragma once

#include "sarvik/db/PendingChangeDataRelatedEntityType.h"

#include <QHash>
#include <QPair>

namespace sarvik::backend {

// One item a controller holds: a user, a card, a profile, its settings.
struct PendingItem
{
    db::PendingChangeDataRelatedEntityType type{};
    int id = 0;
    bool operator==(const PendingItem& other) const { return type == other.type && id == other.id; }
};

inline uint qHash(const PendingItem& item, uint seed = 0)
{
    return ::qHash(qMakePair(int(item.type), item.id), seed);
}

} // namespace sarvik::backend
