#pragma once

#include <QVariant>

#include <memory>

namespace sarvik::db {
class Entity;
}

namespace sarvik::client::core {

// Reads and writes one editable field of an entity shown in an EntityModel.
class IFieldAccessor
{
public:
    virtual ~IFieldAccessor() = default;
    virtual QVariant getValue(std::shared_ptr<db::Entity> entity) = 0;
    virtual void setValue(std::shared_ptr<db::Entity> entity, QVariant value) = 0;
};

} // namespace sarvik::client::core
