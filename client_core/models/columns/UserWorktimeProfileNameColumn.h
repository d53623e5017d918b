#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// The worktime profile a user follows today, else a pointer to the next one.
class PORVANE_CLIENT_CORE_EXPORT UserWorktimeProfileNameColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit UserWorktimeProfileNameColumn(QObject* parent = nullptr);

    QVariant data(std::shared_ptr<sarvik::db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
