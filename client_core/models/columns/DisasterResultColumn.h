#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// How an evacuation or a disaster-plan execution ended, and who ended it.
class PORVANE_CLIENT_CORE_EXPORT DisasterResultColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit DisasterResultColumn(QObject* parent = nullptr);

    QVariant data(std::shared_ptr<sarvik::db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
