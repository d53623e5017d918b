#pragma once

// The field accessor that reads and writes one field of T by its field
// literal, and the typed EntityModel::setEntityTypeEditable built on it.

#include "models/EntityModel.h"
#include "models/IFieldAccessor.h"

#include "sarvik/common/Field.h"
#include "sarvik/db/Entity.h"

#include <memory>
#include <utility>

namespace sarvik::client::core {

template <typename T>
class EntityFieldAccessor : public IFieldAccessor
{
public:
    explicit EntityFieldAccessor(const common::Field& field) : field(field) {}

    QVariant getValue(std::shared_ptr<db::Entity> entity) override
    {
        const auto typed = std::dynamic_pointer_cast<T>(entity);
        return typed ? typed->getFieldValue(field) : QVariant();
    }
    // An entity of another class is left as it is.
    void setValue(std::shared_ptr<db::Entity> entity, QVariant value) override
    {
        if (const auto typed = std::dynamic_pointer_cast<T>(entity))
            typed->setFieldValue(field, value);
    }

private:
    const common::Field field;
};

template <typename T>
void EntityModel::setEntityTypeEditable(const common::Field& field, bool editable, Validator validator)
{
    auto accessor = std::make_shared<EntityFieldAccessor<T>>(field);
    setEntityTypeEditable(T::type, std::move(accessor), editable, 0, std::move(validator));
}

} // namespace sarvik::client::core
