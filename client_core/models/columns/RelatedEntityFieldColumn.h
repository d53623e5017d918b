#pragma once

#include "porvane_client_core_export.h"

#include "models/columns/EntityFieldColumn.h"

#include "sarvik/common/EntityQueryMethod.h"

#include <functional>
#include <memory>

namespace sarvik::client::core {

// A stored field of the entity that the row's entity points to (the time
// profile of a privilege, ...); the placeholder stands in when there is none.
class PORVANE_CLIENT_CORE_EXPORT RelatedEntityFieldColumn : public EntityFieldColumn
{
    Q_OBJECT

public:
    using Getter = std::function<std::shared_ptr<db::Entity>(std::shared_ptr<db::Entity>)>;

    // getter: a member of the row's entity class T giving the related entity
    // for a query method; rows of another class have no related entity.
    template <typename Display, typename T, typename R>
    RelatedEntityFieldColumn(const QString& header, const common::Field& field, const Display& display,
                             std::shared_ptr<R> (T::*getter)(common::EntityQueryMethod) const,
                             const QString& placeholder, QObject* parent = nullptr)
        : EntityFieldColumn(header, field, display, parent), getter(wrapGetter(getter)), placeholder(placeholder)
    {
    }
    ~RelatedEntityFieldColumn() override;

    QVariant displayRoleData(std::shared_ptr<db::Entity> entity) override;

    template <typename T, typename R>
    static Getter wrapGetter(std::shared_ptr<R> (T::*getter)(common::EntityQueryMethod) const)
    {
        Q_ASSERT(getter);
        return [getter](std::shared_ptr<db::Entity> entity) -> std::shared_ptr<db::Entity> {
            const auto typed = std::dynamic_pointer_cast<T>(entity);
            if (!typed)
                return {};
            return ((*typed).*getter)(common::EntityQueryMethod::Current);
        };
    }

private:
    Getter getter;
    QString placeholder;
};

} // namespace sarvik::client::core
