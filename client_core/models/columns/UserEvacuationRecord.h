#pragma once

#include "sarvik/db/Evacuation.h"
#include "sarvik/db/EvacuationUserRelation.h"

#include <memory>
#include <utility>

namespace sarvik::db {
class Entity;
}

namespace sarvik::client::core {

// A user's record in one evacuation, as the evacuation columns read it.
class UserEvacuationRecord
{
public:
    using Record = std::pair<std::shared_ptr<db::Evacuation>, std::shared_ptr<db::EvacuationUserRelation>>;

    // The first record of the row's user for the evacuation; empty when the
    // row is no user or has none. Duplicate records never make it fail.
    static Record find(const std::shared_ptr<db::Entity>& entity, int evacuationId);
    // Not empty and not "-".
    static bool isUsableName(const QString& name);
};

} // namespace sarvik::client::core
