#include "models/columns/EntityFieldColumn.h"

#include "sarvik/db/Entity.h"

namespace sarvik::client::core {

EntityFieldColumn::~EntityFieldColumn() = default;

QVariant EntityFieldColumn::displayRoleData(std::shared_ptr<db::Entity> entity)
{
    if (!entity)
        return {};
    return entity->getField(field.getFieldName());
}

} // namespace sarvik::client::core
