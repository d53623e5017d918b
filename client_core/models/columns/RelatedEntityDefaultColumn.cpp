#include "models/columns/RelatedEntityDefaultColumn.h"

namespace sarvik::client::core {

RelatedEntityDefaultColumn::~RelatedEntityDefaultColumn() = default;

QVariant RelatedEntityDefaultColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    if (const auto related = getter(std::move(entity)))
        return DefaultColumn::data(related, role);
    if (role == Qt::DisplayRole)
        return placeholder;
    return {};
}

} // namespace sarvik::client::core
