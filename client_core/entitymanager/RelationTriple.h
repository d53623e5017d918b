#pragma once

#include <memory>

namespace sarvik::db {
class Entity;
}

namespace sarvik::client {

// One relation of class R with its two ends, the store's own objects. The
// ends have passed the run-time test against R's end types.
template <typename R>
struct RelationTriple
{
    std::shared_ptr<db::Entity> first;
    std::shared_ptr<db::Entity> second;
    std::shared_ptr<R> relation;
};

} // namespace sarvik::client
