#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// The evacuation area of an evacuation, or the plan of a disaster-plan execution.
class PORVANE_CLIENT_CORE_EXPORT DisasterAreaPlanColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    DisasterAreaPlanColumn(QString header, QObject* parent);

    QVariant data(std::shared_ptr<sarvik::db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
