#include "models/columns/RelatedEntityFieldColumn.h"

#include "sarvik/db/Entity.h"

namespace sarvik::client::core {

RelatedEntityFieldColumn::~RelatedEntityFieldColumn() = default;

QVariant RelatedEntityFieldColumn::displayRoleData(std::shared_ptr<db::Entity> entity)
{
    const auto related = getter(std::move(entity));
    if (!related)
        return placeholder;
    return EntityFieldColumn::displayRoleData(related);
}

} // namespace sarvik::client::core
