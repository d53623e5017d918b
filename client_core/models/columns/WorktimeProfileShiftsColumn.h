#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// Whether a worktime profile offers one shift or several.
class PORVANE_CLIENT_CORE_EXPORT WorktimeProfileShiftsColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit WorktimeProfileShiftsColumn(QObject* parent = nullptr);

    QVariant data(std::shared_ptr<sarvik::db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
