#pragma once

#include "porvane_client_core_export.h"

#include "models/columns/DefaultColumn.h"
#include "models/columns/RelatedEntityFieldColumn.h"

namespace sarvik::client::core {

// The entity that the row's entity points to, rendered as the default
// column renders any entity; the placeholder when there is none.
class PORVANE_CLIENT_CORE_EXPORT RelatedEntityDefaultColumn : public DefaultColumn
{
    Q_OBJECT

public:
    template <typename T, typename R>
    RelatedEntityDefaultColumn(const QString& header, std::shared_ptr<R> (T::*getter)(common::EntityQueryMethod) const,
                               const QString& placeholder, QObject* parent = nullptr)
        : DefaultColumn(header, Plain, parent), getter(RelatedEntityFieldColumn::wrapGetter(getter)),
          placeholder(placeholder)
    {
    }
    // The related entity as the function finds it (one that needs more than the row's entity).
    RelatedEntityDefaultColumn(const QString& header, RelatedEntityFieldColumn::Getter getter,
                               const QString& placeholder, QObject* parent = nullptr)
        : DefaultColumn(header, Plain, parent), getter(std::move(getter)), placeholder(placeholder)
    {
    }
    ~RelatedEntityDefaultColumn() override;

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;

private:
    RelatedEntityFieldColumn::Getter getter;
    QString placeholder;
};

} // namespace sarvik::client::core
