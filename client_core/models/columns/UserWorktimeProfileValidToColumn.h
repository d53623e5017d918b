#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// Until when a user's profile of today applies, else when the next one starts.
class PORVANE_CLIENT_CORE_EXPORT UserWorktimeProfileValidToColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit UserWorktimeProfileValidToColumn(QObject* parent = nullptr);

    QVariant data(std::shared_ptr<sarvik::db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
