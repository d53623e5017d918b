#pragma once

// Entities and links put into a data set for the store, as a test seeds it.

#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/RelationWithKeys.h"

#include <memory>

namespace fixtures {

// A new entity of T made by the store, in the set as created.
template <typename T>
std::shared_ptr<T> fresh(sarvik::backend::StoreEntityService& store, sarvik::common::DataSet& set)
{
    auto entity = std::static_pointer_cast<T>(store.create(T::type));
    set.addEntities({entity}, sarvik::common::DataSet::createdTag + entity->getTypeName());
    return entity;
}

// A new relation R between the two ids, in the set as created.
template <typename R, typename... Fields>
void link(sarvik::common::DataSet& set, int first, int second, Fields... fields)
{
    set.addRelations({sarvik::common::RelationWithKeys(std::make_shared<R>(fields...), first, second)},
                     sarvik::common::DataSet::createdTag + R::typeName);
}

} // namespace fixtures
