#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// Whether a disaster event is an evacuation or a disaster-plan execution.
class PORVANE_CLIENT_CORE_EXPORT DisasterTypeColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    DisasterTypeColumn(QString header, QObject* parent);

    QVariant data(std::shared_ptr<sarvik::db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
