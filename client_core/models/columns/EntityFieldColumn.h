#pragma once

#include "porvane_client_core_export.h"

#include "models/columns/AbstractFieldColumn.h"

#include "sarvik/common/Field.h"

namespace sarvik::client::core {

// One stored field of the row's entity, shown through a display kind.
class PORVANE_CLIENT_CORE_EXPORT EntityFieldColumn : public AbstractFieldColumn
{
    Q_OBJECT

public:
    template <typename Display>
    EntityFieldColumn(const QString& header, const common::Field& field, const Display& display,
                      QObject* parent = nullptr)
        : AbstractFieldColumn(header, display, QIcon(), parent), field(field)
    {
    }
    ~EntityFieldColumn() override;

    // The entity's value of the field; invalid for an empty entity or one
    // without such a field.
    QVariant displayRoleData(std::shared_ptr<db::Entity> entity) override;

private:
    common::Field field;
};

} // namespace sarvik::client::core
