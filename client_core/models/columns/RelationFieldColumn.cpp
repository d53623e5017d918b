#include "models/columns/RelationFieldColumn.h"

#include "sarvik/common/Predicate.h"
#include "sarvik/db/Entity.h"
#include "sarvik/db/Relation.h"

namespace sarvik::client::core {

RelationFieldColumn::~RelationFieldColumn() = default;

QVariant RelationFieldColumn::displayRoleData(std::shared_ptr<db::Entity> entity)
{
    const auto [related, relation] = relationGetter(std::move(entity));
    if (!related || !relation)
        return notFoundText;
    return relation->getField(field.getFieldName());
}

void RelationFieldColumn::setPredicate(const common::Predicate& predicate)
{
    this->predicate = std::make_shared<common::Predicate>(predicate);
}

} // namespace sarvik::client::core
