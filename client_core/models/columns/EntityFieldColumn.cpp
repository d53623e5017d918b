#include "models/columns/EntityFieldColumn.h"

#include "sarvik/db/Entity.h"

namespace sarvik::client::core {

EntityFieldColumn::~EntityFieldColumn() = default;

QVariant EntityFieldColumn::displayRoleData(std::shared_ptr<db::Entity> entity)
{
    if (!entity)
        return {};
    // By index where the entity has the field: the look-up by name costs a
    // walk of the field names for every row a sort or a filter reads.
    if (entity->hasField(field))
        return entity->getFieldValue(field);
    return entity->getField(field.getFieldName());
}

} // namespace sarvik::client::core
