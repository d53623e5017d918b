#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// Where a user was last seen in one evacuation: reader and zone.
class PORVANE_CLIENT_CORE_EXPORT UserLocationColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    UserLocationColumn(int evacuationId, QObject* parent);

    QVariant data(std::shared_ptr<sarvik::db::Entity> entity, int role) override;

private:
    int evacuationId_;
};

} // namespace sarvik::client::core
